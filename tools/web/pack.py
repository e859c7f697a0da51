#!/usr/bin/python3
"""Packs the built assets for the web page.

    tools/web/pack.py ASSETS OUT --source REPO [--jobs N]

ASSETS is the build's asset folder (the same files the desktop game loads); OUT the page's folder.
What it makes there:

- packs: `first.HASH.data` (what the intro needs: scenes, templates, texts, effects, the intro's
  pictures and the font) and `pictures.HASH.data` (every other picture and the menu's tune), each a
  plain concatenation of files; `packs.js` lists every file of each with its place in the virtual
  file system and its byte range (tools/web/pre.js reads it);
- `music/NAME.HASH.ogg`: the other tunes, which the page fetches one by one after the start;
- pictures as 256-colour palettes (pngquant) where that keeps them close to the original, and the
  font cut down to the characters the game's own texts use (fontTools, Debian's python3-fonttools).
  Both are kept in OUT/.pack-cache and redone only for changed inputs.

Names carry a hash of the content, so a browser never mixes an old pack with new code. Run again with
nothing changed, it rewrites nothing.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

# The engine opens the font by these paths (engine/render/text_layout.cpp); the cut-down fonts are
# put there in the virtual file system.
FONTS = {
    "Regular": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",),
    "Bold": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",),
}
# The first screen: the intro scene's pictures (its logo is also the window's icon).
FIRST_PICTURES = ("Img_Intro/",)
# The intro's and the menu's tune comes with the pictures; the others follow in the order a player
# meets them, then the rest.
TUNES_WITH_PICTURES = ("Music/Menu.ogg",)
TUNE_ORDER = ("Prologue", "Story", "Battle1", "Mystery", "Joy", "Clear", "Gameover", "Story2", "Sorrow")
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
    tmp = out.with_suffix(".tmp")
    chars = out.with_suffix(".chars")
    chars.write_text(text, encoding="utf-8")
    subprocess.run(
        ["/usr/bin/python3", "-m", "fontTools.subset", src, "--font-number=0", f"--text-file={chars}",
         f"--output-file={tmp}", "--no-hinting", "--name-IDs=*", "--notdef-outline"],
        check=True, stdout=subprocess.DEVNULL)
    tmp.replace(out)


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
        if not target.exists():
            for old in cache.glob(f"font-{weight}-*"):
                old.unlink()
            subset_font(src, target, text)
        out[virtual] = target
    return out


def quantize(src: Path, target: Path) -> None:
    """A palette picture when pngquant keeps it close to the original (and smaller), else a copy."""
    tmp = target.with_suffix(".tmp.png")
    target.parent.mkdir(parents=True, exist_ok=True)
    r = subprocess.run(["pngquant", "--quality=70-95", "--speed=3", "--strip", "--skip-if-larger", "--force",
                        "--output", str(tmp), "--", str(src)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if r.returncode == 0 and tmp.exists():
        tmp.replace(target)
    else:  # 98: would be larger; 99: would not keep the quality
        tmp.unlink(missing_ok=True)
        shutil.copyfile(src, target)


def pictures(assets: Path, cache: Path, jobs: int) -> dict:
    """{asset-relative path: file to pack} for every picture, quantized when out of date."""
    have_pngquant = shutil.which("pngquant") is not None
    if not have_pngquant:
        print("pack.py: pngquant is missing (run tools/web/setup.sh); pictures go in unchanged", file=sys.stderr)
    out, todo = {}, []
    for src in sorted(assets.rglob("*.png")):
        rel = src.relative_to(assets).as_posix()
        if not have_pngquant:
            out[rel] = src
            continue
        target = cache / "pictures" / rel
        if not target.exists() or target.stat().st_mtime < src.stat().st_mtime:
            todo.append((src, target))
        out[rel] = target
    if todo:
        print(f"pack.py: quantizing {len(todo)} pictures", flush=True)
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            list(pool.map(lambda job: quantize(*job), todo))
    return out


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
    args = ap.parse_args()
    assets, out = args.assets.resolve(), args.out.resolve()
    if not (assets / "Scenes").is_dir():
        sys.exit(f"pack.py: {assets} holds no built assets")
    cache = out / ".pack-cache"
    cache.mkdir(parents=True, exist_ok=True)

    packed_pictures = pictures(assets, cache, args.jobs)
    first, later, streamed = [], [], []
    for f in sorted(p for p in assets.rglob("*") if p.is_file()):
        rel = f.relative_to(assets).as_posix()
        virtual = "/assets/" + rel
        if rel.endswith(".png"):
            (first if rel.startswith(FIRST_PICTURES) else later).append((virtual, packed_pictures[rel]))
        elif rel.startswith("Music/"):
            (later if rel in TUNES_WITH_PICTURES else streamed).append((virtual, f))
        else:
            first.append((virtual, f))
    for virtual, real in fonts(args.source.resolve(), cache).items():
        first.append((virtual, real))

    def order(item):
        name = Path(item[0]).stem
        return (TUNE_ORDER.index(name) if name in TUNE_ORDER else len(TUNE_ORDER), name)

    streamed.sort(key=order)

    listing = {"packs": [], "streamed": []}
    keep = {"packs.js"}
    for name, files in (("first", first), ("pictures", later)):
        blob, entries = bytearray(), []
        for virtual, real in files:
            data = real.read_bytes()
            entries.append({"path": virtual, "start": len(blob), "end": len(blob) + len(data)})
            blob += data
        url = f"{name}.{digest(bytes(blob))}.data"
        write_if_changed(out / url, bytes(blob))
        keep.add(url)
        listing["packs"].append({"url": url, "size": len(blob), "files": entries})
    music = out / "music"
    music.mkdir(exist_ok=True)
    for virtual, real in streamed:
        data = real.read_bytes()
        url = f"music/{real.stem}.{digest(data)}.ogg"
        write_if_changed(out / url, data)
        keep.add(url)
        listing["streamed"].append({"url": url, "path": virtual, "size": len(data)})

    js = "// Made by tools/web/pack.py: the files of the page's packs (tools/web/pre.js loads them).\n"
    js += "var valdorraPackList = " + json.dumps(listing, separators=(",", ":")) + ";\n"
    write_if_changed(out / "packs.js", js.encode("utf-8"))
    # Packs and tunes of earlier builds.
    for old in list(out.glob("*.data")) + list(music.glob("*.ogg")):
        if old.relative_to(out).as_posix() not in keep:
            old.unlink()
    sizes = ", ".join(f"{p['url']} {p['size'] / 1e6:.1f} MB" for p in listing["packs"])
    tunes = sum(s["size"] for s in listing["streamed"]) / 1e6
    print(f"pack.py: {sizes}, {len(listing['streamed'])} tunes {tunes:.1f} MB")


if __name__ == "__main__":
    main()
