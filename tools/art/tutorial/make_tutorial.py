#!/usr/bin/env python3
"""Writes the tutorial picture of page 7, assets/Img_Tutorial/7.svg, from the battle screen's own pictures.

    python3 tools/art/tutorial/make_tutorial.py            # (re)write it
    python3 tools/art/tutorial/make_tutorial.py --check    # exit 1 if the file differs from the generator

Page 7 says that the opponent can strike back after a counter, that the guard stops it and that a
counter after it goes on counting the counter combo. The picture follows the look of the other tutorial
pages (docs/assets/battle-ui.md): the battle screen dimmed inside dark-and-gold frames, what the page
explains at full light with a dashed gold ring, the training dummy standing in for the opponent. The
pictures of the battle screen are embedded from assets/Img_ActionUI as they are (a change there shows
here after a rerun, and --check reports it); the dummy's poses come from tools/art/tutorial/parts/.

The picture is 620 x 920 and centred on the tutorial window, so its y is the window's y turned over
(window y = 460 - picture y). Page 7's one text block is centred at window y 325; its ink spans 364 to 283
in the longest language at every screen scale, so the frames leave 374 to 273 open.
"""
import argparse
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ASSETS = HERE.parents[2] / "assets"
UI = ASSETS / "Img_ActionUI"
PARTS = HERE / "parts"
OUT = "Img_Tutorial/7.svg"
MAX_BYTES = 200 * 1024

W, H = 620, 920
OUTLINE = "#2b1d2e"
GOLD = "#f2c14e"
GLOW = "#ffe27a"
DIM = "#12162c"

# The two panels, (top, bottom) of the frame line in picture y: a strip above the text and the battle
# scene below it, down to the buttons' top. The frame's stroke reaches 6 beyond the line.
STRIP = (14, 80)
SCENE = (193, 868)
LEFT, RIGHT = 12, 608
RADIUS = 28
# The scene's three beats stand in columns; the buttons have the band under them.
COLUMNS = [(14, 211), (211, 409), (409, 606)]
BUTTON_BAND = 708


def f(v):
    """A number as short as it reads."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def rounded(x0, y0, x1, y1, r):
    return (f"M{f(x0 + r)},{f(y0)} H{f(x1 - r)} A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y0 + r)} V{f(y1 - r)} "
            f"A{f(r)},{f(r)} 0 0 1 {f(x1 - r)},{f(y1)} H{f(x0 + r)} A{f(r)},{f(r)} 0 0 1 {f(x0)},{f(y1 - r)} "
            f"V{f(y0 + r)} A{f(r)},{f(r)} 0 0 1 {f(x0 + r)},{f(y0)} Z")


class Embedder:
    """Nests other SVG files in the picture, each with its ids made unique."""

    def __init__(self):
        self.n = 0

    def __call__(self, path, cx, cy, scale, flip=False):
        """The picture at `path` with its centre at (cx, cy), scaled; `flip` mirrors it left to right."""
        text = path.read_text(encoding="utf-8")
        m = re.match(r'\s*<svg[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"[^>]*>', text)
        if not m:
            raise SystemExit(f"make_tutorial: {path} does not start with an <svg> of a width and height")
        w, h = float(m.group(1)), float(m.group(2))
        body = text[m.end():]
        body = body[:body.rindex("</svg>")]
        body = re.sub(r"<!--.*?-->", "", body, flags=re.S).strip("\n")
        self.n += 1
        p = f"e{self.n}_"
        body = re.sub(r'\bid="([^"]+)"', lambda k: f'id="{p}{k.group(1)}"', body)
        body = re.sub(r"url\(#([^)]+)\)", lambda k: f"url(#{p}{k.group(1)})", body)
        body = re.sub(r'href="#([^"]+)"', lambda k: f'href="#{p}{k.group(1)}"', body)
        sx = -scale if flip else scale
        x0 = cx + (w * scale / 2 if flip else -w * scale / 2)
        y0 = cy - h * scale / 2
        return (f'<g transform="translate({f(x0)},{f(y0)}) scale({f(sx)},{f(scale)})">'
                f'<svg width="{f(w)}" height="{f(h)}" viewBox="0 0 {f(w)} {f(h)}">\n{body}\n</svg></g>')


def ring(x0, y0, x1, y1, r):
    """The dashed gold ring round what a page explains."""
    d = rounded(x0, y0, x1, y1, r)
    return (f'<path d="{d}" fill="none" stroke="{GLOW}" stroke-width="22" opacity="0.35"/>\n'
            f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="11"/>\n'
            f'<path d="{d}" fill="none" stroke="{GOLD}" stroke-width="5" stroke-dasharray="18 10" '
            f'stroke-linecap="round"/>')


def arrow(cx, cy, s=1.0):
    """The gold arrow of the tutorial's rows, pointing right."""
    pts = [(-24.4, -8.3), (1.6, -8.3), (1.6, -20.3), (24.5, 0), (1.6, 20.3), (1.6, 8.3), (-24.4, 8.3)]
    d = "M" + " L".join(f"{f(cx + x * s)},{f(cy + y * s)}" for x, y in pts) + " Z"
    return f'<path d="{d}" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="{f(4 * s)}" stroke-linejoin="round"/>'


def divider(x0, y0, x1, y1):
    d = f"M{f(x0)},{f(y0)} L{f(x1)},{f(y1)}"
    return f'<path d="{d}" stroke="{OUTLINE}" stroke-width="8"/><path d="{d}" stroke="{GOLD}" stroke-width="3"/>'


def frame(y0, y1):
    outer = rounded(LEFT, y0, RIGHT, y1, RADIUS)
    inner = rounded(LEFT + 8, y0 + 8, RIGHT - 8, y1 - 8, RADIUS - 6)
    return (f'<path d="{outer}" fill="none" stroke="{OUTLINE}" stroke-width="12"/>'
            f'<path d="{outer}" fill="none" stroke="{GOLD}" stroke-width="5"/>'
            f'<path d="{inner}" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')


def picture():
    put = Embedder()
    mid = [(a + b) / 2 for a, b in COLUMNS]
    clip = " ".join(rounded(LEFT + 2, y0 + 2, RIGHT - 2, y1 - 2, RADIUS - 2) for y0, y1 in (STRIP, SCENE))
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
           "<!-- Tutorial picture 7 (written by tools/art/tutorial/make_tutorial.py): the counter combo counting "
           "1, 2, 3 in the strip; below, your counter blocked by the dummy, the dummy striking back into your "
           "guard, your counter landing again; the up and right buttons ringed. The page text stands between "
           "the two frames. -->",
           f'<defs><clipPath id="pA"><path d="{clip}"/></clipPath></defs>',
           '<g clip-path="url(#pA)">',
           # the arena, as on the other pages: the strip shows the dark rafters above the crowd
           put(UI / "Background.svg", 310, 510, 0.86)]
    # the buttons under the beats; the left one stays dim, it plays no part here
    out.append(put(UI / "BtnLeft.svg", 120, 788, 0.56))
    out.append(f'<rect width="{W}" height="{H}" fill="{DIM}" opacity="0.45"/>')
    out.append(divider(COLUMNS[0][1], SCENE[0], COLUMNS[0][1], BUTTON_BAND))
    out.append(divider(COLUMNS[1][1], SCENE[0], COLUMNS[1][1], BUTTON_BAND))
    out.append(divider(LEFT, BUTTON_BAND, RIGHT, BUTTON_BAND))

    # --- the strip: the counter combo as the battle shows it, counting up with each exchange
    sy = (STRIP[0] + STRIP[1]) / 2
    # a dark plate under the readout, as the battle's counters stand out from the arena
    out.append(f'<path d="{rounded(86, STRIP[0] + 15, 544, STRIP[1] - 15, 18)}" fill="{DIM}" opacity="0.85"/>')
    out.append(put(UI / "UIAction" / "01.counterLabel.svg", 178, sy + 2, 0.62))
    for k, x in enumerate((352, 432, 512)):
        out.append(put(UI / "UIAction" / f"2{k + 2}.comboC_{k + 1}.svg", x, sy, 0.4))
        if k < 2:
            out.append(arrow(x + 40, sy, 0.55))
    out.append(ring(86, STRIP[0] + 15, 544, STRIP[1] - 15, 18))

    # --- beat 1: your counter meets the dummy's guard
    x = mid[0]
    out.append(put(PARTS / "dummy_strike.svg", x + 4, 428, 0.34))
    out.append(put(UI / "CounterPrompt.svg", x, 250, 0.36))
    out.append(put(UI / "0.UP1.svg", x - 4, 600, 0.42))
    out.append(put(UI / "SparkGuard.svg", x - 2, 522, 0.62))

    # --- beat 2: the dummy strikes back from its right, your right guard stops it
    x = mid[1]
    out.append(put(PARTS / "dummy_readyR.svg", x - 6, 400, 0.34))
    out.append(put(UI / "GuardR.svg", x + 8, 604, 0.42))
    out.append(put(UI / "SparkGuard.svg", x + 44, 548, 0.7))
    out.append(ring(x - 80, 528, x + 88, 684, 30))

    # --- beat 3: the counter window opens again and the counter lands
    x = mid[2]
    out.append(put(PARTS / "dummy_hit.svg", x + 6, 428, 0.34))
    out.append(put(UI / "CounterPrompt.svg", x, 250, 0.36))
    out.append(put(UI / "HitU_1.svg", x + 2, 500, 0.42))
    out.append(put(UI / "1.UP2.svg", x - 2, 604, 0.42))
    out.append(ring(x - 88, 206, x + 88, 294, 30))

    # the beats follow each other
    for bx in (COLUMNS[0][1], COLUMNS[1][1]):
        out.append(arrow(bx, 470, 0.9))

    # --- the buttons: the right one guards beat 2, the up button counters in beats 1 and 3
    out.append(put(UI / "UIAction" / "72.upButton.svg", 310, 788, 0.54))
    out.append(put(UI / "BtnRight.svg", 500, 788, 0.56))
    out.append(ring(247, 725, 373, 851, 63))
    out.append(ring(430, 734, 570, 842, 32))
    out.append("</g>")
    out.append(frame(*STRIP))
    out.append(frame(*SCENE))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the file on disk, write nothing")
    ap.add_argument("--out", type=pathlib.Path, default=ASSETS, help="assets folder (default: the project's)")
    args = ap.parse_args(argv)
    svg = picture()
    path = args.out / OUT
    if len(svg.encode("utf-8")) >= MAX_BYTES:
        print(f"make_tutorial: {OUT} is {len(svg.encode('utf-8'))} bytes, not under {MAX_BYTES}", file=sys.stderr)
        return 1
    if args.check:
        if not path.exists() or path.read_text(encoding="utf-8") != svg:
            print(f"make_tutorial: {OUT} is missing or differs from the generator", file=sys.stderr)
            return 1
        return 0
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(svg, encoding="utf-8")
    print(f"make_tutorial: wrote {OUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
