"""Checks of the Prologue's map and its generator.

    python3 -m unittest discover -s tools/art/map -p 'test_*.py'

The map must agree with the story the Prologue reads over it (Yutana north, Tyrian east, Malneri
south, the plain between them), the files on disk with the generator, and the scene with the places
the generator computes for the pieces it lays over the map.
"""
import contextlib
import io
import json
import pathlib
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[2]
sys.path.insert(0, str(HERE))

import make_map  # noqa: E402


def _run(*args):
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
        rc = make_map.main(list(args))
    return rc, out.getvalue()


class Generator(unittest.TestCase):
    def test_files_on_disk_match_the_generator(self):
        rc, said = _run("--check")
        self.assertEqual(rc, 0, "assets/Img_Story/Map_* differ from tools/art/map; run make_map.py\n" + said)


class Geography(unittest.TestCase):
    """Where docs/story.md and the Prologue's lines 8 to 10 put the realms."""

    def _centre(self, name):
        x0, y0, w, h = make_map.realm_box(name)
        return x0 + w / 2, y0 + h / 2

    def _in_realm(self, name, point):
        land = make_map.curve_samples(make_map.LAND)
        terr = make_map.territory_samples(name)
        return make_map.inside(land, *point) and make_map.inside(terr, *point)

    def test_each_realm_lies_on_its_side_of_the_plain(self):
        plain = (make_map.SIZE / 2, make_map.SIZE / 2)
        cases = [("Yutana", lambda x, y: y < plain[1] - 100, "north"),
                 ("Tyrian", lambda x, y: x > plain[0] + 100, "east"),
                 ("Malneri", lambda x, y: y > plain[1] + 100, "south")]
        for name, holds, side in cases:
            with self.subTest(realm=name):
                self.assertTrue(holds(*self._centre(name)), f"{name} should lie to the {side}")

    def test_the_castles_and_the_arrow_stand_in_their_realms(self):
        # the campaign starts in the empire and its head points on into Yutana
        (hx, hy), (bx, by) = make_map.ARROW[-1], make_map.ARROW[-2]
        length = ((hx - bx) ** 2 + (hy - by) ** 2) ** 0.5
        ahead = (hx + (hx - bx) / length * 84, hy + (hy - by) / length * 84)
        cases = [("Yutana", make_map.YUTANA_CASTLE), ("Tyrian", make_map.TYRIAN_FORT),
                 ("Malneri", make_map.MALNERI_PORT), ("Tyrian", make_map.ARROW[0]), ("Yutana", ahead)]
        for name, point in cases:
            with self.subTest(realm=name, point=point):
                self.assertTrue(self._in_realm(name, point))

    def test_the_valdorra_and_the_harbour_are_off_yutanas_coast(self):
        land = make_map.curve_samples(make_map.LAND)
        x, y = make_map.VALDORRA
        self.assertFalse(make_map.inside(land, x, y), "the Valdorra stands on a rock in the sea")
        self.assertLess(y, make_map.SIZE / 3, "off the northern coast, Yutana's")
        cx, cy = make_map.YUTANA_CASTLE
        self.assertFalse(make_map.inside(land, cx, cy - 110), "the sea lies just north of the castle")


class Scene(unittest.TestCase):
    def test_the_prologue_places_every_piece_where_the_map_draws_it(self):
        scene = json.loads((ROOT / "assets" / "Scenes" / "00.Prologue.json").read_text(encoding="utf-8"))

        def find(objects, name):
            for o in objects:
                if o.get("name") == name:
                    return o
                hit = find(o.get("children", []), name)
                if hit:
                    return hit
            return None

        map_object = find(scene["objects"], "Map2")
        self.assertIsNotNone(map_object)
        placed = {c["name"]: tuple(c.get("pos", [0, 0])[:2]) for c in map_object.get("children", [])}
        for name, pos in make_map.placements().items():
            with self.subTest(piece=name):
                self.assertEqual(placed.get(name), pos, "the scene's pos differs from make_map.py's output")


if __name__ == "__main__":
    unittest.main()
