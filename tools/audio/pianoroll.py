#!/usr/bin/env python3
"""Draws a tune as a piano roll, so a composer can see its sections, parts and ranges.

    pianoroll.py SOURCE.tune OUT.png [--bar-width PIXELS]

One colour per track (listed in the bottom strip in track order), a thin line at every bar, a bright
line at every section, a grey line at every C.
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import score as scorelib  # noqa: E402

PALETTE = [(255, 99, 71), (255, 215, 0), (124, 252, 0), (0, 191, 255), (238, 130, 238), (255, 165, 0),
           (64, 224, 208), (240, 128, 128), (173, 255, 47), (135, 206, 250), (221, 160, 221),
           (250, 250, 210), (255, 105, 180), (152, 251, 152), (176, 196, 222)]


def write_png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main(argv):
    if len(argv) not in (3, 5):
        print(__doc__, file=sys.stderr)
        return 2
    bar_w = int(argv[4]) if len(argv) == 5 else 48
    sc = scorelib.parse(argv[1])
    scorelib.assign_channels(sc)
    notes, _, length, placed = scorelib.build(sc)
    melodic = {k: v for k, v in notes.items() if not sc.tracks[k].drums}
    drums = {k: v for k, v in notes.items() if sc.tracks[k].drums}
    pitches = [n.pitch for ns in melodic.values() for n in ns] or [60]
    lo, hi = min(pitches) - 2, max(pitches) + 2
    row = 4
    drum_keys = sorted({n.pitch for ns in drums.values() for n in ns})
    legend = 10
    height = (hi - lo + 1) * row + len(drum_keys) * row + 6 + legend
    px_per_q = bar_w / float(sc.bar_q)
    width = int(float(length) * px_per_q) + 1
    img = bytearray(width * height * 3)

    def rect(x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(height, y1)):
            base = y * width * 3
            for x in range(max(0, x0), min(width, x1)):
                img[base + 3 * x:base + 3 * x + 3] = bytes(c)

    for p in range(lo, hi + 1):
        if p % 12 == 0:
            y = (hi - p) * row + row // 2
            rect(0, y, width, y + 1, (50, 50, 50))
    bars = int(length / sc.bar_q)
    for b in range(bars + 1):
        x = int(b * bar_w)
        rect(x, 0, x + 1, height - legend, (40, 40, 60))
    for name, start in placed:
        x = int(float(start) * px_per_q)
        rect(x, 0, x + 2, height - legend, (200, 200, 200))
    for i, (name, ns) in enumerate(notes.items()):
        c = PALETTE[i % len(PALETTE)]
        for n in ns:
            x0 = int(float(n.start) * px_per_q)
            x1 = max(x0 + 2, int(float(n.start + n.dur) * px_per_q))
            if sc.tracks[name].drums:
                y0 = (hi - lo + 1) * row + 6 + drum_keys.index(n.pitch) * row
            else:
                y0 = (hi - n.pitch) * row
            rect(x0, y0, x1 - 1, y0 + row - 1, c)
        rect(i * 40, height - legend + 2, i * 40 + 30, height - 1, c)
    write_png(argv[2], width, height, img)
    print(f"{argv[2]}: tracks in order: {', '.join(notes)}")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except scorelib.ScoreError as e:
        print(f"error: {e}", file=sys.stderr)
        sys.exit(1)
