"""The tune compiler: what a score means in MIDI, and the messages a composer gets for a faulty one."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "audio"))
import score  # noqa: E402

HEADER = "tempo 120\nmeter 4/4\n"


def read_midi(data):
    """A small independent MIDI reader: -> (ppq, tempos [(tick, bpm)], notes [(track, ch, pitch, on, off, vel)],
    controllers [(track, ch, cc, tick, value)], programs {channel: program})."""
    assert data[:4] == b"MThd"
    ntracks = int.from_bytes(data[10:12], "big")
    ppq = int.from_bytes(data[12:14], "big")
    pos, tempos, notes, ccs, programs = 14, [], [], [], {}
    for t in range(ntracks):
        assert data[pos:pos + 4] == b"MTrk"
        end = pos + 8 + int.from_bytes(data[pos + 4:pos + 8], "big")
        pos += 8
        tick, running, sounding = 0, None, {}
        while pos < end:
            delta = 0
            while True:
                b = data[pos]
                pos += 1
                delta = (delta << 7) | (b & 0x7F)
                if not b & 0x80:
                    break
            tick += delta
            status = data[pos]
            if status == 0xFF:
                kind, length = data[pos + 1], data[pos + 2]
                if kind == 0x51:
                    tempos.append((tick, 60_000_000 / int.from_bytes(data[pos + 3:pos + 6], "big")))
                pos += 3 + length
                continue
            if status & 0x80:
                running = status
                pos += 1
            kind, ch = running & 0xF0, running & 0x0F
            if kind == 0xC0:
                programs[ch] = data[pos]
                pos += 1
                continue
            a, b = data[pos], data[pos + 1]
            pos += 2
            if kind == 0x90 and b > 0:
                sounding[(ch, a)] = (tick, b)
            elif kind in (0x80, 0x90):
                on, vel = sounding.pop((ch, a))
                notes.append((t, ch, a, on, tick, vel))
            elif kind == 0xB0:
                ccs.append((t, ch, a, tick, b))
        assert not sounding, "a note is never released"
    return ppq, tempos, sorted(notes, key=lambda n: (n[3], n[2])), ccs, programs


def compile_text(text, tail=0.0):
    sc = score.parse("test.tune", HEADER + text)
    data, seconds, _ = score.midi_bytes(sc, tail)
    return read_midi(data), seconds, sc


def pitches_from(text, track_index=1):
    (_, _, notes, _, _), _, _ = compile_text(text)
    return [(n[2], n[3], n[4]) for n in notes if n[0] == track_index]


class Notes(unittest.TestCase):
    def test_pitches_durations_and_sticky_length(self):
        notes = pitches_from("track a piano humanize=0 gate=1.0\nsection s 1\n  a c4q d4 e4e f#4 bb4q\n")
        self.assertEqual(notes, [(60, 0, 480), (62, 480, 960), (64, 960, 1200), (66, 1200, 1440),
                                 (70, 1440, 1920)])

    def test_durations_dots_triplets_rests(self):
        cases = [("c4h.  rq", [(60, 0, 1440)]),
                 ("c4q. c4e rh", [(60, 0, 720), (60, 720, 960)]),
                 ("c4e3 d4 e4 rq rh", [(60, 0, 160), (62, 160, 320), (64, 320, 480)]),
                 ("c4w", [(60, 0, 1920)])]
        for line, expected in cases:
            with self.subTest(line=line):
                got = pitches_from(f"track a piano humanize=0 gate=1.0\nsection s 1\n  a {line}\n")
                self.assertEqual(got, expected)

    def test_a_tie_makes_one_note_across_the_bar(self):
        notes = pitches_from("track a piano humanize=0 gate=1.0\nsection s 2\n  a rh c5h~ | c5h rh\n")
        self.assertEqual(notes, [(72, 960, 2880)])

    def test_gate_staccato_and_accent(self):
        (_, _, notes, _, _), _, _ = compile_text(
            "track a piano humanize=0 gate=0.5 vel=80\nsection s 1\n  a c4h e4q' g4q>\n")
        self.assertEqual([(n[2], n[4] - n[3], n[5]) for n in notes], [(60, 480, 80), (64, 216, 80), (67, 240, 98)])

    def test_repeats_and_chords(self):
        notes = pitches_from("track a piano humanize=0 gate=1.0\nsection s 1\n  a ( c4e d4 )x2 [e4 g4]h\n")
        self.assertEqual(notes, [(60, 0, 240), (62, 240, 480), (60, 480, 720), (62, 720, 960),
                                 (64, 960, 1920), (67, 960, 1920)])

    def test_a_crescendo_rises_from_one_dynamic_to_the_next(self):
        (_, _, notes, _, _), _, _ = compile_text(
            "track a piano humanize=0\nsection s 1\n  a !p !< c4q d4 e4 !f f4\n")
        vels = [n[5] for n in notes]
        self.assertEqual(vels[0], score.DYNAMICS["p"])
        self.assertEqual(vels[-1], score.DYNAMICS["f"])
        self.assertTrue(vels[0] < vels[1] < vels[2] < vels[3])

    def test_transposition_of_track_and_copied_sections(self):
        text = ("track a piano humanize=0 gate=1.0 transpose=-12\n"
                "section s 1\n  a c5w\nsection t 1 from s transpose=2\nsection u 1 from t transpose=1\n"
                "form s t u\n")
        self.assertEqual(pitches_from(text), [(60, 0, 1920), (62, 1920, 3840), (63, 3840, 5760)])

    def test_voices_of_one_track_sound_together(self):
        text = "track a piano humanize=0 gate=1.0\nsection s 1\n  a c5w\n  a & c4h e4h\n"
        self.assertEqual(pitches_from(text), [(60, 0, 960), (72, 0, 1920), (64, 960, 1920)])

    def test_a_loop_line_repeats_to_fill_its_section(self):
        notes = pitches_from("track a bass humanize=0 gate=1.0\nsection s 2\n  a loop c2h g2h\n")
        self.assertEqual([n[0] for n in notes], [36, 43, 36, 43])


class Figures(unittest.TestCase):
    def test_chord_tones_count_up_from_the_floor(self):
        text = ("track a strings humanize=0 gate=1.0 floor=e4\nsection s 2\n"
                "  chords | C | Dm7 |\n  a fig 0h 1\n")
        # C from e4: e4 g4; Dm7 from e4: f4 a4
        self.assertEqual([n[0] for n in pitches_from(text)], [64, 67, 65, 69])

    def test_bass_root_fifth_and_octaves_follow_slash_chords(self):
        text = ("track b bass humanize=0 gate=1.0 floor=e1\nsection s 2\n"
                "  chords | C/G | A |\n  b fig Rq F R+ R-\n")
        self.assertEqual([n[0] for n in pitches_from(text)], [31, 38, 43, 19, 33, 40, 45, 21])

    def test_figure_notes_stop_at_a_chord_change_and_ties_hold_common_tones(self):
        text = ("track p strings humanize=0 gate=1.0 floor=c4\nsection s 1\n"
                "  chords | C:h. G:q |\n  p fig [0 1 2]h~\n")
        notes = pitches_from(text)
        # C from c4 is c e g; G from c4 is d g b: g4 holds across the change, the rest move
        self.assertIn((67, 0, 1920), notes)
        self.assertIn((60, 0, 1440), notes)
        self.assertIn((62, 1440, 1920), notes)

    def test_named_figures(self):
        text = ("figure up 0e 1 2 1\ntrack p harp humanize=0 gate=1.0 floor=a3\nsection s 1\n"
                "  chords | Am |\n  p fig @up\n")
        self.assertEqual([n[0] for n in pitches_from(text)], [57, 60, 64, 60] * 2)


class Drums(unittest.TestCase):
    def test_grid_hits_accents_and_repeat(self):
        text = "track d drums vel=80 humanize=0\nsection s 2\n  d kick x...X...\n  d hat step=e ooxx\n"
        (_, _, notes, _, programs), _, _ = compile_text(text)
        kicks = [(n[3], n[5]) for n in notes if n[2] == 36]
        hats = [(n[3], n[5]) for n in notes if n[2] == 42]
        self.assertEqual(kicks, [(480 * i, 105 if i % 2 else 80) for i in range(8)])
        self.assertEqual(hats, [(240 * i, 80 if i % 4 > 1 else 48) for i in range(16)])
        self.assertTrue(all(n[1] == 9 for n in notes))

    def test_once_plays_a_grid_a_single_time(self):
        text = "track d drums\nsection s 4\n  d crash once X\n"
        (_, _, notes, _, _), _, _ = compile_text(text)
        self.assertEqual([n[3] for n in notes], [0])

    def test_copied_section_replaces_only_the_drum_sounds_it_names(self):
        text = ("track d drums\nsection a 1\n  d kick x...\n  d snare ..x.\nsection b 1 from a\n"
                "  d snare xxxx\nform b\n")
        (_, _, notes, _, _), _, _ = compile_text(text)
        self.assertEqual(len([n for n in notes if n[2] == 36]), 4)
        self.assertEqual(len([n for n in notes if n[2] == 38]), 16)


class Timing(unittest.TestCase):
    def test_length_tempo_changes_and_the_tail(self):
        text = ("track a piano\nsection s 2\n  a c4w | c4w\nsection t 1 tempo=60\n  a c4w\nform s*2 t\n")
        (ppq, tempos, notes, ccs, _), seconds, _ = compile_text(text, tail=2.0)
        self.assertEqual(ppq, 480)
        self.assertAlmostEqual(seconds, 4 * 2.0 + 4.0)
        self.assertEqual([(t, round(b)) for t, b in tempos], [(0, 120), (4 * 4 * 480, 60)])
        tail_marks = [c for c in ccs if c[2] == 110]
        self.assertEqual(tail_marks[-1][3], 5 * 4 * 480 + 2 * 480)

    def test_a_note_struck_again_ends_the_sounding_one(self):
        text = ("track a piano humanize=0 gate=1.0\nsection s 1\n  a c4h rh\n  a & rq c4q rh\n")
        self.assertEqual(pitches_from(text), [(60, 0, 480), (60, 480, 960)])

    def test_controllers_program_and_pedal(self):
        text = ("track a harp vol=90 pan=-100 rev=20 pedal=chord\nsection s 1\n  chords | C G |\n  a fig 0h\n")
        (_, _, _, ccs, programs), _, sc = compile_text(text)
        ch = sc.tracks["a"].channel
        self.assertEqual(programs[ch], 46)  # Orchestral Harp is GM program 47
        first = {c[2]: c[4] for c in ccs if c[3] == 0 and c[1] == ch and c[2] in (7, 10, 91)}
        self.assertEqual(first, {7: 90, 10: 1, 91: 20})
        pedal = [(c[3], c[4]) for c in ccs if c[2] == 64]
        self.assertIn((960, 0), pedal)
        self.assertIn((970, 127), pedal)
        self.assertEqual(pedal[-1], (1919, 0))


class Errors(unittest.TestCase):
    CASES = [
        ("section s 1\n  a c4q d4 e4\n", ":5:", "lasts 3 quarter notes"),
        ("section s 2\n  a c4q d4 e4 | f4w | c4q\n", ":5:", "bar line in the middle of a bar"),
        ("section s 1\n  b c4w\n", ":5:", "'b' is not a track"),
        ("section s 1\n  a h4w\n", ":5:", "cannot read 'h4w'"),
        ("section s 1\n  a c4x\n", ":5:", "cannot read 'x'"),
        ("section s 1\n  chords | Cmaj13 |\n  a fig 0w\n", ":5:", "'Cmaj13' is not a chord symbol"),
        ("section s 1\n  a fig 0w\n", ":5:", "needs a 'chords' line"),
        ("section s 1\n  chords | C | G |\n  a fig 0w\n", ":5:", "has 2 bars but the section has 1"),
        ("section s 1\n  a !loud c4w\n", ":5:", "is not a dynamic"),
        ("section s 1\n  a !< c4w\n", ":5:", "never reaches a dynamic"),
        ("section s 1\n  a ( c4w\n", ":5:", "never closed"),
        ("section s 1\n  a c4w\nform s t\n", ":6:", "'t', which is not a section"),
        ("section s 1 from nowhere\n", ":4:", "'from' must name a section"),
        ("track d drums\nsection s 1\n  d kick x.x\n", ":6:", "does not divide"),
        ("track d drums\nsection s 1\n  d gong x...\n", ":6:", "starts with a drum sound"),
        ("track d drums\nsection s 1\n  d kick x.y.\n", ":6:", "found 'y'"),
        ("track b noseflute\n", ":4:", "not a General MIDI instrument"),
        ("track b piano loudness=3\n", ":4:", "unknown option 'loudness'"),
        ("track b piano vol=300\n", ":4:", "vol must be between 0 and 127"),
        ("wibble 3\n", ":4:", "unknown directive 'wibble'"),
        ("  a c4w\n", ":4:", "must belong to a section"),
    ]

    def test_faulty_scores_name_the_line_and_the_fault(self):
        for text, where, message in self.CASES:
            with self.subTest(text=text):
                with self.assertRaises(score.ScoreError) as cm:
                    sc = score.parse("bad.tune", HEADER + "track a piano\n" + text)
                    score.midi_bytes(sc)
                self.assertIn("bad.tune" + where, str(cm.exception))
                self.assertIn(message, str(cm.exception))

    def test_missing_tempo_section_or_file(self):
        for text, message in (("section s 1\n  a c4w\n", "has no tempo"), ("tempo 90\n", "has no section")):
            with self.subTest(message=message):
                with self.assertRaisesRegex(score.ScoreError, message):
                    score.parse("bad.tune", text)
        with self.assertRaisesRegex(score.ScoreError, "cannot read the tune"):
            score.parse("/nonexistent/x.tune")


if __name__ == "__main__":
    unittest.main()
