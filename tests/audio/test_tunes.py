"""The scores themselves: the five battle tunes must each be their own piece, so that a dozen fights do
not sound like one. No bar of melody is shared between two of them, transposed or not, and no two
follow the same form."""

import itertools
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "audio"))
import score  # noqa: E402

MUSIC = os.path.join(HERE, "..", "..", "assets", "Music")
BATTLES = ["Battle1", "Battle2", "Battle3", "Battle4", "Battle5"]
MIN_NOTES = 3          # a bar with fewer notes (a held note, two halves) is no melody of its own
MIN_FORM_DISTANCE = 4  # edits (a section added, dropped or changed) that separate two forms


def melody_bars(sc):
    """Every bar of written melody in a score, as heard: {(onsets, lengths, intervals): where}. Figures,
    loops and drums are accompaniment and left out; of notes struck together the top one counts. The
    key is the bar's rhythm and its intervals from its first note, so a bar transposed is the same bar."""
    bars = {}
    bar_q = sc.bar_q
    for name, _, _ in sc.form or [(n, 1, None) for n in sc.sections]:
        sec = sc.sections[name]
        lines, _ = score.section_lines(sec)
        accompaniment = {key for key, words, _ in lines if words[:1] in (["fig"], ["loop"], ["-"])}
        notes, length, _ = score.compile_section(sc, sec)
        for track, ns in notes.items():
            if sc.tracks[track].drums or track in accompaniment:
                continue
            top = {}
            for n in ns:
                if n.start not in top or n.pitch > top[n.start].pitch:
                    top[n.start] = n
            for b in range(int(length / bar_q)):
                lo, hi = b * bar_q, (b + 1) * bar_q
                line = [top[t] for t in sorted(top) if lo <= t < hi]
                if len(line) < MIN_NOTES or len({n.pitch for n in line}) < 2:
                    continue
                key = (tuple(n.start - lo for n in line), tuple(min(n.dur, hi - n.start) for n in line),
                       tuple(n.pitch - line[0].pitch for n in line))
                bars.setdefault(key, f"{os.path.basename(sc.path)} section {name} bar {b + 1} ({track})")
    return bars


def form_shape(sc):
    """The form as a listener follows it: each section played, as (its material, bars), where a section
    copied from another counts as that other's material."""
    def root(sec):
        return root(sec.base) if sec.base is not None else sec.name
    order = {}
    shape = []
    for name, count, _ in sc.form or [(n, 1, None) for n in sc.sections]:
        sec = sc.sections[name]
        letter = order.setdefault(root(sec), len(order))
        shape += [(letter, sec.bars)] * count
    return shape


def edit_distance(a, b):
    row = list(range(len(b) + 1))
    for i, x in enumerate(a, 1):
        prev, row[0] = row[0], i
        for j, y in enumerate(b, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (x != y))
    return row[-1]


def load(name):
    return score.parse(os.path.join(MUSIC, name + ".tune"))


class Helpers(unittest.TestCase):
    """The measures themselves, on small scores where the answer is known."""

    HEAD = "tempo 120\nmeter 4/4\ntrack a trumpet\ntrack p harp floor=c4\n"

    def test_a_transposed_bar_is_the_same_bar_and_accompaniment_is_not_melody(self):
        one = score.parse("one.tune", self.HEAD + "section s 2\n  chords | C | G |\n  a c5q d5 e5 g5 | c5w\n"
                                                  "  p fig 0e 1 2 1\n")
        two = score.parse("two.tune", self.HEAD + "section s 1\n  a f4q g4 a4 c5\n")
        other = score.parse("three.tune", self.HEAD + "section s 1\n  a f4q g4 ab4 c5\n")
        self.assertEqual(len(melody_bars(one)), 1)  # the held c5 and the harp's figure are no melody
        self.assertEqual(set(melody_bars(one)), set(melody_bars(two)))
        self.assertFalse(set(melody_bars(one)) & set(melody_bars(other)))

    def test_forms_count_copies_as_their_material(self):
        sc = score.parse("f.tune", self.HEAD + "section i 2\n  a c5h d5\nsection A 4\n  a c5w | d5w | e5w | f5w\n"
                                               "section A2 4 from A transpose=2\nform i A A2 i\n")
        self.assertEqual(form_shape(sc), [(0, 2), (1, 4), (1, 4), (0, 2)])
        self.assertEqual(edit_distance([1, 2, 3, 4], [1, 3, 4, 5]), 2)


class BattleTunes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scores = {name: load(name) for name in BATTLES}

    def test_no_bar_of_melody_is_shared_between_battle_tunes(self):
        bars = {name: melody_bars(sc) for name, sc in self.scores.items()}
        for name, found in bars.items():
            self.assertGreater(len(found), 10, f"{name} has almost no melody of its own")
        for a, b in itertools.combinations(BATTLES, 2):
            with self.subTest(tunes=(a, b)):
                shared = [f"{bars[a][k]} = {bars[b][k]}" for k in set(bars[a]) & set(bars[b])]
                self.assertEqual(shared, [], "the same bar of melody in two battle tunes")

    def test_each_battle_tune_has_a_form_of_its_own(self):
        shapes = {name: form_shape(sc) for name, sc in self.scores.items()}
        for a, b in itertools.combinations(BATTLES, 2):
            with self.subTest(tunes=(a, b)):
                self.assertGreaterEqual(edit_distance(shapes[a], shapes[b]), MIN_FORM_DISTANCE,
                                        f"{a} and {b} follow nearly the same form")


if __name__ == "__main__":
    unittest.main()
