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

import extras  # noqa: E402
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


class StrikePlacement(unittest.TestCase):
    def test_the_glove_lies_where_the_battle_puts_the_blow(self):
        """The battle places Eva's strike picture by its centre and the kick effect at a fixed offset
        from it; a canvas resized off its centre would move the glove away from the effect."""
        tables = (ROOT / "game" / "battle" / "battle_tables.h").read_text(encoding="utf-8")
        m = re.search(r"kStrikeGloveOffset\{(-?\d+),\s*(-?\d+)\}", tables)
        self.assertIsNotNone(m, "kStrikeGloveOffset not found in game/battle/battle_tables.h")
        offset = (int(m.group(1)), int(m.group(2)))   # canvas units, y up
        for name in ("SkillEva_1", "SkillEva_2"):
            with self.subTest(picture=name):
                root = ET.fromstring((ASSETS / "Img_Battle" / f"{name}.svg").read_text(encoding="utf-8"))
                w, h = float(root.get("width")), float(root.get("height"))
                gx, gy = extras.STRIKE_AT
                self.assertEqual((gx - w / 2, h / 2 - gy), offset)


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
    return _png_alpha(png)


def _png_alpha(png):
    pgm = subprocess.run(["convert", "png:-", "-alpha", "extract", "-depth", "8", "pgm:-"], input=png,
                         capture_output=True, check=True).stdout
    # the header ends in exactly one whitespace byte; the pixels after it may themselves be "whitespace"
    head = re.match(rb"P5\s+(\d+)\s+(\d+)\s+\d+\s", pgm)
    width, height = int(head.group(1)), int(head.group(2))
    data = pgm[head.end():]
    return [list(data[r * width:(r + 1) * width]) for r in range(height)]


# A figure is shown on its own over the arena, scaled by the idle tween, so anything that reaches its
# picture's edge shows as a straight cut. Along every edge a band this many units wide must stay clear;
# a glow or a body that fades out may still breathe into it below the coverage limit.
EDGE_BAND = 6
EDGE_COVERAGE = 24   # of 255


def _edge_hits(rows, band=EDGE_BAND, limit=EDGE_COVERAGE):
    """Where something visible lies in the band along each edge: "edge from-to" (the span along that edge,
    in pixels), one entry per edge that is touched."""
    h, w = len(rows), len(rows[0])
    out = []
    for edge, cells in (("top", ((x, y) for y in range(band) for x in range(w))),
                        ("bottom", ((x, y) for y in range(h - band, h) for x in range(w))),
                        ("left", ((x, y) for x in range(band) for y in range(h))),
                        ("right", ((x, y) for x in range(w - band, w) for y in range(h)))):
        along = [c[0] if edge in ("top", "bottom") else c[1] for c in cells if rows[c[1]][c[0]] > limit]
        if along:
            out.append(f"{edge} {min(along)}-{max(along)}")
    return out


def _render_full(svg):
    """Coverage at one pixel per unit, the picture's own size."""
    root = ET.fromstring(pathlib.Path(svg).read_text(encoding="utf-8"))
    return _alpha(svg, int(root.get("width")), int(root.get("height")))


TOOLS = shutil.which("rsvg-convert") and shutil.which("convert")


@unittest.skipUnless(TOOLS, "rsvg-convert or ImageMagick missing")
class Edges(unittest.TestCase):
    def _fixture(self, body):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        path = pathlib.Path(tmp.name) / "f.svg"
        path.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80" viewBox="0 0 100 80">'
                        f"{body}</svg>", encoding="utf-8")
        return _render_full(path)

    def test_the_check_tells_a_cut_from_a_fade(self):
        cases = [
            ("inside with a margin", '<circle cx="50" cy="40" r="30"/>', []),
            ("a thin line through the right edge", '<path d="M60 20 L104 30" stroke="#000" stroke-width="3"/>',
             ["right 26-30"]),
            ("a body cut by the bottom", '<rect x="30" y="50" width="40" height="40"/>', ["bottom 30-69"]),
            ("a faint glow reaching the top", '<rect x="0" y="0" width="100" height="10" fill-opacity="0.05"/>', []),
            ("a body fading out before the bottom",
             '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000"/>'
             '<stop offset="0.9" stop-color="#000" stop-opacity="0"/></linearGradient></defs>'
             '<rect x="30" y="30" width="40" height="50" fill="url(#g)"/>', []),
        ]
        for name, body, expected in cases:
            with self.subTest(name):
                self.assertEqual(_edge_hits(self._fixture(body)), expected)

    def test_no_pose_is_cut_by_its_picture_edges(self):
        for folder in FOLDERS:
            for pose in POSES:
                with self.subTest(picture=f"{folder}/{pose}"):
                    self.assertEqual(_edge_hits(_render_full(ASSETS / folder / f"{pose}.svg")), [],
                                     "opaque pixels at the edge (pixels along it); keep the pose inside the frame")

    def test_no_strike_or_finishing_frame_is_cut_by_its_picture_edges(self):
        # the cut-in faces are left out: they are close-ups that fill their band
        files = sorted((ASSETS / "Img_Battle").glob("Skill*.svg"))
        self.assertTrue(files)
        for path in files:
            with self.subTest(picture=path.name):
                self.assertEqual(_edge_hits(_render_full(path)), [], "opaque pixels at the edge")


@unittest.skipUnless(TOOLS, "rsvg-convert or ImageMagick missing")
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

    def test_what_appears_on_a_wind_up_appears_on_its_side(self):
        """The player sees a wind-up as what changes from the stance: whatever shape newly appears
        (coverage only, so colour plays no part) must be on the side of the blow and large enough to
        catch the eye, whatever the opponent's own stance looks like."""
        for folder in FOLDERS:
            idle = _alpha(ASSETS / folder / "00.idle.svg", 120, 140)
            for pose, side in (("01.readyR", "R"), ("02.readyL", "L")):
                with self.subTest(picture=f"{folder}/{pose}"):
                    rows = _alpha(ASSETS / folder / f"{pose}.svg", 120, 140)
                    new = [(x, y) for y, (ri, rw) in enumerate(zip(idle, rows))
                           for x, (a, b) in enumerate(zip(ri, rw)) if b - a > 128]
                    right = sum(1 for x, _ in new if x >= 60)
                    own, other = (right, len(new) - right) if side == "R" else (len(new) - right, right)
                    self.assertGreater(own, 4 * other, f"new shape: {own} px on the blow's side, {other} on the other")
                    self.assertGreater(own, 0.03 * 120 * 140, "too little appears to notice at a glance")

    def test_the_two_wind_ups_differ_at_a_glance(self):
        for folder in FOLDERS:
            with self.subTest(folder=folder):
                a = _alpha(ASSETS / folder / "01.readyR.svg")
                b = _alpha(ASSETS / folder / "02.readyL.svg")
                differing = sum(1 for ra, rb in zip(a, b) for x, y in zip(ra, rb) if abs(x - y) > 128)
                self.assertGreater(differing / (len(a) * len(a[0])), 0.08)


if __name__ == "__main__":
    unittest.main()
