"""Measurements and checks of the rendered music and sound effects.

Every check returns a list of problems (plain sentences naming the file), empty when all is well, so
that one run reports every fault at once.
"""

import array
import cmath
import itertools
import math
import operator
import os
import re
import statistics
import subprocess
from concurrent.futures import ThreadPoolExecutor

TUNES = ["Menu", "Prologue", "Epilogue", "End", "Mystery", "Sorrow", "Joy", "Story", "Story2",
         "Battle1", "Battle2", "Battle3", "Battle4", "Battle5", "Clear", "Gameover"]
EFFECTS = ["Click", "Play", "Back", "Action", "Punch1", "Punch2", "Shield", "SkillOpen", "SkillReady",
           "SkillInput", "SkillFail", "Skill", "SkillFinish", "Knock", "Evade", "Smash", "Knife", "Broken",
           "Sword", "Turn", "FireHand", "WaterHand"]

# The tunes that play longest at a stretch (whole chapters of story): they run this long before they
# repeat, so a long chapter does not hear its tune over and over.
LONG_TUNES = ["Story", "Story2", "Mystery", "Sorrow"]
LONG_TUNE_SECONDS = 150.0
BATTLE_TUNES = ["Battle1", "Battle2", "Battle3", "Battle4", "Battle5"]
# The blows that follow one another in a fight, which the ear must tell apart.
DISTINCT_HITS = ["Punch1", "Punch2", "Smash", "Skill"]

TUNE_SECONDS = (60.0, 240.0)
EFFECT_MAX_SECONDS = 1.5
SILENT_DB = -40.0          # a file whose loudness is below this is silent
CLIP_DB = -0.1             # a peak at or above this is clipping
TUNE_SPREAD_DB = 6.0       # how far a tune's RMS may stray from the median of all tunes
EFFECT_SPREAD_DB = 9.0     # likewise for an effect's loudest 50 ms among the effects
SEAM_MS = 20               # the stretch compared at each side of the loop point
SEAM_LEVEL_DB = 18.0       # the end and the start of a tune may differ this much in level
EFFECT_END_DROP_DB = 30.0  # an effect's last 2 ms lie this far below its loudest 50 ms
PHONE_HIGHPASS_HZ = 300    # a phone's small speaker plays little below this
PHONE_REFERENCE = "Click"  # on that speaker no effect may sound quieter than a button's click
HIT_LIKENESS = 0.8         # the spectra of two hits may be at most this alike (cosine, 1 = the same)
LEVEL_WINDOW = 0.4         # seconds: the short-term level of a tune, as the ear follows it
LEVEL_HOP = 0.1
BATTLE_DIP_DB = 4.0        # a battle tune stays within this of its median level ...
BATTLE_DIP_SECONDS = 1.0   # ... but for dips no longer than this
SEAM_SPAN = 1.0            # seconds at each side of the loop point whose levels are compared
SEAM_STEP_DB = 4.0         # and may differ this much


class DecodeError(Exception):
    pass


def _sox(args):
    p = subprocess.run(["sox"] + args, capture_output=True)
    if p.returncode != 0:
        raise DecodeError(p.stderr.decode(errors="replace").strip())
    return p


def stats(path):
    """sox's stats, overall column: peak and RMS in dBFS, length in seconds, channel count."""
    p = _sox([path, "-n", "stats"])
    out = {}
    for line in p.stderr.decode().splitlines():
        m = re.match(r"(\S.*?)\s{2,}(-?[\d.]+|-?inf)\b", line.strip())
        if m:
            out[m.group(1)] = float(m.group(2))
    ch = subprocess.run(["soxi", "-c", path], capture_output=True, text=True).stdout.strip()
    return {"peak_db": out.get("Pk lev dB", float("-inf")), "rms_db": out.get("RMS lev dB", float("-inf")),
            "seconds": out.get("Length s", 0.0), "channels": int(ch or 1)}


def samples(path, channels, *trim, effects=()):
    """Decoded samples as floats, channels interleaved, optionally trimmed (sox trim arguments) and put
    through a sox effects chain."""
    p = _sox([path, "-t", "f32", "-c", str(channels), "-"] + (["trim", *trim] if trim else []) + list(effects))
    a = array.array("f")
    a.frombytes(p.stdout)
    return a


def db(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def rms(values):
    return math.sqrt(sum(v * v for v in values) / len(values)) if values else 0.0


def loudest_window_db(values, rate=44100, window=0.05):
    """RMS of the loudest 50 ms of a mono signal, in dBFS."""
    n = int(rate * window)
    if len(values) <= n:
        return db(rms(values))
    sq = [v * v for v in values]
    total = best = sum(sq[:n])
    for i in range(n, len(sq)):
        total += sq[i] - sq[i - n]
        best = max(best, total)
    return db(math.sqrt(max(best, 0.0) / n))


def fft(x):
    """Iterative radix-2 FFT of a list whose length is a power of two."""
    n = len(x)
    bits = n.bit_length() - 1
    a = [x[int(format(i, f"0{bits}b")[::-1], 2)] for i in range(n)] if bits else list(x)
    size = 2
    while size <= n:
        half = size // 2
        tw = [cmath.exp(-2j * math.pi * k / size) for k in range(half)]
        for start in range(0, n, size):
            for k in range(half):
                i, j = start + k, start + k + half
                t = tw[k] * a[j]
                a[i], a[j] = a[i] + t, a[i] - t
        size *= 2
    return a


BAND_EDGES = [50 * 2 ** (i / 3) for i in range(26)]  # third-octave bands, 50 Hz to 16 kHz


def band_spectrum(values, rate=44100, n=2048):
    """Energy in third-octave bands of the whole sound (Hann-windowed frames, half overlapping)."""
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / n) for i in range(n)]
    power = [0.0] * (n // 2)
    for start in range(0, max(1, len(values) - n // 2), n // 2):
        frame = list(values[start:start + n])
        frame += [0.0] * (n - len(frame))
        spectrum = fft([v * w for v, w in zip(frame, window)])
        for k in range(n // 2):
            power[k] += abs(spectrum[k]) ** 2
    bands = [0.0] * (len(BAND_EDGES) - 1)
    for k, p in enumerate(power):
        f = k * rate / n
        for b in range(len(bands)):
            if BAND_EDGES[b] <= f < BAND_EDGES[b + 1]:
                bands[b] += p
                break
    return bands


def likeness(a, b, from_hz=0.0):
    """How alike two band spectra are: the cosine of their band amplitudes (1 = the same shape),
    over the bands from `from_hz` up."""
    keep = [i for i in range(len(a)) if BAND_EDGES[i] >= from_hz * 0.99]
    x = [math.sqrt(a[i]) for i in keep]
    y = [math.sqrt(b[i]) for i in keep]
    norm = math.sqrt(sum(v * v for v in x) * sum(v * v for v in y))
    return sum(p * q for p, q in zip(x, y)) / norm if norm else 0.0


def level_profile(path, window=LEVEL_WINDOW, hop=LEVEL_HOP, rate=44100):
    """The short-term level of a looping tune, in dB, every `hop` seconds: the RMS of the `window`
    seconds from there (windows run on across the loop point, as the game plays it). The signal is
    weighted roughly as the ear weighs loudness: rumble off, the presence range lifted."""
    mono = samples(path, 1, effects=["highpass", "40", "treble", "4", "1500"])
    h = int(hop * rate)
    energy = [sum(map(operator.mul, mono[i:i + h], mono[i:i + h])) / h for i in range(0, len(mono) - h + 1, h)]
    k, n = max(1, int(round(window / hop))), len(energy)
    if not n:
        return []
    return [10 * math.log10(max(sum(energy[(i + j) % n] for j in range(k)) / k, 1e-12)) for i in range(n)]


def longest_dip(levels, below_db, hop=LEVEL_HOP):
    """The longest stretch, in seconds, that a looping level profile spends more than `below_db` under
    its median (a stretch may run across the loop point)."""
    if not levels:
        return 0.0
    floor = statistics.median(levels) - below_db
    best = run = 0
    for v in levels + levels:
        run = run + 1 if v < floor else 0
        best = max(best, run)
    return min(best, len(levels)) * hop


def seam_step_db(levels, span=SEAM_SPAN, window=LEVEL_WINDOW, hop=LEVEL_HOP):
    """How much louder the first `span` seconds of a looping tune are than its last (negative: the
    tune drops as it starts over). Only the windows that lie wholly on their side are counted."""
    k, w = max(1, int(round(span / hop))), max(1, int(round(window / hop)))
    n = len(levels)
    if n < 2 * k or k < w:
        return 0.0

    def mean_db(vs):
        return 10 * math.log10(sum(10 ** (v / 10) for v in vs) / len(vs))
    return mean_db(levels[:k - w + 1]) - mean_db(levels[n - k:n - w + 1])


def measure(path, kind):
    m = stats(path)
    m["path"] = path
    m["name"] = os.path.basename(path)
    if kind == "effect":
        mono = samples(path, 1)
        m["loud_db"] = loudest_window_db(mono)
        m["end_db"] = db(rms(mono[-88:]))
        m["phone_db"] = loudest_window_db(samples(path, 1, effects=["highpass", str(PHONE_HIGHPASS_HZ)]))
        m["bands"] = band_spectrum(mono)
    else:
        m["loud_db"] = m["rms_db"]
        m.update(seam(path, m["channels"]))
        levels = level_profile(path)
        m["dip_s"] = longest_dip(levels, BATTLE_DIP_DB)
        m["seam_level_db"] = seam_step_db(levels)
    return m


def seam(path, channels, ms=SEAM_MS):
    """How the end of a looping file flows into its start: the sample step across the loop point
    against the largest step just before and after it, and the levels on each side."""
    span = f"{ms / 1000:.3f}"
    head = samples(path, channels, "0", span)
    tail = samples(path, channels, f"-{span}")
    worst = {"seam_jump": 0.0, "seam_step": 0.0, "seam_ratio": 0.0}
    for c in range(channels):
        h, t = head[c::channels], tail[c::channels]
        if not h or not t:
            continue
        jump = abs(h[0] - t[-1])
        near = list(t[-88:]) + list(h[:88])
        steps = [abs(near[i + 1] - near[i]) for i in range(len(near) - 1) if i != len(t[-88:]) - 1]
        step = max(steps) if steps else 0.0
        ratio = jump / (step + 1e-4)
        if ratio > worst["seam_ratio"]:
            worst = {"seam_jump": jump, "seam_step": step, "seam_ratio": ratio}
    worst["head_db"] = db(rms(head))
    worst["tail_db"] = db(rms(tail))
    return worst


def check_common(m):
    problems = []
    if m["loud_db"] < SILENT_DB:
        problems.append(f"{m['name']} is silent (loudness {m['loud_db']:.1f} dBFS)")
    if m["peak_db"] >= CLIP_DB:
        problems.append(f"{m['name']} clips (peak {m['peak_db']:.2f} dBFS)")
    return problems


def resource(m):
    return os.path.splitext(m["name"])[0]


def check_tune(m):
    problems = check_common(m)
    lo, hi = TUNE_SECONDS
    if not lo <= m["seconds"] <= hi:
        problems.append(f"{m['name']} lasts {m['seconds']:.1f} s; a tune lasts {lo:g} to {hi:g} s")
    elif resource(m) in LONG_TUNES and m["seconds"] < LONG_TUNE_SECONDS:
        problems.append(f"{m['name']} repeats after {m['seconds']:.1f} s; it plays through whole chapters "
                        f"and must run {LONG_TUNE_SECONDS:g} s before it repeats")
    if m["seam_jump"] > 3 * m["seam_step"] + 0.005:
        problems.append(f"{m['name']} clicks at the loop point: the end jumps {m['seam_jump']:.4f} into the "
                        f"start, where neighbouring samples move at most {m['seam_step']:.4f}")
    louder = max(m["head_db"], m["tail_db"])
    if louder > SILENT_DB - 5 and abs(m["head_db"] - m["tail_db"]) > SEAM_LEVEL_DB:
        problems.append(f"{m['name']} does not flow into its start: its last {SEAM_MS} ms are at "
                        f"{m['tail_db']:.1f} dBFS and its first at {m['head_db']:.1f} dBFS")
    step = m.get("seam_level_db", 0.0)
    if abs(step) > SEAM_STEP_DB:
        problems.append(f"{m['name']} {'drops' if step < 0 else 'jumps'} {abs(step):.1f} dB as it starts over "
                        f"(its first {SEAM_SPAN:g} s against its last); at most {SEAM_STEP_DB:g} dB is allowed")
    if resource(m) in BATTLE_TUNES and m.get("dip_s", 0.0) > BATTLE_DIP_SECONDS:
        problems.append(f"{m['name']} sags: it spends {m['dip_s']:.1f} s on end more than {BATTLE_DIP_DB:g} dB "
                        f"under its median level; a fight's tune may dip so for {BATTLE_DIP_SECONDS:g} s at most")
    return problems


def check_effect(m):
    problems = check_common(m)
    if not 0.02 <= m["seconds"] < EFFECT_MAX_SECONDS:
        problems.append(f"{m['name']} lasts {m['seconds']:.2f} s; an effect lasts under {EFFECT_MAX_SECONDS:g} s")
    if m["loud_db"] > SILENT_DB and m["end_db"] > m["loud_db"] - EFFECT_END_DROP_DB:
        problems.append(f"{m['name']} stops abruptly: its last 2 ms are at {m['end_db']:.1f} dBFS, "
                        f"{m['loud_db'] - m['end_db']:.1f} dB under its loudest")
    return problems


def check_phone(measures, reference=PHONE_REFERENCE):
    """On a phone's speaker (a high-pass at PHONE_HIGHPASS_HZ) no effect may be quieter than the click."""
    ref = next((m for m in measures if resource(m) == reference), None)
    if ref is None:
        return []
    return [f"{m['name']} nearly vanishes on a phone's speaker: above {PHONE_HIGHPASS_HZ} Hz its loudest 50 ms "
            f"are at {m['phone_db']:.1f} dBFS, under the {reference} ({ref['phone_db']:.1f} dBFS)"
            for m in measures if m is not ref and m["phone_db"] < ref["phone_db"]]


def hit_likeness(a, b):
    """The likeness of two effects as heard on headphones or on a phone, whichever is the closer."""
    return max(likeness(a["bands"], b["bands"]), likeness(a["bands"], b["bands"], PHONE_HIGHPASS_HZ))


def check_distinct(measures, names=DISTINCT_HITS, limit=HIT_LIKENESS):
    """The hits of a fight must not sound alike: their spectra may be at most `limit` alike."""
    by_name = {resource(m): m for m in measures}
    hits = [by_name[n] for n in names if n in by_name]
    problems = []
    for a, b in itertools.combinations(hits, 2):
        like = hit_likeness(a, b)
        if like > limit:
            problems.append(f"{a['name']} and {b['name']} sound alike: their spectra are {like:.2f} alike "
                            f"(at most {limit:g})")
    return problems


def check_spread(measures, spread_db, what):
    """Flags the files far louder or quieter than the median of their set."""
    audible = [m for m in measures if m["loud_db"] > SILENT_DB]
    if len(audible) < 3:
        return []
    median = statistics.median(m["loud_db"] for m in audible)
    return [f"{m['name']} is {abs(m['loud_db'] - median):.1f} dB {'louder' if m['loud_db'] > median else 'quieter'} "
            f"than the median of the {what} ({median:.1f} dBFS); at most {spread_db:g} dB is allowed"
            for m in audible if abs(m["loud_db"] - median) > spread_db]


def check_folder(asset_dir, workers=8):
    """Every check over the game's rendered audio: the expected files, then each file, then the sets.
    -> (problems, {"tune": [measurement], "effect": [measurement]})"""
    problems = []
    jobs = []
    for kind, folder, names in (("tune", "Music", TUNES), ("effect", "Sounds", EFFECTS)):
        for name in names:
            path = os.path.join(asset_dir, folder, name + ".ogg")
            if os.path.isfile(path):
                jobs.append((kind, folder, name, path))
            else:
                problems.append(f"{folder}/{name}.ogg is missing from {asset_dir} (build the valdorra_audio target)")

    def run(job):
        kind, folder, name, path = job
        try:
            return kind, measure(path, kind), None
        except DecodeError as e:
            return kind, None, f"{folder}/{name}.ogg cannot be decoded: {e}"

    sets = {"tune": [], "effect": []}
    # Decoding dominates and the files are independent.
    with ThreadPoolExecutor(max_workers=workers) as pool:
        for kind, m, error in pool.map(run, jobs):
            if error:
                problems.append(error)
                continue
            sets[kind].append(m)
            problems += check_tune(m) if kind == "tune" else check_effect(m)
    problems += check_spread(sets["tune"], TUNE_SPREAD_DB, "tunes")
    problems += check_spread(sets["effect"], EFFECT_SPREAD_DB, "effects")
    problems += check_phone(sets["effect"])
    problems += check_distinct(sets["effect"])
    return problems, sets
