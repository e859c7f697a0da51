#!/usr/bin/python3
"""How tools/web/pack.py cuts the pictures into the page's stream, on a small asset tree.

A scene's load in the browser waits only for the pictures its files name; anything its code picks at
run time must already be in when those are. A wrong cut shows nowhere but in a browser on a slow
network (an invisible portrait or punch), so it is pinned down here.

    tests/web/pack_test.py
"""

import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools/web"))
import pack  # noqa: E402


def image(sprite):
    return {"components": [{"type": "Image", "sprite": sprite}]}


# The scenes' objects: the pictures each names (a template, a sheet entry, an animator's key).
SCENES = {
    "01.Intro": [image("Img_Intro/Logo")],
    "02.Menu": [image("Img_Main/Background"), image("Img_Main/UIMain#1"), {"template": "Prefab/List"}],
    "00.Prologue": [image("Img_Story/Harbour"), image("Img_StoryUI/Box")],
    "01.Ch1": [image("Img_Story/Hall"), image("Img_StoryUI/Box")],
    "01.Act1": [image("Img_ActionUI/Bar"), image("01.Enemy1/00.idle"), {"template": "Prefab/List"},
                {"components": [{"type": "Animator", "tracks": [[0.5, "Img_Battle/Flash"]]}]}],
    "02.Ch2": [image("Img_Story/Hall")],
    "02.Act2": [image("Img_ActionUI/Bar"), image("02.Enemy2/00.idle")],
    "03.End": [image("Img_Main/Background"), image("Img_End/Frame")],
}
TEMPLATES = {
    "Prefab/List": {"object": {"name": "List", "shown": False, **image("Img_UI/Window")}},
    "Prefab/Panel_LogText": {"object": {"name": "Entry", **image("Img_StoryUI/Plate")}},
}
PICTURES = [
    "Img_Intro/Logo", "Img_Main/Background", "Img_Main/Unused", "Img_Main/UIMain/00.part1", "Img_Main/UIMain/01.part2",
    "Img_UI/Window", "Img_Story/Harbour", "Img_Story/Hall", "Img_StoryUI/Box", "Img_StoryUI/Plate",
    "Img_Character/01", "Img_Character/02", "Img_ActionUI/Bar", "Img_ActionUI/0.RP1", "Img_Battle/Flash",
    "01.Enemy1/00.idle", "01.Enemy1/01.walk", "02.Enemy2/00.idle", "02.Enemy2/01.walk", "Img_End/Frame",
    "Img_End/Continued",
]


class PlanTest(unittest.TestCase):
    def plan(self, scenes=SCENES):
        with tempfile.TemporaryDirectory() as tmp:
            assets = Path(tmp)
            for name, objects in scenes.items():
                (assets / "Scenes").mkdir(exist_ok=True)
                (assets / "Scenes" / f"{name}.json").write_text(json.dumps({"objects": objects}))
            for path, doc in TEMPLATES.items():
                (assets / path).parent.mkdir(parents=True, exist_ok=True)
                (assets / f"{path}.json").write_text(json.dumps(doc))
            for p in PICTURES:
                (assets / p).parent.mkdir(parents=True, exist_ok=True)
                (assets / f"{p}.png").write_bytes(b"")
            stream = pack.plan_stream(assets, sorted(f"{p}.png" for p in PICTURES))
        return [(scene, [f[:-4] for f in files]) for scene, files in stream]

    def test_the_stream_follows_the_order_of_play(self):
        self.assertEqual([scene for scene, _ in self.plan()],
                         ["02.Menu", "00.Prologue", "01.Ch1", "01.Act1", "02.Ch2", "02.Act2", "03.End", "rest"])

    def test_what_each_pack_brings(self):
        packs = dict(self.plan())
        cases = [
            # The menu: what its file and its hidden panels name, a sheet whole; nothing else of its folder.
            ("02.Menu", ["Img_Main/Background", "Img_Main/UIMain/00.part1", "Img_Main/UIMain/01.part2", "Img_UI/Window"]),
            # A story's portraits (picked line by line) and its log's entries (made as it runs), whole.
            ("00.Prologue", ["Img_Character/01", "Img_Character/02", "Img_Story/Harbour", "Img_StoryUI/Box",
                             "Img_StoryUI/Plate"]),
            ("01.Ch1", ["Img_Story/Hall"]),
            # A battle's punches and its opponent's poses, whole; an animator's key is named too.
            ("01.Act1", ["01.Enemy1/00.idle", "01.Enemy1/01.walk", "Img_ActionUI/0.RP1", "Img_ActionUI/Bar",
                         "Img_Battle/Flash"]),
            # A scene that is the first to show nothing brings nothing.
            ("02.Ch2", []),
            ("02.Act2", ["02.Enemy2/00.idle", "02.Enemy2/01.walk"]),
            # The ending's caption in each language, picked at run time, whole.
            ("03.End", ["Img_End/Continued", "Img_End/Frame"]),
            # What no scene shows comes last.
            ("rest", ["Img_Main/Unused"]),
        ]
        for scene, files in cases:
            with self.subTest(scene):
                self.assertEqual(sorted(packs[scene]), files)

    def test_run_time_pictures_go_with_a_picture_the_scene_waits_for(self):
        # An ending that names only the menu's background waits for nothing of its own: the caption
        # it picks by language must then come with that background, not in a pack of its own.
        packs = dict(self.plan(dict(SCENES, **{"03.End": [image("Img_Main/Background")]})))
        self.assertEqual(packs["03.End"], [])
        self.assertIn("Img_End/Continued", packs["02.Menu"])

    def test_cuts_that_would_leave_a_scene_without_its_run_time_pictures_are_refused(self):
        cases = [
            # The first story names no picture: nothing would wait for its portraits.
            ("02.Ch2 names no picture", {"00.Prologue": None, "01.Ch1": None, "02.Ch2": [{"name": "Empty"}]}),
            # A later story names only the menu's background: it would not wait for the portraits,
            # which come with the Prologue, after the menu.
            ("02.Ch2 shows Img_Character/01", {"02.Ch2": [image("Img_Main/Background")]}),
        ]
        for message, change in cases:
            with self.subTest(message):
                scenes = {name: objects for name, objects in dict(SCENES, **change).items() if objects is not None}
                with self.assertRaises(SystemExit) as stop:
                    self.plan(scenes)
                self.assertIn(message, str(stop.exception))


if __name__ == "__main__":
    unittest.main()
