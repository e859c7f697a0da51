#!/usr/bin/python3
"""Packs the built assets for the web page.

    tools/web/pack.py ASSETS OUT --source REPO [--jobs N]

ASSETS is the build's asset folder (the same files the desktop game loads); OUT the page's folder.
What it makes there:

- packs, each a plain concatenation of files, listed in `packs.js` with every file's place in the
  virtual file system and its byte range (tools/web/pre.js reads it):
  - `first.HASH.data`: what the intro needs besides its pictures: scenes, templates, texts,
    effects and the font; and `intro-D.HASH.data`, the intro's pictures. The page waits for both
    before the game starts;
  - then a stream, fetched in this order while the game runs: `02.Menu-D.HASH.data`, the pictures
    of the menu and its panels (the intro's load of the menu waits for them), then scene by scene in
    the order a player meets them (the Prologue, chapter 1, its battle, ...) `SCENE-D.HASH.data`
    with the pictures that scene is the first to show, each followed by the tunes the scene before it
    is the first to play (`music/NAME.HASH.ogg`). A scene's load waits for the pictures it names that are
    still downloading; the pictures its code picks at run time (a story's portraits by line, a
    battle's punches and poses) come whole with the first scene that can show them, so they are in
    whenever a scene that shows them is;
  - pictures at a density D of 1.5 pixels per canvas unit (the desktop's) and again at 1 (for
    screens that cannot show more; rendered afresh from the SVG sources): the page fetches one;
- pictures as 256-colour palettes (pngquant) where that keeps them close to the original, and the
  font cut down to the characters the game's own texts use (fontTools, Debian's python3-fonttools).
  Both are cached in ~/.cache/valdorra-web/pack (--cache), by the content they are made from;
- `NAME.gz` beside each file that gzip makes smaller, for a server that sends files compressed
  (tools/web/serve.py does).

Names carry a hash of the content, so a browser never mixes an old pack with new code. Run again with
nothing changed, it rewrites nothing.
"""

import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

# The engine opens the font by these paths (engine/render/text_layout.cpp); the cut-down fonts are
# put there in the virtual file system.
FONTS = {
    "Regular": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",),
    "Bold": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",),
}
# The first screen: the intro scene's pictures (its logo is also the window's icon).
FIRST_PICTURES = ("Img_Intro/",)
MENU_SCENE = "02.Menu"
# Folders the game's code picks pictures from at run time, which no scene file names all of: a
# scene that names one of their pictures, or whose kind the game's code shows them in, brings the
# whole folder (a battle's punches, poses and faces, the tutorial's pages, the ending's caption by
# language; a story's portraits, chosen line by line, which its files name none of).
WHOLE_FOLDERS = ("Img_ActionUI", "Img_Tutorial", "Img_Skill", "Img_End", "Img_Character")
ENEMY_FOLDER = re.compile(r"^\d\d\.Enemy\d+$")
CODE_FOLDERS = {"story": ("Img_Character",), "battle": ("Img_ActionUI", "Img_Tutorial", "Img_Skill"),
                "end": ("Img_End",), "menu": ()}
# Templates the game's code makes while a scene runs (a story log's entries), by scene kind.
CODE_TEMPLATES = {"story": ("Prefab/Panel_LogText",)}
# Each tune with the scene that plays it first (game/state/singleton.cpp's tune rules, in the order of
# play). A scene can start without its tune but not without its pictures, so the pictures lead: a
# tune is streamed after the pictures of the scene that follows its own (the menu's after the
# Prologue's). A tune missing here comes at the end.
TUNE_FIRST_SCENE = {
    "Menu": MENU_SCENE, "Prologue": "00.Prologue", "Mystery": "01.Ch1", "Battle1": "01.Act1",
    "Clear": "01.Act1", "Gameover": "01.Act1", "Story": "02.Ch2", "Story2": "04.Ch4", "Battle2": "04.Act4",
    "Sorrow": "06.Act6", "End": "03.End", "Battle3": "07.Act7", "Battle4": "10.Act11", "Joy": "12.Ch12",
    "Battle5": "12.Act14", "Epilogue": "17.Epilogue",
}
# Pictures as the build makes them (cmake/assets.cmake), and the lighter density for small screens.
BUILT_DENSITY = 1.5
DENSITIES = (1.5, 1.0)
# What a cached picture was made with: a change here makes them all again.
RECIPE = "pngquant --quality=70-95 --speed=3; rsvg-convert --zoom"
# Where the game's texts are written, for the font's character set.
TEXT_SOURCES = ("assets/**/*.json", "assets/**/*.tsv", "game/**/*.cpp", "game/**/*.h", "engine/**/*.cpp")


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()[:10]


def game_characters(source: Path) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    # Punctuation a translation may add later without the font losing it.
    chars |= set("…–—‘’“”・「」『』、。！？（）〜ー　·•→←↑↓★☆♪")
    for pattern in TEXT_SOURCES:
        for f in sorted(source.glob(pattern)):
            chars |= {c for c in f.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F and c.isprintable()}
    return "".join(sorted(chars))


def subset_font(src: str, out: Path, text: str) -> None:
    """The font with only the glyphs of `text` (and what shaping them needs)."""
    tmp = out.with_name(out.name + f".{os.getpid()}.tmp")
    chars = out.with_name(out.name + f".{os.getpid()}.chars")
    chars.write_text(text, encoding="utf-8")
    subprocess.run(
        ["/usr/bin/python3", "-m", "fontTools.subset", src, "--font-number=0", f"--text-file={chars}",
         f"--output-file={tmp}", "--no-hinting", "--name-IDs=*", "--notdef-outline"],
        check=True, stdout=subprocess.DEVNULL)
    tmp.replace(out)
    chars.unlink()


def fonts(source: Path, cache: Path) -> dict:
    """{virtual path: real file} of the cut-down fonts, made again only when the texts changed."""
    text = game_characters(source)
    key = digest(text.encode("utf-8"))
    out = {}
    for weight, (virtual,) in FONTS.items():
        src = virtual
        if not os.path.exists(src):
            if weight == "Bold":
                continue  # the engine falls back to the regular weight
            sys.exit(f"pack.py: the font {src} is missing (Debian package fonts-noto-cjk)")
        target = cache / f"font-{weight}-{key}.otf"
        if target.exists():
            os.utime(target)
        else:
            subset_font(src, target, text)
        out[virtual] = target
    return out


def quantize(src: Path, target: Path) -> None:
    """A palette picture when pngquant keeps it close to the original (and smaller), else a copy."""
    tmp = target.with_name(target.stem + f".{os.getpid()}.tmp.png")
    target.parent.mkdir(parents=True, exist_ok=True)
    r = subprocess.run(["pngquant", "--quality=70-95", "--speed=3", "--strip", "--skip-if-larger", "--force",
                        "--output", str(tmp), "--", str(src)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if r.returncode == 0 and tmp.exists():
        tmp.replace(target)
    else:  # 98: would be larger; 99: would not keep the quality
        tmp.unlink(missing_ok=True)
        shutil.copyfile(src, target)


def render(svg: Path, built: Path, density: float, target: Path) -> None:
    """The picture at `density` pixels per unit: from its SVG source, else scaled from the built one."""
    target.parent.mkdir(parents=True, exist_ok=True)
    raw = target.with_name(target.stem + f".{os.getpid()}.raw.png")
    if svg.exists():
        subprocess.run(["rsvg-convert", f"--zoom={density}", "--format=png", f"--output={raw}", str(svg)], check=True)
    else:
        subprocess.run(["convert", str(built), "-resize", f"{100 * density / BUILT_DENSITY:.4f}%", str(raw)], check=True)
    quantize(raw, target)
    raw.unlink()


def pictures(assets: Path, source: Path, cache: Path, density: float, jobs: int) -> dict:
    """{asset-relative path: file to pack} for every picture at `density`, made when not cached.

    The cache is keyed by the content of what a picture is made from, so every build tree and
    checkout on the machine shares it (a fresh clone in CI makes none of them again)."""
    have_pngquant = shutil.which("pngquant") is not None
    if not have_pngquant:
        sys.exit("pack.py: pngquant is missing (run tools/web/setup.sh)")
    out, todo = {}, []
    for built in sorted(assets.rglob("*.png")):
        rel = built.relative_to(assets).as_posix()
        svg = source / "assets" / (rel[:-4] + ".svg")
        made_from = built.read_bytes() if density == BUILT_DENSITY or not svg.exists() else svg.read_bytes()
        target = cache / f"{digest(made_from + RECIPE.encode())}-{density:g}.png"
        if target.exists():
            os.utime(target)  # still in use
        elif density == BUILT_DENSITY:
            todo.append(lambda built=built, target=target: quantize(built, target))
        else:
            todo.append(lambda svg=svg, built=built, target=target: render(svg, built, density, target))
        out[rel] = target
    if todo:
        print(f"pack.py: making {len(todo)} pictures at {density:g} pixels per unit", flush=True)
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            list(pool.map(lambda job: job(), todo))
    return out


def play_order(scene: str):
    """Where a scene comes in a first play: the Prologue, then each chapter's story and its battle (the
    story after the battle is the same scene), the first ending after chapter 6, the Epilogue last.
    None for a scene the names do not place."""
    m = re.fullmatch(r"\d\d\.(?:Ch(\d+)|Act(\d+)|(Prologue)|(Epilogue)|(End))", scene)
    if not m:
        return None
    story, battle, prologue, epilogue, end = m.groups()
    if story or battle:
        return (int(story or battle), 0 if story else 1)
    return (0, 0) if prologue else (17, 0) if epilogue else (6, 2)


def scene_kind(scene: str) -> str:
    if scene == MENU_SCENE:
        return "menu"
    if re.search(r"\.Act\d+$", scene):
        return "battle"
    return "end" if scene.endswith(".End") else "story"


def scene_pictures(assets: Path, scene: str) -> set:
    """The picture files (asset-relative) a scene's file and its templates name, as the engine's scene
    loader finds them (engine/scene/scene_loader.cpp: "sprite" settings, templates, animators'
    [time, "path"] keys); a sheet's entry ("Img_Main/UIMain#3") names the whole sheet, which the engine
    reads at once. `scene` may also be a template's path ("Prefab/Panel_LogText")."""
    out, read = set(), {}

    def load(path: str):
        if path not in read:
            f = assets / (path + ".json")
            read[path] = json.loads(f.read_text(encoding="utf-8")) if f.exists() else None
        return read[path]

    def add(path: str):
        if "#" in path:
            sheet = assets / path.split("#")[0]
            if sheet.is_dir():
                out.update(p.relative_to(assets).as_posix() for p in sheet.glob("*.png"))
        elif (assets / (path + ".png")).exists():
            out.add(path + ".png")

    def collect(j, depth=0):
        if isinstance(j, dict):
            for k, v in j.items():
                if k == "sprite" and isinstance(v, str):
                    add(v)
                elif k == "template" and isinstance(v, str) and depth < 16:
                    collect(load(v), depth + 1)
                else:
                    collect(v, depth)
        elif isinstance(j, list):
            for e in j:
                collect(e, depth)
            if len(j) == 2 and isinstance(j[0], (int, float)) and isinstance(j[1], str):
                add(j[1])

    collect(load(scene if "/" in scene else "Scenes/" + scene))
    return out


def folder_of(rel: str) -> str:
    return rel.split("/")[0]


def plan_stream(assets: Path, pictures: list) -> list:
    """[(scene, [picture files])]: the menu's, then each scene's in the order of play, with what it is
    the first to show (maybe nothing); pictures no scene shows come last, under the name "rest". A scene's load waits
    only for the pictures its files name, so whatever its code picks at run time must come in the same
    pack as one of those, or before: checked here."""
    first = {p for p in pictures if p.startswith(FIRST_PICTURES)}
    scenes = sorted((p.stem for p in (assets / "Scenes").glob("*.json")), key=lambda n: (play_order(n) or (99, 0), n))
    order = [MENU_SCENE] + [n for n in scenes if play_order(n)]
    unplaced = [n for n in scenes if n not in order and n != "01.Intro"]
    if unplaced:
        print(f"pack.py: scenes the play order does not place, streamed last: {' '.join(unplaced)}", flush=True)
    order += unplaced
    by_folder = {}
    for p in pictures:
        by_folder.setdefault(folder_of(p), set()).add(p)

    def code_loaded(scene, named):
        kind = scene_kind(scene)
        folders = set(CODE_FOLDERS[kind])
        folders |= {folder_of(p) for p in named if folder_of(p) in WHOLE_FOLDERS or ENEMY_FOLDER.match(folder_of(p))}
        made = set().union(*(scene_pictures(assets, t) for t in CODE_TEMPLATES.get(kind, ())))
        return (made | set().union(*(by_folder.get(f, set()) for f in folders))) - named

    pack_of = {p: -1 for p in first}
    packs, needs = [], []
    for scene in order:
        named = scene_pictures(assets, scene)
        code = code_loaded(scene, named)
        new = sorted(named - pack_of.keys())
        packs.append((scene, new))
        for p in new:
            pack_of[p] = len(packs) - 1
        # The run-time pictures go with the latest picture the scene names: it waits for that one.
        latest = max((pack_of[p] for p in named), default=None)
        late = sorted(code - pack_of.keys())
        if late:
            if latest is None:
                sys.exit(f"pack.py: {scene} names no picture, so nothing would wait for {late[0]} and others")
            packs[latest][1].extend(late)
            for p in late:
                pack_of[p] = latest
        needs.append((scene, named, code, latest))
    for scene, named, code, latest in needs:
        behind = sorted(p for p in code if pack_of[p] > (latest if latest is not None else -1))
        if behind:
            sys.exit(f"pack.py: {scene} shows {behind[0]} (picked at run time) from a pack that comes after every "
                     f"picture it names; its load would not wait for it")
    rest = sorted(set(pictures) - pack_of.keys())
    if rest:
        packs.append(("rest", rest))
    return packs


def write_if_changed(path: Path, data: bytes) -> None:
    if path.exists() and path.read_bytes() == data:
        return
    path.write_bytes(data)


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("assets", type=Path)
    ap.add_argument("out", type=Path)
    ap.add_argument("--source", type=Path, required=True, help="the repository (for the game's texts)")
    ap.add_argument("--jobs", type=int, default=8)
    default_cache = Path(os.environ.get("VALDORRA_WEB_CACHE", Path.home() / ".cache/valdorra-web")) / "pack"
    ap.add_argument("--cache", type=Path, default=default_cache, help=f"made pictures and fonts (default {default_cache})")
    args = ap.parse_args()
    assets, out = args.assets.resolve(), args.out.resolve()
    if not (assets / "Scenes").is_dir():
        sys.exit(f"pack.py: {assets} holds no built assets")
    cache = args.cache.resolve()
    cache.mkdir(parents=True, exist_ok=True)

    source = args.source.resolve()
    made = {d: pictures(assets, source, cache, d, args.jobs) for d in DENSITIES}
    first, intro, tunes = [], [], {}
    for f in sorted(p for p in assets.rglob("*") if p.is_file()):
        rel = f.relative_to(assets).as_posix()
        if rel.endswith(".png"):
            if rel.startswith(FIRST_PICTURES):
                intro.append(rel)
        elif rel.startswith("Music/"):
            tunes[f.stem] = f
        else:
            first.append(("/assets/" + rel, f))
    for virtual, real in fonts(source, cache).items():
        first.append((virtual, real))
    stream = plan_stream(assets, sorted(made[BUILT_DENSITY]))

    listing = {"densities": list(DENSITIES), "first": [], "stream": []}
    keep = {"packs.js"}

    def pack(name, density, files):
        blob, entries = bytearray(), []
        for virtual, real in files:
            data = real.read_bytes()
            entries.append({"path": virtual, "start": len(blob), "end": len(blob) + len(data)})
            blob += data
        url = f"{name}.{digest(bytes(blob))}.data"
        write_if_changed(out / url, bytes(blob))
        keep.add(url)
        return {"url": url, "density": density, "size": len(blob), "files": entries}

    def pictures_of(d, rels):
        return [("/assets/" + rel, made[d][rel]) for rel in rels]

    music = out / "music"
    music.mkdir(parents=True, exist_ok=True)

    def tune(name):
        data = tunes[name].read_bytes()
        url = f"music/{name}.{digest(data)}.ogg"
        write_if_changed(out / url, data)
        keep.add(url)
        return {"url": url, "tune": f"/assets/Music/{name}.ogg", "size": len(data)}

    listing["first"].append(pack("first", None, first))
    listing["first"] += [pack(f"intro-{d:g}", d, pictures_of(d, intro)) for d in DENSITIES]
    streamed_tunes = set()
    for i, (scene, rels) in enumerate(stream):
        if rels:
            listing["stream"] += [pack(f"{scene}-{d:g}", d, pictures_of(d, rels)) for d in DENSITIES]
        before = stream[i - 1][0] if i > 0 else None
        for name in sorted(t for t, at in TUNE_FIRST_SCENE.items() if at == before and t in tunes):
            listing["stream"].append(tune(name))
            streamed_tunes.add(name)
    listing["stream"] += [tune(name) for name in sorted(tunes) if name not in streamed_tunes]

    js = "// Made by tools/web/pack.py: the files of the page's packs (tools/web/pre.js loads them).\n"
    js += "var valdorraPackList = " + json.dumps(listing, separators=(",", ":")) + ";\n"
    write_if_changed(out / "packs.js", js.encode("utf-8"))
    # Packs and tunes of earlier builds.
    for old in list(out.glob("*.data")) + list(music.glob("*.ogg")):
        if old.relative_to(out).as_posix() not in keep:
            old.unlink()
    # Compressed copies for a server that sends them (the code's own are made when it is linked).
    for name in sorted(keep):
        compress(out / name)
    for old in list(out.glob("*.data.gz")) + list(music.glob("*.gz")):
        if old.relative_to(out).as_posix()[:-3] not in keep:
            old.unlink()
    # Cached pictures no build has used for a month.
    month_ago = time.time() - 30 * 86400
    for old in list(cache.glob("*.png")) + list(cache.glob("font-*.otf")):
        if old.stat().st_mtime < month_ago:
            old.unlink()
    for p in listing["first"]:
        print(f"pack.py: {p['url']} {p['size'] / 1e6:.2f} MB, before the game starts")
    for d in DENSITIES:
        picked = [p for p in listing["stream"] if p.get("density") == d]
        print(f"pack.py: pictures at {d:g} streamed in {len(picked)} packs: menu {picked[0]['size'] / 1e6:.2f} MB, "
              f"the rest {sum(p['size'] for p in picked[1:]) / 1e6:.2f} MB")
    tunes_mb = sum(t["size"] for t in listing["stream"] if "tune" in t) / 1e6
    print(f"pack.py: {len(tunes)} tunes streamed between them, {tunes_mb:.1f} MB")


def compress(path: Path) -> None:
    """PATH.gz when gzip saves a tenth or more (pictures and tunes are compressed already)."""
    gz = path.with_name(path.name + ".gz")
    if not path.exists():
        return
    if gz.exists() and gz.stat().st_mtime >= path.stat().st_mtime:
        return
    data = gzip.compress(path.read_bytes(), compresslevel=9, mtime=0)
    if len(data) < 0.9 * path.stat().st_size:
        gz.write_bytes(data)
    else:
        gz.unlink(missing_ok=True)


if __name__ == "__main__":
    main()
