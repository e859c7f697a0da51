#!/usr/bin/python3
"""Packs the built assets for the web page.

    tools/web/pack.py ASSETS OUT --source REPO [--jobs N]

ASSETS is the build's asset folder (the same files the desktop game loads); OUT the page's folder.
What it makes there:

- packs, each a plain concatenation of files, listed in `packs.js` with every file's place in the
  virtual file system and its byte range (tools/web/pre.js reads it):
  - `first.HASH.data`: what the intro needs besides its pictures: scenes, templates, texts,
    effects and the font;
  - `intro-D.HASH.data`: the intro's pictures, and `pictures-D.HASH.data`: every other picture, at a
    density D of 1.5 pixels per canvas unit (the desktop's) and again at 1 (for screens that cannot
    show more; rendered afresh from the SVG sources) — the page fetches one density;
  - `tunes.HASH.data`: the menu's tune, which the menu needs as it opens;
- `music/NAME.HASH.ogg`: the other tunes, which the page fetches one by one after the start;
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
# The intro's and the menu's tune comes with the pictures; the others follow in the order a player
# meets them, then the rest.
TUNES_WITH_PICTURES = ("Music/Menu.ogg",)
TUNE_ORDER = ("Prologue", "Story", "Battle1", "Mystery", "Joy", "Clear", "Gameover", "Story2", "Sorrow")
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
    # Each pack: (name, density or None for every screen, stage, files).
    first, tunes, streamed = [], [], []
    intro = {d: [] for d in DENSITIES}
    later = {d: [] for d in DENSITIES}
    made = {d: pictures(assets, source, cache, d, args.jobs) for d in DENSITIES}
    for f in sorted(p for p in assets.rglob("*") if p.is_file()):
        rel = f.relative_to(assets).as_posix()
        virtual = "/assets/" + rel
        if rel.endswith(".png"):
            for d in DENSITIES:
                (intro if rel.startswith(FIRST_PICTURES) else later)[d].append((virtual, made[d][rel]))
        elif rel.startswith("Music/"):
            (tunes if rel in TUNES_WITH_PICTURES else streamed).append((virtual, f))
        else:
            first.append((virtual, f))
    for virtual, real in fonts(source, cache).items():
        first.append((virtual, real))
    packs = [("first", None, "first", first)]
    packs += [(f"intro-{d:g}", d, "first", intro[d]) for d in DENSITIES]
    packs += [(f"pictures-{d:g}", d, "later", later[d]) for d in DENSITIES]
    packs += [("tunes", None, "later", tunes)]

    def order(item):
        name = Path(item[0]).stem
        return (TUNE_ORDER.index(name) if name in TUNE_ORDER else len(TUNE_ORDER), name)

    streamed.sort(key=order)

    listing = {"densities": list(DENSITIES), "packs": [], "streamed": []}
    keep = {"packs.js"}
    for name, density, stage, files in packs:
        blob, entries = bytearray(), []
        for virtual, real in files:
            data = real.read_bytes()
            entries.append({"path": virtual, "start": len(blob), "end": len(blob) + len(data)})
            blob += data
        url = f"{name}.{digest(bytes(blob))}.data"
        write_if_changed(out / url, bytes(blob))
        keep.add(url)
        listing["packs"].append({"url": url, "density": density, "stage": stage, "size": len(blob), "files": entries})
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
    for p in listing["packs"]:
        print(f"pack.py: {p['url']} {p['size'] / 1e6:.2f} MB")
    tunes_mb = sum(t["size"] for t in listing["streamed"]) / 1e6
    print(f"pack.py: {len(listing['streamed'])} tunes streamed, {tunes_mb:.1f} MB")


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
