#!/usr/bin/env python3
"""Synthesises a sound effect (assets/Sounds/NAME.sfx, described in docs/audio.md) to OGG Vorbis.

    render_sfx.py SOURCE.sfx OUT.ogg [--work DIR] [--keep]

Each `layer` is a sox effects chain that starts with `synth`; it is rendered on its own (mono,
44.1 kHz, 32-bit float) and delayed by its `at=` time; the layers are mixed, each scaled by its
`gain=` (relative to the others, with headroom so that the mix never clips),
the `master` chain is applied, the result is cut to `length` with a short fade so that it ends
silently, levelled so that the RMS of its loudest 50 ms reaches `loudness` (dBFS) with the peak under -1 dBFS,
and encoded. sox runs in repeatable mode, so noise is the same on every build.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soxtools  # noqa: E402

RATE = 44100
MAX_LENGTH = 1.5
END_FADE = 0.015


class EffectError(Exception):
    pass


class Effect:
    def __init__(self):
        self.length = None
        self.loudness = -14.0
        self.layers = []  # (at, gain, [sox effect words], where)
        self.master = []


def parse(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise EffectError(f"{path}: cannot read the effect: {e.strerror}") from None
    fx = Effect()
    for n, raw in enumerate(text.splitlines(), 1):
        where = f"{path}:{n}"
        line = re.sub(r"(^|\s)#.*", "", raw).strip()
        if not line:
            continue
        words = line.split()
        head, rest = words[0], words[1:]
        if head == "length":
            fx.length = _number(rest, where, "length", 0.02, MAX_LENGTH)
        elif head == "loudness":
            fx.loudness = _number(rest, where, "loudness", -30, -6)
        elif head == "layer":
            at, gain = 0.0, 0.0
            while rest and "=" in rest[0]:
                k, v = rest.pop(0).split("=", 1)
                if k == "at":
                    at = _number([v], where, "at", 0, MAX_LENGTH)
                elif k == "gain":
                    gain = _number([v], where, "gain", -60, 20)
                else:
                    raise EffectError(f"{where}: unknown layer option '{k}' (at=SECONDS, gain=DB)")
            if not rest or rest[0] != "synth":
                raise EffectError(f"{where}: a layer is a sox chain that starts with 'synth'")
            fx.layers.append((at, gain, rest, where))
        elif head == "master":
            if not rest:
                raise EffectError(f"{where}: master needs a sox effects chain")
            fx.master += rest
        else:
            raise EffectError(f"{where}: unknown directive '{head}' (length, loudness, layer, master)")
    if fx.length is None:
        raise EffectError(f"{path}: the effect has no length")
    if not fx.layers:
        raise EffectError(f"{path}: the effect has no layer")
    return fx


def _number(words, where, what, lo, hi):
    try:
        v = float(words[0]) if len(words) == 1 else None
    except ValueError:
        v = None
    if v is None or not lo <= v <= hi:
        raise EffectError(f"{where}: {what} takes one number from {lo} to {hi}")
    return v


def render(src, dst, work):
    fx = parse(src)
    base = ["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "32", "-e", "floating-point"]
    files = []
    for i, (at, gain, chain, where) in enumerate(fx.layers):
        out = os.path.join(work, f"layer{i}.wav")
        try:
            soxtools.run(base + [out] + chain + ["pad", f"{at}"], f"{where}: layer")
        except soxtools.ToolError as e:
            raise EffectError(str(e)) from None
        files.append(out)
    mix = files[0]
    if len(files) > 1:
        mix = os.path.join(work, "mix.wav")
        # sox mixes in fixed point, so a sum over full scale would clip. The layers' gains are applied
        # here, as shares of one: the mix never clips, and a layer may be raised above the others
        # (the levelling at the end restores the loudness).
        shares = [10 ** (gain / 20) for _, gain, _, _ in fx.layers]
        args = ["sox", "-m"]
        for f, share in zip(files, shares):
            args += ["-v", f"{share / sum(shares):.6f}", f]
        soxtools.run(args + [mix], f"{src}: mixing the layers")
    shaped = os.path.join(work, "shaped.wav")
    length = f"{fx.length}"
    try:
        soxtools.run(["sox", "-R", mix, shaped] + fx.master +
                     ["pad", "0", length, "trim", "0", length, "fade", "h", "0", length, str(END_FADE)],
                     f"{src}: master chain")
    except soxtools.ToolError as e:
        raise EffectError(str(e)) from None
    st = soxtools.stats(shaped)
    if st.get("Pk lev dB", float("-inf")) == float("-inf"):
        raise EffectError(f"{src}: the effect renders as silence")
    loud = soxtools.loudest_window_db(soxtools.samples(shaped))
    gain = soxtools.level_gain(loud, st["Pk lev dB"], fx.loudness)
    soxtools.normalise_and_encode(shaped, dst, gain, 6, work, channels=1)
    return fx.length


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("source")
    ap.add_argument("output")
    ap.add_argument("--work")
    ap.add_argument("--keep", action="store_true")
    a = ap.parse_args()
    return soxtools.render_in_work_folder(a.output, a.work, a.keep, "valdorra-sfx-",
                                          lambda work: render(a.source, a.output, work),
                                          (EffectError, soxtools.ToolError))


if __name__ == "__main__":
    sys.exit(main())
