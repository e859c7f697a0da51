"""Small helpers around the command-line tools the audio build uses (sox, oggenc)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile


class ToolError(Exception):
    pass


def render_in_work_folder(output, work, keep, prefix, render, errors):
    """Runs render(work) to make `output` in a folder for the intermediate files (a temporary one unless
    `work` names one, removed afterwards unless `keep`). A failure of one of the `errors` types is
    reported on one line; returns the exit code."""
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    work = work or tempfile.mkdtemp(prefix=prefix)
    os.makedirs(work, exist_ok=True)
    try:
        seconds = render(work)
    except errors as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)
    print(f"{output}: {seconds:.2f} s")
    return 0


def run(args, what):
    try:
        p = subprocess.run(args, capture_output=True, text=True)
    except FileNotFoundError:
        raise ToolError(f"{what}: '{args[0]}' is not installed") from None
    if p.returncode != 0:
        msg = (p.stderr or p.stdout).strip().splitlines()
        raise ToolError(f"{what}: {args[0]} failed: {' / '.join(msg[-4:]) or 'exit ' + str(p.returncode)}")
    return p


def stats(path):
    """sox's stats of a file: {'Pk lev dB': ..., 'RMS lev dB': ..., 'RMS Pk dB': ..., 'Length s': ...}
    taking the 'Overall' column where there are several."""
    p = run(["sox", path, "-n", "stats"], f"measuring {path}")
    out = {}
    for line in p.stderr.splitlines():
        m = re.match(r"(\S.*?)\s{2,}(-?[\d.]+|-inf)", line.strip() + "  ")
        if m:
            v = m.group(2)
            out[m.group(1)] = float("-inf") if v == "-inf" else float(v)
    return out


def normalise_and_encode(src, dst, gain_db, quality, workdir, channels=None):
    """Applies a gain, writes 16-bit PCM (sox dithers) and encodes it to OGG Vorbis; the OGG appears
    only when complete."""
    pcm = os.path.join(workdir, "final.wav")
    args = ["sox", "-R", src, "-b", "16"]
    if channels:
        args += ["-c", str(channels)]
    run(args + [pcm, "gain", f"{gain_db:.3f}"], f"levelling {src}")
    tmp = dst + ".part"
    # A fixed stream serial number keeps the files byte-for-byte the same from build to build.
    run(["oggenc", "-Q", "-q", str(quality), "-s", "1447838020", "-o", tmp, pcm], f"encoding {dst}")
    os.replace(tmp, dst)


def level_gain(measured_db, peak_db, target_db, ceiling_db=-1.0):
    """The gain that brings a loudness measure to its target without the peak going over the ceiling."""
    gain = target_db - measured_db
    return min(gain, ceiling_db - peak_db)


def samples(path, channels=1):
    """The file's samples as 32-bit floats (mixed down to mono by default), decoded by sox."""
    import array
    p = subprocess.run(["sox", path, "-t", "f32", "-c", str(channels), "-"], capture_output=True)
    if p.returncode != 0:
        raise ToolError(f"decoding {path}: sox failed: {p.stderr.decode(errors='replace').strip()}")
    a = array.array("f")
    a.frombytes(p.stdout)
    return a


def loudest_window_db(values, rate=44100, window=0.05, hop=0.005):
    """RMS of the loudest `window` seconds, in dBFS: the loudness of a short sound as the ear takes it."""
    import math
    n = max(1, int(window * rate))
    if len(values) <= n:
        energy = sum(x * x for x in values) / max(1, len(values))
    else:
        sq = [x * x for x in values]
        run_sum = sum(sq[:n])
        energy = run_sum
        step = max(1, int(hop * rate))
        for start in range(1, len(sq) - n + 1):
            run_sum += sq[start + n - 1] - sq[start - 1]
            if start % step == 0 and run_sum > energy:
                energy = run_sum
        energy /= n
    return 10 * math.log10(energy) if energy > 0 else float("-inf")
