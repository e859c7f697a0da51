"""Pictures of the skill episode, all in assets/Img_Battle/:

- the faces of the cut-in that announces a finishing move (Eva's and one per opponent folder), three
  frames each for the face animators;
- Eva's striking figure in her finishing move, its afterimage, and the four frames of her final uppercut;
- each opponent's striking figure in her own finishing move and its afterimage.

docs/assets/battle-figures.md lists every file and what it shows.
"""
import math

from svg import Canvas, OUTLINE, Path, f, smooth, poly, ellipse_path, rot, lerp, add, sub, mul, norm, perp, star_points
import body
import face
import figure
import fx
import roster
import weapons
from cast import RED, GOLD, STEEL, WHITE, HI
from cast_eva import EVA, eva_back

# The cut-in band is 300 units tall; the face fills about 260 of it.
FACE_W, FACE_H = 400, 264
FACE_S = 1.22
FACE_AT = (200, 142)

# ---------------------------------------------------------------- cut-in faces

FACE_FRAMES = [
    dict(ex=dict(eyes="fierce", brows="angry", mouth="shout"), dy=4, s=1.0, lines=0),
    dict(ex=dict(eyes="fierce", brows="angry", mouth="roar"), dy=-2, s=1.03, lines=9, flick=10),
    dict(ex=dict(eyes="fierce", brows="angry", mouth="roar"), dy=-5, s=1.04, lines=5, flick=16, glint=True),
]

# Faces that keep their own character through the shout.
FACE_EX = {
    "karen": [dict(eyes="narrow", mouth="biggrin"), dict(eyes="laugh", mouth="biggrin"), dict(eyes="laugh", mouth="biggrin")],
    "lisa": [dict(eyes="sad", brows="worried", mouth="sadopen"), dict(eyes="sad", brows="worried", mouth="shout", tears=True),
             dict(eyes="sad", brows="worried", mouth="shout", tears=True)],
    "mia": [dict(eyes="fierce", mouth="grin"), dict(eyes="wink", brows="calm", mouth="tongue"), dict(eyes="wink", brows="calm", mouth="tongue")],
    "blood": [dict(mouth="biggrin"), dict(mouth="roar"), dict(mouth="roar")],
    "lucy": [dict(mouth="grin"), dict(mouth="roar"), dict(eyes="wink", mouth="grin", brows="calm")],
    "marsha": [dict(eyes="narrow", brows="calm", mouth="smirk"), dict(mouth="roar"), dict(mouth="roar")],
}


def _focus_lines(cv, n, seed):
    """Anime emphasis lines converging on the face from the picture's edges."""
    cx, cy = FACE_AT
    for i in range(n):
        a = math.radians(seed * 17 + i * 360.0 / n)
        r0, r1 = 160, 260
        p0 = (cx + math.cos(a) * r0, cy + math.sin(a) * r0 * 0.8)
        p1 = (cx + math.cos(a) * r1, cy + math.sin(a) * r1 * 0.8)
        nv = perp(norm(sub(p1, p0)))
        w = 7 + (i * 5) % 6
        d = poly([p0, add(p1, mul(nv, w)), sub(p1, mul(nv, w))])
        cv.fill(d, "#ffffff", stroke=OUTLINE, sw=3)


def cutin_face(ch, k):
    fr = FACE_FRAMES[k]
    cv = Canvas(FACE_W, FACE_H, lw=6 / (FACE_S * fr["s"]))
    if fr["lines"]:
        _focus_lines(cv, fr["lines"], k + len(ch["key"]))
    ex = dict(fr["ex"])
    ex.update(ch.get("ex", {}).get("skill", {}) if ch["key"] in ("maya",) else {})
    ex.update(FACE_EX.get(ch["key"], [{}, {}, {}])[k])
    if "flick" in fr:
        ex["flick"] = fr["flick"]
    s = FACE_S * fr["s"]
    hx, hy = face.HEAD_C
    cv.open(f"translate({FACE_AT[0]} {FACE_AT[1] + fr['dy']}) scale({f(s)}) translate({-hx} {-hy})")
    ctx = dict(pose=dict(name="09.skill", lean=0), glow=None)
    if ch["key"] == "lisa":
        for k2, (x, h, sw) in enumerate(((190, 150, 20), (410, 160, -20), (160, 110, -16), (440, 120, 16))):
            fx.wisp(cv, x, 330, h, sw, "#3d1f5c", 0.45, 30)
    behind = ch.get("face_behind", ch.get("hair_behind"))
    if behind:
        behind(cv, ch, ctx)
    body.neck(cv, ch)
    face.draw_head(cv, ch, ex)
    if ch.get("head_extra"):
        ch["head_extra"](cv, ch, ctx)
    if ch.get("eye_glow") or ch["key"] == "blood":
        for x in (262, 338):
            fx.glow_blob(cv, x, 192, 30, color=ch.get("eye_glow", "#ff3045"), alpha=0.45)
    cv.close()
    if fr.get("glint") and ch["key"] != "maya" and ex["eyes"] not in ("laugh", "pain", "shut"):
        gx, gy = FACE_AT[0] + (262 - hx) * s, FACE_AT[1] + fr["dy"] + (182 - hy) * s
        fx.sparkle(cv, gx - 6, gy - 6, 20)
    return cv.svg()


# ---------------------------------------------------------------- Eva's finishing move

# Where her glove lands: 290 left of and 310 above the picture's centre, where the battle puts the kick
# effect of each strike. The battle places the picture by its centre, so the canvas grows about that
# centre until the glove's glow fits inside with a clear margin; the lower right stays empty, which
# costs texture room but keeps every strike spot of the battle where it was.
SKILL_W, SKILL_H = 900, 940
STRIKE_AT = (SKILL_W / 2 - 290, SKILL_H / 2 - 310)


def _eva_strike_canvas(ghost):
    cv = Canvas(SKILL_W, SKILL_H)
    deg = -42.0
    s = 1.15
    glove_local = (-66, -318)
    g = rot((glove_local[0] * s, glove_local[1] * s), deg)
    ox, oy = STRIKE_AT[0] - g[0], STRIKE_AT[1] - g[1]
    if ghost:
        cv.ghost = ("#ffb48a", "#ffffff")
        cv.open(opacity=0.6)
    else:
        # speed lines streaming back from the blow
        for k in range(7):
            a = math.radians(deg - 90)
            base = (STRIKE_AT[0] + 60 + k * 46, STRIKE_AT[1] + 120 + k * 34)
            d = norm((math.cos(a + math.pi), math.sin(a + math.pi)))
            p0 = add(base, mul(d, 40 + (k % 3) * 20))
            p1 = add(p0, mul(d, 140 + (k % 2) * 60))
            cv.stroke(poly([p0, p1], closed=False), OUTLINE, 6)
            cv.stroke(poly([p0, p1], closed=False), "#ffffff", 2.5)
    cv.open(f"translate({f(ox)} {f(oy)}) rotate({f(deg)}) scale({s})")
    cv.shade_rot = -deg
    cv.lw = 6 / s
    eva_back(cv, "punch", glow=None if ghost else "#ffd27a", flick=20)
    cv.close()
    if ghost:
        cv.close()
    else:
        fx.burst(cv, STRIKE_AT[0] + 10, STRIKE_AT[1] + 10, 62, 10, "#fff4c2", 0.5, 5, opacity=0.85)
        fx.star(cv, STRIKE_AT[0] + 10, STRIKE_AT[1] + 10, 30)
    return cv.svg()


FIN_W, FIN_H = 640, 960
FINISH_PEAK = (320, 150)


def _finish_frame(k):
    """Four frames of the final uppercut, seen from behind: gather, rise, the blow, the afterglow.
    The fist peaks at FINISH_PEAK, the top centre of the picture, where the opponent's chin is."""
    cv = Canvas(FIN_W, FIN_H)
    # she goes on below the frame: her body fades out before the bottom edge instead of being cut by it
    cv.open(mask=cv.fade_mask(FIN_H - 96, FIN_H - 8))
    poses = ["crouch", "rise", "upper", "upper"]
    s = 1.3
    peak_local = (50, -330)
    origin = (FINISH_PEAK[0] - peak_local[0] * s, FINISH_PEAK[1] - peak_local[1] * s + 40)
    if k == 0:
        origin = (origin[0], origin[1] + 70)
        fx.aura(cv, "#ffd27a", "#c9953a", cx=origin[0] + 16, cy=origin[1] + 40, rx=226, ry=300, opacity=0.5)
    if k == 1:
        origin = (origin[0], origin[1] + 30)
    if k >= 1:
        # the column of light the fist climbs
        g = cv.linear([(0, "#fff4c2", 0.0), (0.35, "#fff4c2", 0.7), (1, "#ffd27a", 0.0)], 0, 0, 0, 1)
        top = 40 if k >= 2 else 260
        cv.fill(poly([(FINISH_PEAK[0] - 50, top), (FINISH_PEAK[0] + 50, top), (FINISH_PEAK[0] + 150, 960),
                      (FINISH_PEAK[0] - 150, 960)]), g)
    if k == 2:
        fx.burst(cv, FINISH_PEAK[0], FINISH_PEAK[1], 136, 16, "#fff4c2", 0.55, 0)
        fx.burst(cv, FINISH_PEAK[0], FINISH_PEAK[1], 92, 12, "#ffffff", 0.6, 10)
        fx.speed_lines(cv, FINISH_PEAK[0], FINISH_PEAK[1], 160, 300, range(0, 360, 24), sw=8,
                       box=(12, 12, FIN_W - 12, FIN_H))
    if k == 3:
        for i in range(10):
            a = math.radians(i * 36 + 10)
            r = 170 + (i % 3) * 40
            fx.sparkle(cv, FINISH_PEAK[0] + math.cos(a) * r, FINISH_PEAK[1] + math.sin(a) * r * 0.56, 22 - (i % 3) * 4,
                       "#fff4c2")
        cv.stroke(ellipse_path(FINISH_PEAK[0], FINISH_PEAK[1], 230, 128), "#ffd27a", 10, opacity=0.8)
    cv.open(f"translate({f(origin[0])} {f(origin[1])}) scale({s})")
    cv.lw = 6 / s
    eva_back(cv, poses[k], glow="#ffd27a" if k < 3 else "#fff4c2", flick=6 * k)
    cv.close()
    if k == 1:
        # motion lines beside the rising fist, clear of her head
        for i in range(4):
            x = origin[0] + 150 * s + i * 26
            cv.stroke(poly([(x, origin[1] - 260 * s + i * 24), (x, origin[1] - 120 * s + i * 10)], closed=False), OUTLINE, 6)
    if k == 2:
        fx.star(cv, FINISH_PEAK[0] - 20, FINISH_PEAK[1] - 30, 54)
    cv.close()
    return cv.svg()


# ---------------------------------------------------------------- opponents' finishing moves

SE = 260   # enemy skill figures are 260 x 260; the battle scales each strike between 1x and 2x


def _skill_canvas(ghost):
    cv = Canvas(SE, SE)
    if ghost:
        cv.ghost = ghost
        cv.open(opacity=0.6)
    return cv


def _impact_ring(cv, c=(130, 130), r=110, color="#fff4c2"):
    fx.burst(cv, c[0], c[1], r, 13, color, 0.6, 6)


def _glove_strike(cv, ch, glow=None):
    """A gloved or bare fist punching out of the picture at the princess."""
    _impact_ring(cv)
    fx.speed_lines(cv, 130, 130, 100, 118, range(0, 360, 30), sw=6)
    body.hand(cv, ch["hand"], (128, 138), (0, -1), "L", "front", 1.55, None)
    if glow:
        fx.glow_blob(cv, 128, 138, 120, color=glow, alpha=0.35)


def enemy_skill(key, ghost=None, left=False):
    cv = _skill_canvas(ghost)
    ch = ENEMY_BY_KEY[key]
    if key in ("charlotte", "blood", "maya", "mia"):
        if key == "mia":
            from cast_sea import ink_splats
            ink_splats(cv, ((50, 60, 26), (214, 200, 30), (40, 210, 18)))
        if key == "blood":
            fx.aura(cv, "#ff2a3d", "#a3142a", cx=130, cy=140, rx=100, ry=96, spikes=10, opacity=0.6, seed=2)
        _glove_strike(cv, ch, "#7fc4ff" if key == "charlotte" else None)
    elif key in ("lucy", "julia"):
        # a blade swung across the princess: crescent, the blade at its end and a star where it bites
        sx = -1 if left else 1
        arc = smooth([(130 - sx * 110, 30), (130 + sx * 60, 60), (130 + sx * 118, 170), (130 + sx * 60, 236),
                      (130 + sx * 78, 160), (130 + sx * 20, 92)], t=0.9)
        cv.fill(arc, "#ffffff", stroke=OUTLINE, sw=5)
        fx.impact(cv, 130 + sx * 30, 128, 42, 30)
        tip = (130 + sx * 70, 226)
        if key == "lucy":
            weapons.blade(cv, (130 + sx * 6, 226), (sx * 1, -0.6), 86, 26, turn=0, curve=0.25)
        else:
            ctx = dict(pose=dict(name="x", knife_len=0.78), glow=None)
            weapons.broad_knife(cv, ch, ctx, (130 - sx * 44, 214), (sx * 1, -0.5), "L" if sx > 0 else "R", True, "up")
            # the shark's bite: two rows of rounded teeth snapping shut around the star
            for row, y in ((1, 40), (-1, 214)):
                for i in range(6):
                    x = 40 + i * 36
                    tooth = smooth([(x - 14, y), (x + 14, y), (x + 8, y + row * 20), (x, y + row * 27), (x - 8, y + row * 20)], t=0.8)
                    cv.fill(tooth, "#ffffff", stroke=OUTLINE, sw=4)
    elif key == "marsha":
        # a clam trap snapping shut on the princess, a pearl flashing in its mouth
        _impact_ring(cv, r=118, color="#ffe6f0")
        weapons.shell(cv, 130, 104, 84, 180)
        weapons.shell(cv, 130, 164, 84, 0, pearl=True)
    elif key == "sophia":
        _impact_ring(cv, r=116, color="#dff0ff")
        fx.speed_lines(cv, 130, 130, 60, 118, range(0, 360, 20), sw=5)
        ctx = dict(pose=dict(name="x"), glow=None)
        weapons.rapier(cv, ch, ctx, (130, 150), (0, -1), "L", False, "front")
    elif key == "mia2":
        from cast_sea import ink_splats
        ink_splats(cv, ((60, 200, 30), (206, 54, 24)), color="#1a0f2a")
        # the tentacle lashes in from beyond the corner and fades in from there, not cut by the edges
        ps = [(204, 262), (188, 160), (120, 100), (60, 130), (70, 190), (120, 190)]
        cv.open(mask=cv.fade_mask(196, 250))
        weapons.tentacle(cv, ps, 76, 18, (ch["hair"], ch["hair_sh"]), sucker=ch["sucker"])
        cv.close()
        fx.impact(cv, 120, 120, 36, 200)
    elif key == "karen":
        fx.speed_lines(cv, 130, 130, 70, 118, range(0, 360, 18), sw=5)
        for i, (x, y, a) in enumerate(((70, 90, -20), (150, 70, 10), (110, 170, -5), (200, 160, 25))):
            d = poly([rot(p, a, (x, y)) for p in ((x, y - 40), (x + 12, y + 2), (x + 6, y + 30), (x - 6, y + 30), (x - 12, y + 2))])
            cv.fill(d, weapons.STEEL[0], stroke=OUTLINE, sw=4)
            fx.sparkle(cv, *rot((x, y - 40), a, (x, y)), 14)
    elif key == "lisa":
        g = cv.radial([(0, "#e4c2ff", 0.9), (0.5, "#9b4de0", 0.6), (1, "#3d1f5c", 0)])
        cv.fill(ellipse_path(130, 130, 124, 124), g)
        for i in range(5):
            fx.wisp(cv, 50 + i * 40, 250, 170 - (i % 2) * 40, (-1) ** i * 18, "#3d1f5c", 0.6, 30)
        # an open palm pushing a wave of poison at the princess
        palm = smooth([(96, 190), (92, 120), (100, 70), (116, 66), (120, 110), (126, 54), (142, 52), (146, 108),
                       (154, 60), (170, 62), (170, 116), (184, 92), (198, 100), (182, 170), (160, 200)], t=0.7)
        cv.cel(palm, ch["skin"], ch["skin_sh"], off=(6, 5))
    if ghost:
        cv.close()
    return cv.svg()


ENEMY_BY_KEY = {ch["key"]: ch for ch in roster.ROSTER.values()}


def pictures():
    """(name, svg) of every picture of assets/Img_Battle/."""
    out = []
    for k in range(3):
        out.append((f"FacePrincess_{k + 1}", cutin_face(EVA, k)))
    for folder, ch in roster.ROSTER.items():
        nn = folder[:2]
        for k in range(3):
            out.append((f"FaceEnemy{nn}_{k + 1}", cutin_face(ch, k)))
    out.append(("SkillEva_1", _eva_strike_canvas(False)))
    out.append(("SkillEva_2", _eva_strike_canvas(True)))
    for k in range(4):
        out.append((f"SkillFinish_{k + 1}", _finish_frame(k)))
    for folder, ch in roster.ROSTER.items():
        nn = folder[:2]
        out.append((f"SkillEnemy{nn}_1", enemy_skill(ch["key"])))
        ghost = (ch["aura_c"][0], "#ffffff")
        out.append((f"SkillEnemy{nn}_2", enemy_skill(ch["key"], ghost)))
        if nn == "06":
            # battle 6 shows its left-side strike unmirrored, so it has its own left-hand drawing
            out.append((f"SkillEnemy{nn}_3", enemy_skill(ch["key"], left=True)))
            out.append((f"SkillEnemy{nn}_4", enemy_skill(ch["key"], ghost, left=True)))
    return out
