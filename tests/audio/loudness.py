#!/usr/bin/env python3
"""Checks the rendered music and sound effects: present, audible, not clipping, of the right length,
levelled with the rest of their set, effects ending quietly, heard on a phone's speaker and the
fight's hits told apart, tunes looping without a click or a step in level, battle tunes never
sagging.

    loudness.py ASSET_DIR        (the build's asset folder, holding Music/ and Sounds/)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_audio as ca  # noqa: E402


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    asset_dir = argv[1]
    if not os.path.isdir(asset_dir):
        print(f"FAIL: the asset folder {asset_dir} does not exist (build the valdorra_audio target first)")
        return 1
    problems, sets = ca.check_folder(asset_dir, workers=min(8, os.cpu_count() or 2))
    for kind in ("tune", "effect"):
        for m in sets[kind]:
            extra = (f"seam step {m['seam_jump']:.4f} (local {m['seam_step']:.4f})  seam level "
                     f"{m['seam_level_db']:+5.1f} dB  longest {ca.BATTLE_DIP_DB:g} dB dip {m['dip_s']:4.1f} s"
                     if kind == "tune" else f"ends at {m['end_db']:6.1f} dBFS  phone {m['phone_db']:6.2f}")
            print(f"{m['name']:16s} {m['seconds']:7.2f} s  peak {m['peak_db']:6.2f}  loudness {m['loud_db']:6.2f}  {extra}")
    effects = sets["effect"]
    print("likeness of the hits (headphones or phone, the closer):")
    for a, b in ca.itertools.combinations([m for m in effects if ca.resource(m) in ca.DISTINCT_HITS], 2):
        print(f"  {ca.resource(a):12s} {ca.resource(b):12s} {ca.hit_likeness(a, b):.2f}")
    for p in problems:
        print("FAIL:", p)
    expected = len(ca.TUNES) + len(ca.EFFECTS)
    failed_files = {p.split()[0] for p in problems}
    failed = len(failed_files)
    print(f"{max(0, expected - failed)} passed, {failed} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
