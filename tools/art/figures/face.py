"""The shared head: face, eyes, brows, mouth and the expression set used by every battle figure.

The head is drawn in the figure's own frame (600 x 700): centre of the face at (300, 176), chin at
y 268. Every pose draws it at this place and size; a hit pose only tilts it about the neck, so the
figure never jumps when the pose changes.
"""
from svg import OUTLINE, f, smooth, poly, ellipse_path, pts_mirror, lerp

HEAD_C = (300, 176)
NECK = (300, 262)          # pivot of head tilts
MOUTH_DARK = "#6b2333"
TONGUE = "#e86a7c"
TEETH = "#ffffff"
WHITE = "#ffffff"
BLUSH = "#ff7f8e"

FACE = [(300, 84), (350, 91), (377, 128), (381, 176), (374, 212), (354, 242), (327, 262), (300, 269),
        (273, 262), (246, 242), (226, 212), (219, 176), (223, 128), (250, 91)]


def face_path():
    return smooth(FACE)


def sharp(ps):
    """Path through points; a point written (x, y, 0) is a hard corner, (x, y) a smooth one."""
    n = len(ps)
    pts = [(p[0], p[1]) for p in ps]
    k = [p[2] if len(p) > 2 else 1.0 for p in ps]
    out = [f"M{f(pts[0][0])} {f(pts[0][1])}"]
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        t1, t2 = k[i], k[(i + 1) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * t1, p1[1] + (p2[1] - p0[1]) / 6 * t1)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * t2, p2[1] - (p3[1] - p1[1]) / 6 * t2)
        out.append(f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    return " ".join(out) + "Z"


def open_path(ps, t=1.0):
    return smooth(ps, closed=False, t=t)


# ---------------------------------------------------------------- eyes

# Sclera outlines of the viewer-left eye; the right eye is the mirror image.
EYE_SHAPES = {
    "open":   [(285, 195), (279, 177), (262, 170), (245, 174), (238, 188), (244, 204), (262, 212), (280, 207)],
    "fierce": [(285, 192), (279, 183), (263, 177), (246, 173), (238, 185), (244, 203), (262, 210), (280, 205)],
    "narrow": [(285, 194), (278, 186), (262, 182), (246, 181), (239, 190), (245, 202), (262, 207), (280, 204)],
    "wide":   [(286, 194), (280, 174), (262, 166), (244, 172), (237, 188), (243, 206), (262, 214), (281, 208)],
    "sad":    [(285, 190), (279, 176), (262, 173), (246, 178), (239, 190), (245, 204), (262, 211), (280, 206)],
}


def _eye(cv, ch, kind, side, look=(0, 0)):
    shape = EYE_SHAPES[kind]
    if side == "R":
        shape = pts_mirror(shape)
    d = smooth(shape)
    cx = 263 if side == "L" else 337
    cx += look[0]
    cy = 193 + look[1]
    glow = ch.get("eye_glow")
    cv.fill(d, glow if glow else WHITE)

    def inner():
        if glow:
            cv.fill(ellipse_path(cx, cy, 15, 18), ch["iris"])
            cv.fill(ellipse_path(cx, cy + 2, 8, 10), glow)
            cv.fill(ellipse_path(cx, cy - 4, 5, 4), WHITE, opacity=0.9)
            return
        rx, ry = (10, 13) if kind == "wide" else (14, 18)
        cv.fill(ellipse_path(cx, cy, rx, ry), ch["iris"])
        cv.fill(ellipse_path(cx, cy - ry * 0.55, rx * 1.1, ry * 0.6), ch["iris_sh"])
        cv.fill(ellipse_path(cx, cy + 2, rx * 0.45, ry * 0.5), ch.get("pupil", OUTLINE))
        cv.fill(ellipse_path(cx - 5, cy - 6, 5, 5.5), WHITE)
        cv.fill(ellipse_path(cx + 5, cy + 8, 2.4, 2.4), WHITE)
    cv.inside(d, inner)
    # Upper lash line: heavy, with a flick at the outer corner.
    if side == "L":
        lash = [shape[0], shape[1], shape[2], shape[3], shape[4], (shape[4][0] - 7, shape[4][1] - 7)]
    else:
        lash = [shape[0], shape[1], shape[2], shape[3], shape[4], (shape[4][0] + 7, shape[4][1] - 7)]
    cv.stroke(open_path(lash), OUTLINE, 7)
    low = [shape[5], shape[6], shape[7]]
    cv.stroke(open_path(low), OUTLINE, 3)


def _closed_eye(cv, kind, side):
    """Eyes shut: '><' squeezed in pain, an arc when calm or laughing."""
    if kind == "pain":
        ps = [(243, 179), (280, 193), (243, 207)]
    elif kind == "laugh":
        ps = [(241, 198), (262, 181), (283, 198)]
    else:  # "shut" - a soft downward arc, used for quiet sadness
        ps = [(241, 190), (262, 202), (283, 190)]
    if side == "R":
        ps = pts_mirror(ps)
    cv.stroke(open_path(ps, t=0.6) if kind != "pain" else poly(ps, closed=False), OUTLINE, 7)


def eyes(cv, ch, kind, look=(0, 0)):
    for side in ("L", "R"):
        if kind in ("pain", "laugh", "shut"):
            _closed_eye(cv, kind, side)
        elif kind == "wink" and side == "R":
            _closed_eye(cv, "laugh", side)
        else:
            _eye(cv, ch, "open" if kind == "wink" else kind, side, look)


# ---------------------------------------------------------------- brows

BROWS = {
    "calm":      [(241, 160), (262, 152), (284, 158)],
    "angry":     [(238, 148), (262, 154), (286, 168)],
    "determined": [(239, 153), (262, 153), (285, 162)],
    "worried":   [(240, 162), (262, 156), (285, 146)],
    "surprised": [(241, 150), (262, 140), (284, 146)],
    "pain":      [(239, 160), (262, 150), (286, 160)],
}


def brows(cv, ch, kind):
    ps = BROWS[kind]
    for side in ("L", "R"):
        q = ps if side == "L" else pts_mirror(ps)
        cv.stroke(open_path(q), ch.get("brow", OUTLINE), 9)


# ---------------------------------------------------------------- mouths

def mouth(cv, ch, kind):
    skin_sh = ch["skin_sh"]
    if kind == "smile":
        cv.stroke(open_path([(284, 238), (300, 246), (316, 238)]), OUTLINE, 5)
    elif kind == "smirk":
        cv.stroke(open_path([(284, 243), (303, 246), (319, 234)]), OUTLINE, 5)
    elif kind == "flat":
        cv.stroke(poly([(287, 244), (313, 243)], closed=False), OUTLINE, 5)
    elif kind == "sad":
        cv.stroke(open_path([(285, 248), (300, 241), (315, 248)]), OUTLINE, 5)
    elif kind == "o":
        d = smooth([(300, 236), (309, 246), (300, 257), (291, 246)])
        cv.fill(d, MOUTH_DARK, stroke=OUTLINE, sw=4)
    elif kind in ("shout", "yell", "roar"):
        w, h = {"shout": (20, 26), "yell": (26, 34), "roar": (30, 40)}[kind]
        outer = [(300 - w, 234), (300 + w, 234), (300 + w * 0.8, 234 + h * 0.6), (300, 234 + h),
                 (300 - w * 0.8, 234 + h * 0.6)]
        d = smooth(outer, t=0.7)
        cv.fill(d, MOUTH_DARK)

        def inner():
            cv.fill(ellipse_path(300, 234 + h, w * 0.7, h * 0.45), TONGUE)
            cv.fill(poly([(300 - w - 4, 228), (300 + w + 4, 228), (300 + w, 240), (300 - w, 240)]), TEETH)
        cv.inside(d, inner)
        cv.outline(d, 4)
    elif kind == "grin":
        outer = [(274, 233), (300, 235), (326, 233), (318, 252), (300, 260), (282, 252)]
        d = smooth(outer, t=0.6)
        cv.fill(d, MOUTH_DARK)

        def inner():
            cv.fill(poly([(268, 226), (332, 226), (332, 244), (268, 244)]), TEETH)
            cv.fill(ellipse_path(300, 262, 16, 8), TONGUE)
        cv.inside(d, inner)
        cv.outline(d, 4)
        cv.stroke(poly([(300, 235), (300, 243)], closed=False), "#d9d0d6", 2)
    elif kind == "biggrin":
        # the laughing woman's trademark: a grin from cheek to cheek
        outer = [(262, 226), (300, 232), (338, 226), (330, 250), (300, 262), (270, 250)]
        d = smooth(outer, t=0.55)
        cv.fill(d, MOUTH_DARK)

        def inner():
            cv.fill(poly([(256, 220), (344, 220), (344, 240), (256, 240)]), TEETH)
            cv.fill(poly([(256, 252), (344, 252), (344, 270), (256, 270)]), TEETH)
        cv.inside(d, inner)
        cv.outline(d, 4)
        for x in (280, 300, 320):
            cv.stroke(poly([(x, 231), (x, 238)], closed=False), "#d9d0d6", 2)
        cv.stroke(open_path([(258, 222), (262, 226), (258, 232)]), OUTLINE, 3.5)
        cv.stroke(open_path([(342, 222), (338, 226), (342, 232)]), OUTLINE, 3.5)
    elif kind == "grit":
        d = smooth([(280, 236), (300, 234), (320, 236), (322, 246), (300, 252), (278, 246)], t=0.5)
        cv.fill(d, TEETH)
        cv.stroke(poly([(281, 243), (319, 243)], closed=False), "#b9a9b3", 2.5)
        for x in (289, 300, 311):
            cv.stroke(poly([(x, 236), (x, 250)], closed=False), "#b9a9b3", 2.5)
        cv.outline(d, 4)
    elif kind == "ouch":
        d = smooth([(286, 240), (294, 236), (302, 240), (310, 236), (316, 242), (312, 256), (300, 260), (288, 255)], t=0.6)
        cv.fill(d, MOUTH_DARK, stroke=OUTLINE, sw=4)
        cv.inside(d, lambda: cv.fill(poly([(284, 232), (318, 232), (318, 243), (284, 243)]), TEETH))
        cv.outline(d, 4)
    elif kind == "sadopen":
        d = smooth([(288, 246), (300, 241), (312, 246), (308, 254), (292, 254)], t=0.7)
        cv.fill(d, MOUTH_DARK, stroke=OUTLINE, sw=4)
    elif kind == "tongue":
        # cheeky: a smile with the tongue poking out
        cv.fill(smooth([(298, 242), (312, 240), (314, 254), (304, 258)]), TONGUE, stroke=OUTLINE, sw=4)
        cv.stroke(open_path([(282, 237), (300, 246), (318, 236)]), OUTLINE, 5)


# ---------------------------------------------------------------- small marks

def blush(cv, ch, strength=0.35):
    for cx in (246, 354):
        cv.fill(ellipse_path(cx, 222, 15, 7), ch.get("blush", BLUSH), opacity=strength)


def freckles(cv):
    for cx, cy in ((240, 218), (250, 224), (256, 215), (360, 218), (350, 224), (344, 215)):
        cv.fill(ellipse_path(cx, cy, 2.4, 2.4), "#b36a4c")


def nose(cv, ch):
    cv.stroke(open_path([(303, 212), (298, 222), (304, 224)], t=0.5), ch["skin_sh"], 3.5)


def sweat(cv, x, y, s=1.0):
    d = smooth([(x, y - 16 * s, 0), (x + 9 * s, y), (x, y + 9 * s), (x - 9 * s, y)])
    cv.fill(d, "#bfe6ff", stroke=OUTLINE, sw=3.5)
    cv.fill(ellipse_path(x - 3 * s, y + 1 * s, 2.2 * s, 3 * s), WHITE)


def tear(cv, x, y, s=1.0):
    d = smooth([(x, y - 10 * s, 0), (x + 7 * s, y + 6 * s), (x, y + 13 * s), (x - 7 * s, y + 6 * s)])
    cv.fill(d, "#cfeeff", stroke=OUTLINE, sw=3)


def anger_mark(cv, x, y, s=1.0, color="#e0344a"):
    """The comic cross-vein mark of annoyance."""
    d = (f"M{f(x - 14 * s)} {f(y - 4 * s)} Q{f(x - 4 * s)} {f(y - 4 * s)} {f(x - 4 * s)} {f(y - 14 * s)} "
         f"M{f(x + 4 * s)} {f(y - 14 * s)} Q{f(x + 4 * s)} {f(y - 4 * s)} {f(x + 14 * s)} {f(y - 4 * s)} "
         f"M{f(x + 14 * s)} {f(y + 4 * s)} Q{f(x + 4 * s)} {f(y + 4 * s)} {f(x + 4 * s)} {f(y + 14 * s)} "
         f"M{f(x - 4 * s)} {f(y + 14 * s)} Q{f(x - 4 * s)} {f(y + 4 * s)} {f(x - 14 * s)} {f(y + 4 * s)}")
    cv.stroke(d, OUTLINE, 9 * s)
    cv.stroke(d, color, 4.5 * s)


# ---------------------------------------------------------------- the whole head

def draw_face(cv, ch, ex):
    """Face skin, features and expression. `ex` is a dict: eyes, brows, mouth, blush, look."""
    skin, skin_sh = ch["skin"], ch["skin_sh"]
    # ears peek out below the hair
    for side in (-1, 1):
        cx = 300 + side * 80
        d = smooth([(cx, 172), (cx + side * 13, 180), (cx + side * 12, 204), (cx, 212)])
        cv.cel(d, skin, skin_sh, off=(3, 3))
    d = face_path()
    cv.cel(d, skin, skin_sh, off=(10, 5))
    if ch.get("bang_shadow"):
        cv.inside(d, lambda: cv.fill(ch["bang_shadow"], skin_sh))
    if ex.get("blush", ch.get("blush_always")):
        blush(cv, ch, 0.45 if ex.get("blush") == "strong" else 0.32)
    if ch.get("freckles"):
        freckles(cv)
    if ex.get("under"):
        ex["under"](cv)
    eyes(cv, ch, ex["eyes"], ex.get("look", (0, 0)))
    brows(cv, ch, ex["brows"])
    nose(cv, ch)
    mouth(cv, ch, ex["mouth"])


def draw_head(cv, ch, ex, transform=None):
    cv.open(transform)
    if ch.get("hair_back"):
        ch["hair_back"](cv, ch, ex)
    if ch.get("face"):
        ch["face"](cv, ch, ex)           # masks replace the face
    else:
        draw_face(cv, ch, ex)
    if ch.get("hair_front"):
        ch["hair_front"](cv, ch, ex)
    if ex.get("sweat"):
        sweat(cv, 392, 150)
    if ex.get("tears"):
        tear(cv, 246, 222)
        tear(cv, 354, 222)
    cv.close()
