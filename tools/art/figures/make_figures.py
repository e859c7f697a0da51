#!/usr/bin/env python3
"""Writes the battle figures: the ten poses of every opponent and the skill and cut-in pictures.

    python3 tools/art/figures/make_figures.py            # (re)write assets/NN.EnemyN/ and assets/Img_Battle/
    python3 tools/art/figures/make_figures.py --check    # exit 1 if any file on disk differs from the generator

The output is deterministic, so --check after a clean run reports nothing. Only the Python standard
library is used; the SVGs are plain files that the asset build turns into PNGs.
"""
import argparse
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import figure  # noqa: E402
import roster  # noqa: E402
import extras  # noqa: E402

ASSETS = HERE.parents[2] / "assets"


def pictures():
    """Every picture this generator owns: (path below assets/, svg text)."""
    for folder, ch in roster.ROSTER.items():
        for name in figure.POSE_NAMES:
            yield f"{folder}/{name}.svg", figure.draw_pose(ch, name)
    for name, text in extras.pictures():
        yield f"Img_Battle/{name}.svg", text


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    ap.add_argument("--out", type=pathlib.Path, default=ASSETS, help="assets folder (default: the project's)")
    args = ap.parse_args(argv)
    stale = []
    count = 0
    for rel, text in pictures():
        count += 1
        path = args.out / rel
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old == text:
            continue
        stale.append((rel, "is missing" if old is None else "differs from the generator"))
        if not args.check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if args.check:
        for rel, why in stale:
            print(f"make_figures: {rel} {why}", file=sys.stderr)
        return 1 if stale else 0
    print(f"make_figures: {count} pictures, {len(stale)} written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
