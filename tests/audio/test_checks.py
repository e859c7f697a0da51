"""The audio checks catch the faults they are there for, on small files made for the purpose."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_audio as ca  # noqa: E402


def sox(*args):
    subprocess.run(["sox", "-R", *args], check=True, capture_output=True)


class Fixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="valdorra-audio-test-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def make(self, name, *synth, channels=2, seconds="1"):
        """An OGG made by sox from -n with the given effects."""
        path = os.path.join(self.dir, name + ".ogg")
        sox("-n", "-r", "44100", "-c", str(channels), path, *synth)
        return path


class TuneChecks(Fixture):
    def test_the_loop_point(self):
        # 441 Hz fits 441 whole cycles into one second, so the file loops cleanly; cut at 0.9995 s it
        # ends a quarter of a cycle early and jumps back to the start.
        cases = [
            ("clean", ["synth", "1", "sine", "441", "gain", "-12"], True),
            ("cut", ["synth", "0.99943", "sine", "441", "gain", "-12"], False),
            ("fades_out", ["synth", "1", "sine", "441", "gain", "-12", "fade", "0", "1", "0.5"], False),
            ("starts_late", ["synth", "1", "sine", "441", "gain", "-12", "pad", "0.2"], False),
        ]
        for name, effects, clean in cases:
            with self.subTest(name=name):
                m = {"name": name, "loud_db": -15.0, "peak_db": -12.0, "seconds": 90.0}
                m.update(ca.seam(self.make(name, *effects), 2))
                problems = ca.check_tune(m)
                self.assertEqual(problems == [], clean, problems)

    def test_silence_clipping_length_and_level(self):
        good = {"name": "t.ogg", "loud_db": -18.0, "peak_db": -2.0, "seconds": 80.0, "seam_jump": 0.0,
                "seam_step": 0.01, "head_db": -20.0, "tail_db": -21.0, "dip_s": 0.5, "seam_level_db": -2.0}
        cases = [({}, None), ({"loud_db": -60.0}, "silent"), ({"peak_db": 0.0}, "clips"),
                 ({"seconds": 45.0}, "lasts 45.0 s"), ({"seconds": 250.0}, "lasts 250.0 s"),
                 ({"name": "Story.ogg", "seconds": 150.0}, None),
                 ({"name": "Story.ogg"}, "repeats after 80.0 s"),
                 ({"name": "Sorrow.ogg", "seconds": 120.0}, "repeats after 120.0 s"),
                 ({"seam_level_db": -5.0}, "drops 5.0 dB as it starts over"),
                 ({"seam_level_db": 4.5}, "jumps 4.5 dB as it starts over"),
                 ({"dip_s": 3.0}, None),  # a quiet passage is the composer's choice outside a fight
                 ({"name": "Battle3.ogg", "dip_s": 3.0}, "sags: it spends 3.0 s"),
                 ({"name": "Battle3.ogg", "dip_s": 1.0}, None)]
        for change, fault in cases:
            with self.subTest(change=change):
                problems = ca.check_tune({**good, **change})
                if fault is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(fault, problems[0])

    def test_measuring_a_real_file(self):
        path = self.make("loud", "synth", "1", "sine", "441", "gain", "-1")
        m = ca.measure(path, "tune")
        self.assertAlmostEqual(m["peak_db"], -1.0, delta=0.3)
        self.assertAlmostEqual(m["rms_db"], -4.0, delta=0.5)
        self.assertAlmostEqual(m["seconds"], 1.0, delta=0.001)
        clipped = self.make("clipped", "synth", "1", "sine", "441", "gain", "3")
        self.assertIn("clips", " ".join(ca.check_common(ca.measure(clipped, "tune"))))


class LevelOverTime(Fixture):
    def test_dips_under_the_median_are_timed(self):
        # Ten seconds of a steady tone with one stretch 8 dB down: the stretch's length is found, a
        # dip of only 3 dB is no dip, and a dip that straddles the loop point counts as one.
        steady = self.make("steady", "synth", "10", "sine", "441", "gain", "-12", channels=1)
        self.assertLess(ca.longest_dip(ca.level_profile(steady), 4.0), 0.5)
        parts = [self.make(f"part{i}", "synth", str(d), "sine", "441", "gain", str(g), channels=1)
                 for i, (d, g) in enumerate([(4, -12), (2, -20), (4, -12), (0.6, -20), (1, -12), (1, -15)])]
        dipped = os.path.join(self.dir, "dipped.ogg")
        sox(*parts, dipped)
        levels = ca.level_profile(dipped)
        self.assertAlmostEqual(ca.longest_dip(levels, 4.0), 2.0, delta=0.45)
        self.assertLess(ca.longest_dip(levels, 9.0), 0.5)  # nothing lies 9 dB under
        wrapped = os.path.join(self.dir, "wrapped.ogg")
        sox(parts[1], parts[0], parts[2], parts[1], wrapped)  # 2 s quiet at the end and 2 s at the start
        self.assertAlmostEqual(ca.longest_dip(ca.level_profile(wrapped), 4.0), 4.0, delta=0.45)

    def test_the_level_at_the_loop_point(self):
        cases = [("level", -12, -12, 0.0), ("drops", -12, -20, -8.0), ("jumps", -18, -12, 6.0)]
        for name, end_db, start_db, step in cases:
            with self.subTest(name=name):
                start = self.make(name + "_start", "synth", "2", "sine", "441", "gain", str(start_db), channels=1)
                body = self.make(name + "_body", "synth", "4", "sine", "441", "gain", "-12", channels=1)
                end = self.make(name + "_end", "synth", "2", "sine", "441", "gain", str(end_db), channels=1)
                path = os.path.join(self.dir, name + ".ogg")
                sox(start, body, end, path)
                self.assertAlmostEqual(ca.seam_step_db(ca.level_profile(path)), step, delta=0.6)


class EffectChecks(Fixture):
    def test_an_effect_must_end_quietly_and_be_short(self):
        cases = [
            ("faded", ["synth", "0.4", "sine", "800", "fade", "0.005", "0.4", "0.1"], []),
            ("abrupt", ["synth", "0.4", "sine", "800"], ["stops abruptly"]),
            ("long", ["synth", "2", "sine", "800", "fade", "0.005", "2", "0.1"], ["lasts 2.00 s"]),
            ("silent", ["synth", "0.4", "sine", "800", "gain", "-80"], ["silent"]),
        ]
        for name, effects, faults in cases:
            with self.subTest(name=name):
                problems = ca.check_effect(ca.measure(self.make(name, *effects, channels=1), "effect"))
                self.assertEqual(len(problems), len(faults), problems)
                for fault, problem in zip(faults, problems):
                    self.assertIn(fault, problem)

    def test_a_hit_must_carry_on_a_phone(self):
        # Against a click at 2 kHz: a bare low thump all but vanishes above 300 Hz; the same thump with
        # a slap in the 1-4 kHz range carries.
        def effect(name, *layers):
            path = os.path.join(self.dir, name + ".ogg")
            files = [self.make(f"{name}{i}", *layer, channels=1) for i, layer in enumerate(layers)]
            sox("-m", *files, path) if len(files) > 1 else shutil.copy(files[0], path)
            return ca.measure(path, "effect")
        click = effect("Click", ["synth", "0.05", "sine", "2000", "fade", "0", "0.05", "0.04", "gain", "-12"])
        thump = effect("Thump", ["synth", "0.2", "sine", "80", "fade", "0", "0.2", "0.15", "gain", "-3"])
        slap = effect("Slap", ["synth", "0.2", "sine", "80", "fade", "0", "0.2", "0.15", "gain", "-9"],
                      ["synth", "0.06", "sine", "2000", "fade", "0", "0.06", "0.05", "gain", "-4"])
        problems = ca.check_phone([click, thump, slap])
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith("Thump.ogg nearly vanishes on a phone"), problems[0])
        self.assertEqual(ca.check_phone([thump, slap]), [])  # without the click there is nothing to compare

    def test_hits_that_sound_alike_are_named(self):
        def effect(name, *synth):
            return ca.measure(self.make(name, "synth", "0.2", *synth, "fade", "0", "0.2", "0.15", channels=1),
                              "effect")
        a = effect("Punch1", "pinknoise", "bandpass", "2000", "1q")
        same = effect("Punch2", "pinknoise", "bandpass", "2000", "1q", "gain", "-6")
        other = effect("Smash", "pinknoise", "bandpass", "400", "1q")
        self.assertGreater(ca.hit_likeness(a, same), 0.95)
        self.assertLess(ca.hit_likeness(a, other), ca.HIT_LIKENESS)
        problems = ca.check_distinct([a, same, other])
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith("Punch1.ogg and Punch2.ogg sound alike"), problems[0])

    def test_loudness_of_a_short_sound_is_its_loudest_moment(self):
        # A 50 ms burst followed by silence: the burst's level, not the file's average.
        path = self.make("burst", "synth", "0.05", "sine", "441", "gain", "-6", "pad", "0", "0.45", channels=1)
        self.assertAlmostEqual(ca.measure(path, "effect")["loud_db"], -9.0, delta=0.7)


class SetChecks(unittest.TestCase):
    def test_a_file_far_from_the_others_is_named(self):
        def files(*levels):
            return [{"name": f"f{i}", "loud_db": v} for i, v in enumerate(levels)]
        cases = [
            (files(-18, -17, -19, -18), 6, []),
            (files(-18, -17, -19, -30), 6, ["f3 is 11.5 dB quieter"]),
            (files(-18, -17, -19, -8), 6, ["f3 is 9.5 dB louder"]),
            (files(-18, -17, -19, -60), 6, []),   # a silent file is reported as silent, not here
        ]
        for measures, spread, expected in cases:
            with self.subTest(levels=[m["loud_db"] for m in measures]):
                problems = ca.check_spread(measures, spread, "tunes")
                self.assertEqual(len(problems), len(expected), problems)
                for e, p in zip(expected, problems):
                    self.assertTrue(p.startswith(e), p)

    def test_missing_files_are_listed(self):
        empty = tempfile.mkdtemp(prefix="valdorra-audio-empty-")
        try:
            problems, _ = ca.check_folder(empty)
        finally:
            shutil.rmtree(empty)
        self.assertEqual(len(problems), len(ca.TUNES) + len(ca.EFFECTS))
        self.assertIn("Music/Menu.ogg is missing", problems[0])
        self.assertIn("Sounds/WaterHand.ogg is missing", problems[-1])


if __name__ == "__main__":
    unittest.main()
