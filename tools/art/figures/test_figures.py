"""Checks of the battle figures and their generator.

    python3 -m unittest discover -s tools/art/figures -p 'test_*.py'

The picture checks read the files in assets/ (what the game ships), the reproduction check compares
them with the generator. The wind-up check renders pictures with rsvg-convert and ImageMagick and is
skipped where those tools are missing.
"""
import contextlib
import io
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[2]
ASSETS = ROOT / "assets"
DOC = ROOT / "docs" / "assets" / "battle-figures.md"
sys.path.insert(0, str(HERE))

import make_figures  # noqa: E402

SVG_NS = "{http://www.w3.org/2000/svg}"
FOLDERS = [f"{i:02d}.Enemy{i}" for i in range(1, 12)]
POSES = ["00.idle", "01.readyR", "02.readyL", "03.attackR", "04.attackL", "05.shield", "06.damageR",
         "07.damageL", "08.damageU", "09.skill"]
MAX_BYTES = 200 * 1024


def _svg_problems(path, size=None):
    """What is wrong with one SVG source, as a list of messages (empty when it is fine)."""
    text = path.read_text(encoding="utf-8")
    out = []
    if len(text.encode("utf-8")) >= MAX_BYTES:
        out.append(f"{len(text)} bytes, not under {MAX_BYTES}")
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        return out + [f"not well-formed XML: {e}"]
    if root.tag != SVG_NS + "svg":
        out.append(f"root element is {root.tag}")
    w, h, vb = root.get("width"), root.get("height"), root.get("viewBox")
    if vb != f"0 0 {w} {h}":
        out.append(f"viewBox {vb!r} does not match {w} x {h}")
    if size and (w, h) != (str(size[0]), str(size[1])):
        out.append(f"size {w} x {h}, expected {size[0]} x {size[1]}")
    if any(True for _ in root.iter(SVG_NS + "image")):
        out.append("embeds a bitmap")
    if re.search(r'href="(?!#)', text):
        out.append("refers to an outside resource")
    if any(True for _ in root.iter(SVG_NS + "text")):
        out.append("contains text (the figures carry none)")
    return out


class EnemyFolders(unittest.TestCase):
    def test_each_folder_holds_exactly_the_ten_poses(self):
        for folder in FOLDERS:
            with self.subTest(folder=folder):
                names = sorted(p.stem for p in (ASSETS / folder).glob("*.svg"))
                self.assertEqual(names, POSES)
                others = [p.name for p in (ASSETS / folder).iterdir() if p.suffix != ".svg"]
                self.assertEqual(others, [], "generated files do not belong in assets/")

    def test_every_pose_is_a_clean_600_by_700_picture(self):
        for folder in FOLDERS:
            for pose in POSES:
                with self.subTest(picture=f"{folder}/{pose}"):
                    self.assertEqual(_svg_problems(ASSETS / folder / f"{pose}.svg", (600, 700)), [])


class BattlePictures(unittest.TestCase):
    def test_every_picture_is_clean(self):
        files = sorted((ASSETS / "Img_Battle").glob("*.svg"))
        self.assertTrue(files)
        for path in files:
            with self.subTest(picture=path.name):
                self.assertEqual(_svg_problems(path), [])

    def test_document_lists_exactly_the_files(self):
        listed = set(re.findall(r"`((?:FacePrincess|FaceEnemy|SkillEva|SkillFinish|SkillEnemy)[0-9_]+)\.svg`",
                                DOC.read_text(encoding="utf-8")))
        present = {p.stem for p in (ASSETS / "Img_Battle").glob("*.svg")}
        self.assertEqual(sorted(present - listed), [], "in assets/Img_Battle but not documented")
        self.assertEqual(sorted(listed - present), [], "documented but missing")

    def test_each_opponent_has_faces_and_skill_figures(self):
        present = {p.stem for p in (ASSETS / "Img_Battle").glob("*.svg")}
        for nn in (f"{i:02d}" for i in range(1, 12)):
            with self.subTest(folder=nn):
                for name in (f"FaceEnemy{nn}_1", f"FaceEnemy{nn}_2", f"FaceEnemy{nn}_3",
                             f"SkillEnemy{nn}_1", f"SkillEnemy{nn}_2"):
                    self.assertIn(name, present)
        # battle 6 draws its left-side strike unmirrored, so it needs a left-hand picture of its own
        self.assertIn("SkillEnemy06_3", present)
        self.assertIn("SkillEnemy06_4", present)


def _run(*args):
    """make_figures' exit code and what it printed."""
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
        rc = make_figures.main(list(args))
    return rc, out.getvalue()


class Generator(unittest.TestCase):
    def test_files_on_disk_match_the_generator(self):
        rc, said = _run("--check")
        self.assertEqual(rc, 0, "assets differ from tools/art/figures; run make_figures.py (or undo a hand edit)\n" + said)

    def test_output_is_the_same_on_every_run(self):
        first = dict(make_figures.pictures())
        second = dict(make_figures.pictures())
        self.assertEqual(first.keys(), second.keys())
        for name in first:
            self.assertEqual(first[name], second[name], name)

    def test_check_reports_a_changed_file(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = pathlib.Path(tmp)
            self.assertEqual(_run("--out", str(out))[0], 0)
            self.assertEqual(_run("--check", "--out", str(out)), (0, ""))
            victim = out / "05.Enemy5" / "01.readyR.svg"
            victim.write_text(victim.read_text(encoding="utf-8").replace("#", "#0", 1), encoding="utf-8")
            (out / "Img_Battle" / "FacePrincess_2.svg").unlink()
            rc, said = _run("--check", "--out", str(out))
            self.assertEqual(rc, 1)
            self.assertIn("05.Enemy5/01.readyR.svg differs", said)
            self.assertIn("Img_Battle/FacePrincess_2.svg is missing", said)
            self.assertEqual(_run("--out", str(out))[0], 0)
            self.assertEqual(_run("--check", "--out", str(out)), (0, ""), "a rewrite repairs both")


def _alpha(svg, w=60, h=70):
    """The picture's coverage as rows of 0-255 values, rendered small."""
    png = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), str(svg)], capture_output=True, check=True).stdout
    pgm = subprocess.run(["convert", "png:-", "-alpha", "extract", "-depth", "8", "pgm:-"], input=png,
                         capture_output=True, check=True).stdout
    parts = pgm.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    data = parts[4]
    return [list(data[r * width:(r + 1) * width]) for r in range(height)]


@unittest.skipUnless(shutil.which("rsvg-convert") and shutil.which("convert"), "rsvg-convert or ImageMagick missing")
class WindUps(unittest.TestCase):
    def test_the_raised_side_is_the_side_the_guard_must_cover(self):
        """readyR is stopped by the right guard, so the figure rises on the right of the picture."""
        for folder in FOLDERS:
            with self.subTest(folder=folder):
                for pose, side in (("01.readyR", "R"), ("02.readyL", "L")):
                    rows = _alpha(ASSETS / folder / f"{pose}.svg")
                    top = rows[: len(rows) // 2]
                    half = len(top[0]) // 2
                    left = sum(sum(r[:half]) for r in top)
                    right = sum(sum(r[half:]) for r in top)
                    heavier = "R" if right > left else "L"
                    self.assertEqual(heavier, side, f"{pose}: upper half weighs L {left} / R {right}")

    def test_the_two_wind_ups_differ_at_a_glance(self):
        for folder in FOLDERS:
            with self.subTest(folder=folder):
                a = _alpha(ASSETS / folder / "01.readyR.svg")
                b = _alpha(ASSETS / folder / "02.readyL.svg")
                differing = sum(1 for ra, rb in zip(a, b) for x, y in zip(ra, rb) if abs(x - y) > 128)
                self.assertGreater(differing / (len(a) * len(a[0])), 0.08)


if __name__ == "__main__":
    unittest.main()
