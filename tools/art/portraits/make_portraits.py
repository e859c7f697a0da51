#!/usr/bin/env python3
"""Writes the story portraits assets/Img_Character/NN.svg from the shared head and body parts, and the
story illustrations that are drawn with the same heads (scenes.py) into assets/Img_Story.

    tools/art/portraits/make_portraits.py            write every portrait and those illustrations
    tools/art/portraits/make_portraits.py --check    only compare; exit 1 if a file differs or is missing
    tools/art/portraits/make_portraits.py 01 05      write only those portraits

The output is deterministic: running it again reproduces the committed files byte for byte.
"""
import argparse
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import eva      # noqa: E402
import people   # noqa: E402
import fish     # noqa: E402
import scenes   # noqa: E402
import scenes_part2  # noqa: E402
from svgkit import write_or_check  # noqa: E402

# Number -> (what it shows, how to draw it). docs/assets/portraits.md lists the scenes that use each.
PORTRAITS = {
    1: ('Eva, calm', lambda: eva.draw('calm')),
    2: ('Eva, surprised', lambda: eva.draw('surprised')),
    3: ('Eva, angry / determined', lambda: eva.draw('angry')),
    4: ('Eva, sad', lambda: eva.draw('sad')),
    5: ('Lisa, listening', lambda: people.lisa('listen')),
    6: ('Lisa, talking', lambda: people.lisa('talk')),
    7: ('Lisa, in tears', lambda: people.lisa('tears')),
    8: ('Lisa, frightened', lambda: people.lisa('scared')),
    10: ('Zac', people.zac),
    12: ('Mark, stern', lambda: people.mark('stern')),
    13: ('Mark, kind', lambda: people.mark('kind')),
    14: ('Mellisa, composed', lambda: people.mellisa('composed')),
    15: ('Mellisa, grieving', lambda: people.mellisa('grieving')),
    19: ('Charlotte', people.charlotte),
    21: ('Lucy, the shrimp', fish.shrimp),
    23: ('Marsha, the clam', fish.clam),
    26: ('Mia, the octopus', fish.octopus),
    28: ('Sophia, the tuna', fish.tuna),
    30: ('Julia, the shark', fish.shark),
    32: ('Charlotte, blood form', lambda: people.charlotte(blood=True)),
    34: ('Maya, the iron mask', people.maya),
    36: ('Karen, the laughing woman', people.karen),
    38: ('Mia, the octopus, second form', lambda: fish.octopus(second=True)),
    40: ('The horse', fish.horse),
    41: ('Kaiser', people.kaiser),
    42: ('Kaiser, enraged', lambda: people.kaiser(enraged=True)),
    43: ('Jin', people.jin),
    44: ('The guard', people.guard),
    45: ('The chief guard', lambda: people.guard(chief=True)),
    46: ('Julia, the shark, hurt and defeated', lambda: fish.shark(hurt=True)),
    47: ('Nicole, the blowfish', fish.blowfish),
    48: ('The red captain', people.red_captain),
    49: ('The redhat', people.redhat),
    50: ('Lisa, poisoned', lambda: people.lisa(poisoned=True)),
}

# Illustration name (Img_Story/NAME) -> (what it shows, how to draw it).
ILLUSTRATIONS = {
    'Illur_Kidnap': ('Lisa carried off by a red cloak', scenes.kidnap),
    'Illur_EvaLisa': ('Eva holds Lisa close', scenes.eva_lisa),
    'Illur_MellisaDied2': ('Eva catches Mellisa', scenes.mellisa_died),
    'Illur_RedhatDied': ('the redhat lies still on the pass', scenes.redhat_died),
    'Illur_Zac2': ('Zac salutes with his sword, a memory', scenes.zac_salute),
    'Illur_Octopus1': ('the Octopus seized in the cell, the vial held up', scenes_part2.octopus_seized),
    'Illur_Cheers': ('six cups raised in the wrecked camp at dawn', scenes_part2.cheers),
}

MAX_BYTES = 200_000


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('numbers', nargs='*', help='two-digit portrait numbers (default: all)')
    ap.add_argument('--check', action='store_true', help='compare with the files on disk, write nothing')
    ap.add_argument('--out', type=pathlib.Path, default=HERE.parents[2] / 'assets' / 'Img_Character')
    ap.add_argument('--story-out', type=pathlib.Path, default=HERE.parents[2] / 'assets' / 'Img_Story')
    args = ap.parse_args()

    try:
        wanted = [int(n) for n in args.numbers] or sorted(PORTRAITS)
    except ValueError:
        print(f'make_portraits: portrait numbers are two digits, got {args.numbers}', file=sys.stderr)
        return 2
    unknown = [n for n in wanted if n not in PORTRAITS]
    if unknown:
        print(f'make_portraits: no portrait numbered {", ".join(f"{n:02d}" for n in unknown)}', file=sys.stderr)
        return 2

    bad = 0
    args.out.mkdir(parents=True, exist_ok=True)
    jobs = [(args.out / f'{n:02d}.svg', *PORTRAITS[n]) for n in wanted]
    if not args.numbers:
        jobs += [(args.story_out / f'{name}.svg', *ILLUSTRATIONS[name]) for name in ILLUSTRATIONS]
    for path, what, draw in jobs:
        bad += write_or_check('make_portraits', path, draw(), args.check, MAX_BYTES, what)
    if not args.check:
        print(f'make_portraits: wrote {len(jobs)} pictures ({len(wanted)} portraits to {args.out})')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
