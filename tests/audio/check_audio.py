"""Measurements and checks of the rendered music and sound effects.

Every check returns a list of problems (plain sentences naming the file), empty when all is well, so
that one run reports every fault at once.
"""

import array
import math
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

TUNE_SECONDS = (60.0, 120.0)
EFFECT_MAX_SECONDS = 1.5
SILENT_DB = -40.0          # a file whose loudness is below this is silent
CLIP_DB = -0.1             # a peak at or above this is clipping
TUNE_SPREAD_DB = 6.0       # how far a tune's RMS may stray from the median of all tunes
EFFECT_SPREAD_DB = 9.0     # likewise for an effect's loudest 50 ms among the effects
SEAM_MS = 20               # the stretch compared at each side of the loop point
SEAM_LEVEL_DB = 18.0       # the end and the start of a tune may differ this much in level
EFFECT_END_DROP_DB = 30.0  # an effect's last 2 ms lie this far below its loudest 50 ms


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


def samples(path, channels, *trim):
    """Decoded samples as floats, channels interleaved, optionally trimmed (sox trim arguments)."""
    p = _sox([path, "-t", "f32", "-c", str(channels), "-"] + (["trim", *trim] if trim else []))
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


def measure(path, kind):
    m = stats(path)
    m["path"] = path
    m["name"] = os.path.basename(path)
    if kind == "effect":
        mono = samples(path, 1)
        m["loud_db"] = loudest_window_db(mono)
        m["end_db"] = db(rms(mono[-88:]))
    else:
        m["loud_db"] = m["rms_db"]
        m.update(seam(path, m["channels"]))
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


def check_tune(m):
    problems = check_common(m)
    lo, hi = TUNE_SECONDS
    if not lo <= m["seconds"] <= hi:
        problems.append(f"{m['name']} lasts {m['seconds']:.1f} s; a tune lasts {lo:g} to {hi:g} s")
    if m["seam_jump"] > 3 * m["seam_step"] + 0.005:
        problems.append(f"{m['name']} clicks at the loop point: the end jumps {m['seam_jump']:.4f} into the "
                        f"start, where neighbouring samples move at most {m['seam_step']:.4f}")
    louder = max(m["head_db"], m["tail_db"])
    if louder > SILENT_DB - 5 and abs(m["head_db"] - m["tail_db"]) > SEAM_LEVEL_DB:
        problems.append(f"{m['name']} does not flow into its start: its last {SEAM_MS} ms are at "
                        f"{m['tail_db']:.1f} dBFS and its first at {m['head_db']:.1f} dBFS")
    return problems


def check_effect(m):
    problems = check_common(m)
    if not 0.02 <= m["seconds"] < EFFECT_MAX_SECONDS:
        problems.append(f"{m['name']} lasts {m['seconds']:.2f} s; an effect lasts under {EFFECT_MAX_SECONDS:g} s")
    if m["loud_db"] > SILENT_DB and m["end_db"] > m["loud_db"] - EFFECT_END_DROP_DB:
        problems.append(f"{m['name']} stops abruptly: its last 2 ms are at {m['end_db']:.1f} dBFS, "
                        f"{m['loud_db'] - m['end_db']:.1f} dB under its loudest")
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
    return problems, sets
