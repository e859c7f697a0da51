#!/usr/bin/env python3
"""Renders a tune to a seamlessly looping OGG Vorbis file.

    render_music.py SOURCE.tune OUT.ogg [--soundfont SF2] [--work DIR] [--keep]

Steps: the score becomes a MIDI file that runs `tail` seconds past the loop point; FluidSynth plays it
with the General MIDI soundfont into 32-bit float audio (so nothing clips before levelling); the part
past the loop point (reverb, released notes) is mixed back onto the start, so that the end flows into
the start when the game loops the tune; a gentle limiter tames the loudest peaks; the tune is levelled to its `loudness` (RMS, dBFS) with the
peak kept under -1 dBFS, and encoded.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import score as scorelib  # noqa: E402
import soxtools  # noqa: E402

RATE = 44100
LOOKAHEAD = 0.01
DEFAULT_SF2 = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


def limit(folded, loop, target, work):
    """Tames the loudest peaks (drum hits, tutti chords) so the tune can reach its loudness.

    The limiter has a memory, so it runs over two copies of the loop back to back and the second
    copy is kept: there the limiter's state at the start is the one it had at the end, and the loop
    point stays seamless."""
    st = soxtools.stats(folded)
    pre = target - 2.0 - st["RMS lev dB"]
    double = os.path.join(work, "double.wav")
    soxtools.run(["sox", folded, folded, double], "doubling the loop")
    out = os.path.join(work, "limited.wav")
    soxtools.run(["sox", double, out, "gain", f"{pre:.3f}",
                  "compand", "0.001,0.15", "-90,-90,-10,-10,0,-5", "0", "-90", f"{LOOKAHEAD}",
                  "trim", f"{loop}s", f"{loop}s"], "limiting the peaks")
    return out


def render(src, dst, soundfont, work):
    sc = scorelib.parse(src)
    midi, seconds, _ = scorelib.midi_bytes(sc, sc.tail + 0.5)
    mid = os.path.join(work, "tune.mid")
    with open(mid, "wb") as f:
        f.write(midi)
    raw = os.path.join(work, "raw.wav")
    room, level = sc.room
    soxtools.run(["fluidsynth", "-ni", "-q", "-r", str(RATE), "-O", "float", "-T", "wav", "-F", raw,
                  "-o", f"synth.reverb.room-size={room}", "-o", f"synth.reverb.level={level}",
                  "-o", "synth.reverb.width=0.8", "-o", "synth.reverb.damp=0.3", "-g", "0.4",
                  soundfont, mid], f"rendering {src}")
    loop = int(round(seconds * RATE))
    total = int(soxtools.stats(raw)["Length s"] * RATE + 0.5)
    body = os.path.join(work, "body.wav")
    soxtools.run(["sox", raw, body, "trim", "0", f"{loop}s", "pad", "0", f"{max(0, loop - total)}s"],
                 "cutting the loop")
    folded = body
    tail_len = min(total - loop, loop)
    if tail_len > 0:
        tail = os.path.join(work, "tail.wav")
        soxtools.run(["sox", raw, tail, "trim", f"{loop}s", f"{tail_len}s"], "cutting the tail")
        folded = os.path.join(work, "folded.wav")
        soxtools.run(["sox", "-m", "-v", "1", body, "-v", "1", tail, folded], "folding the tail")
    limited = limit(folded, loop, sc.loudness, work)
    st = soxtools.stats(limited)
    gain = soxtools.level_gain(st["RMS lev dB"], st["Pk lev dB"], sc.loudness)
    soxtools.normalise_and_encode(limited, dst, gain, 5, work)
    return seconds


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("source")
    ap.add_argument("output")
    ap.add_argument("--soundfont", default=DEFAULT_SF2)
    ap.add_argument("--work", help="folder for the intermediate files (default: a temporary one)")
    ap.add_argument("--keep", action="store_true", help="keep the intermediate files")
    a = ap.parse_args()
    if not os.path.isfile(a.soundfont):
        print(f"error: the soundfont {a.soundfont} is missing (Debian package fluid-soundfont-gm)",
              file=sys.stderr)
        return 1
    return soxtools.render_in_work_folder(
        a.output, a.work, a.keep, "valdorra-tune-",
        lambda work: render(a.source, a.output, a.soundfont, work), (scorelib.ScoreError, soxtools.ToolError))


if __name__ == "__main__":
    sys.exit(main())
