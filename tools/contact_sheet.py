#!/usr/bin/env python3
"""Renders every picture of an asset folder into one PNG with its name under each, for reviewing art.

    tools/contact_sheet.py assets/Img_Character out/characters.png [--size 240] [--columns 6]

Pictures are rendered from their SVG sources with rsvg-convert (so no build is needed) on a checkered
backdrop, which shows where a picture is transparent. Sub-folders are included, named by their path.
"""
import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("folder", type=pathlib.Path)
    ap.add_argument("output", type=pathlib.Path)
    ap.add_argument("--size", type=int, default=240, help="longest side of each thumbnail in pixels")
    ap.add_argument("--columns", type=int, default=6)
    args = ap.parse_args()

    for tool in ("rsvg-convert", "montage"):
        if not shutil.which(tool):
            print(f"contact_sheet: '{tool}' is missing; run tools/setup.sh", file=sys.stderr)
            return 2
    svgs = sorted(args.folder.rglob("*.svg"))
    if not svgs:
        print(f"contact_sheet: no .svg files under {args.folder}", file=sys.stderr)
        return 1

    with tempfile.TemporaryDirectory() as tmp:
        thumbs = []
        for i, svg in enumerate(svgs):
            png = pathlib.Path(tmp) / f"{i:04d}.png"
            r = subprocess.run(["rsvg-convert", "--keep-aspect-ratio", "-w", str(args.size), "-h",
                                str(args.size), "-o", str(png), str(svg)], capture_output=True, text=True)
            label = str(svg.relative_to(args.folder).with_suffix(""))
            if r.returncode != 0:
                print(f"contact_sheet: {svg}: {r.stderr.strip()}", file=sys.stderr)
                continue
            thumbs += ["-label", label, str(png)]
        args.output.parent.mkdir(parents=True, exist_ok=True)
        cmd = ["montage", *thumbs, "-tile", f"{args.columns}x", "-geometry",
               f"{args.size}x{args.size}+8+8", "-background", "#9aa3ad", "-texture", "pattern:checkerboard",
               "-pointsize", "14", "-fill", "#111111", str(args.output)]
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0:
            print(f"contact_sheet: montage failed: {r.stderr.strip()}", file=sys.stderr)
            return 1
    print(f"{args.output}: {len(thumbs) // 3} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main())
