"""The effect renderer: a source becomes an OGG of its length and loudness; a faulty one is refused
with its file and line."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "audio"))
sys.path.insert(0, HERE)
import check_audio as ca  # noqa: E402
import render_sfx  # noqa: E402


class Effects(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="valdorra-sfx-test-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def source(self, text):
        path = os.path.join(self.dir, "Fx.sfx")
        with open(path, "w") as f:
            f.write(text)
        return path

    def render(self, text):
        out = os.path.join(self.dir, "Fx.ogg")
        work = os.path.join(self.dir, "work")
        os.makedirs(work, exist_ok=True)
        render_sfx.render(self.source(text), out, work)
        return out

    def test_layers_are_delayed_mixed_cut_to_length_and_levelled(self):
        # A tone that would run past the end: it is cut at 0.3 s with a fade, and levelled so that its
        # loudest 50 ms sit at -16 dBFS.
        out = self.render("length 0.3\nloudness -16\n"
                          "layer synth 0.5 sine 440\n"
                          "layer at=0.1 gain=-6 synth 0.1 sine 880\n")
        m = ca.measure(out, "effect")
        self.assertAlmostEqual(m["seconds"], 0.3, delta=0.002)
        self.assertAlmostEqual(m["loud_db"], -16.0, delta=0.6)
        self.assertEqual(ca.check_effect(m), [])

    def test_layers_at_full_scale_mix_without_clipping(self):
        # Two full-scale sines in phase sum to twice full scale; clipped, the wave would flatten and
        # its peak would come close to its RMS, where a clean sine keeps 3 dB between them.
        out = self.render("length 0.3\nlayer synth 0.3 sine 441\nlayer synth 0.3 sine 441\n")
        mono = ca.samples(out, 1)
        body = mono[int(0.05 * 44100):int(0.25 * 44100)]
        crest = ca.db(max(abs(v) for v in body)) - ca.db(ca.rms(body))
        self.assertAlmostEqual(crest, 3.0, delta=0.3)

    def test_a_layer_gain_is_relative_to_the_other_layers(self):
        # The same tone twice, the first raised 6 dB: it sounds 6 dB louder and, though the gain is
        # positive, unclipped.
        out = self.render("length 0.5\nlayer gain=6 synth 0.1 sine 441\nlayer at=0.25 synth 0.1 sine 441\n")
        mono = ca.samples(out, 1)
        first, second = mono[int(0.02 * 44100):int(0.08 * 44100)], mono[int(0.27 * 44100):int(0.33 * 44100)]
        self.assertAlmostEqual(ca.db(ca.rms(first)) - ca.db(ca.rms(second)), 6.0, delta=0.3)
        self.assertAlmostEqual(ca.db(max(abs(v) for v in first)) - ca.db(ca.rms(first)), 3.0, delta=0.3)

    def test_a_layer_starts_at_its_time(self):
        out = self.render("length 0.5\nlayer at=0.25 synth 0.1 sine 440\n")
        mono = ca.samples(out, 1)
        quiet = ca.rms(mono[:int(0.24 * 44100)])
        loud = ca.rms(mono[int(0.26 * 44100):int(0.34 * 44100)])
        self.assertLess(ca.db(quiet), ca.db(loud) - 40)

    def test_the_peak_stays_under_the_ceiling(self):
        # A square wave has almost no headroom between its RMS and its peak: the ceiling wins.
        m = ca.measure(self.render("length 0.4\nloudness -6\nlayer synth 0.4 square 200\n"), "effect")
        self.assertLess(m["peak_db"], -0.5)

    def test_renders_are_repeatable(self):
        text = "length 0.2\nlayer synth 0.2 whitenoise lowpass 2000\n"
        first = ca.samples(self.render(text), 1)
        second = ca.samples(self.render(text), 1)
        self.assertEqual(first, second)

    def test_faulty_sources_name_the_line(self):
        cases = [
            ("layer synth 0.1 sine 440\n", "has no length"),
            ("length 2\nlayer synth 0.1 sine 440\n", ":1: length takes one number from 0.02 to 1.5"),
            ("length 0.2\n", "has no layer"),
            ("length 0.2\nlayer sine 440\n", ":2: a layer is a sox chain that starts with 'synth'"),
            ("length 0.2\nlayer when=3 synth 0.1 sine 440\n", ":2: unknown layer option 'when'"),
            ("length 0.2\nlouder 3\n", ":2: unknown directive 'louder'"),
            ("length 0.2\nlayer synth 0.1 sine 440 wobble 3\n", ":2: layer"),
            ("length 0.2\nlayer synth 0.1 sine 440\nmaster reverb lots\n", "master chain"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(render_sfx.EffectError) as cm:
                    self.render(text)
                self.assertIn(message, str(cm.exception))
                self.assertIn("Fx.sfx", str(cm.exception))

    def test_the_command_line_reports_a_fault_without_a_traceback(self):
        src = self.source("length 0.2\nlayer sine 440\n")
        p = subprocess.run([sys.executable, os.path.join(HERE, "..", "..", "tools", "audio", "render_sfx.py"),
                            src, os.path.join(self.dir, "x.ogg")], capture_output=True, text=True)
        self.assertEqual(p.returncode, 1)
        self.assertTrue(p.stderr.startswith("error: "), p.stderr)
        self.assertNotIn("Traceback", p.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "x.ogg")))


if __name__ == "__main__":
    unittest.main()
