"""The Assorted Raw Fish met in battle: Lucy the shrimp, Marsha the clam, Mia the octopus (both forms),
Sophia the tuna and Julia the shark."""
import math

from svg import (OUTLINE, Path, f, smooth, poly, capsule, ellipse_path, pts_mirror, mirror_x, add, sub,
                 mul, norm, perp, rot, lerp, angle_of)
import body
import face
import fx
import weapons
from cast import base_char, belt, sleeve_puff, SKIN, GOLD, WHITE, STEEL, NAVY, HI


def skirt(cv, y, colors, flare=20):
    d = smooth([(212, y - 6), (300, y + 4), (388, y - 6), (400 + flare, 730), (200 - flare, 730)], t=0.5)
    cv.cel(d, colors[0], colors[1], off=(10, 6))


# ================================================================ 02 Lucy, the shrimp

LUCY_HAIR = ("#ff8a5b", "#dd603f")


def _lucy_front():
    return (Path((226, 214)).curve([(210, 170), (212, 124), (236, 84), (274, 62), (310, 58), (350, 68),
                                    (382, 96), (394, 140), (390, 180), (382, 212)])
            .fringe([(372, 176), (364, 138), (352, 160), (340, 118), (322, 158), (306, 114), (286, 156),
                     (270, 112), (252, 150), (244, 120), (234, 170), (226, 214)], 0.14)
            .Z())


def lucy_hair_back(cv, ch, ex):
    cv.cel(smooth([(222, 222), (206, 180), (204, 128), (226, 86), (264, 62), (300, 56), (338, 62),
                   (376, 86), (396, 128), (394, 180), (378, 222)]), ch["hair"], ch["hair_sh"])


def lucy_tail(cv, ch, ctx):
    # the curled ponytail, segmented like a shrimp's tail, with a fan at its end
    c = [(360, 110), (404, 90), (444, 98), (470, 128), (474, 170), (458, 206), (432, 222)]
    weapons.tentacle(cv, c, 58, 32, (ch["hair"], ch["hair_sh"]), suckers=False)
    for i in range(1, len(c) - 1):
        a, b = c[i - 1], c[i + 1]
        nv = perp(norm(sub(b, a)))
        w = 58 - 26 * i / (len(c) - 1)
        p0, p1 = add(c[i], mul(nv, w / 2 - 2)), sub(c[i], mul(nv, w / 2 - 2))
        cv.stroke(Path(p0).Q(add(lerp(p0, p1, 0.5), mul(norm(sub(b, a)), 8)), p1).d(), OUTLINE, 4)
    end = c[-1]
    for deg in (150, 190, 230):
        t = math.radians(deg)
        tip = (end[0] + math.cos(t) * 56, end[1] + math.sin(t) * 56 + 10)
        lobe = smooth([end, (lerp(end, tip, 0.5)[0] + 14, lerp(end, tip, 0.5)[1] - 8), tip,
                       (lerp(end, tip, 0.5)[0] - 10, lerp(end, tip, 0.5)[1] + 12)], t=0.6)
        cv.cel(lobe, ch["hair"], ch["hair_sh"], off=(4, 4))


def lucy_hair_front(cv, ch, ex):
    cv.cel(_lucy_front().d(), ch["hair"], ch["hair_sh"], off=(9, 7))
    # two long antenna hairpins, swept back like feelers
    for base, pts in (((280, 72), [(252, 62), (200, 68), (150, 98)]),
                      ((322, 70), [(352, 62), (408, 62), (458, 88)])):
        p = Path(base).curve(pts).d()
        cv.stroke(p, OUTLINE, 11)
        cv.stroke(p, "#e0412f", 5)
        end = pts[-1]
        cv.fill(ellipse_path(end[0], end[1], 9, 9), "#e0412f", stroke=OUTLINE, sw=4)
        cv.fill(ellipse_path(base[0], base[1], 10, 8), GOLD[0], stroke=OUTLINE, sw=4)


def lucy_torso(cv, ch, ctx):
    cv.cel(body.torso_path(1.06), ch["skin"], ch["skin_sh"], off=(10, 6))
    skirt(cv, 548, ("#5a3f72", "#432e57"), 10)
    top = smooth([(218, 330), (262, 318), (300, 330), (338, 318), (382, 330), (392, 420), (380, 514),
                  (300, 524), (220, 514), (208, 420)], t=0.8)
    cv.cel(top, "#fff1e0", "#e9cfb8", off=(12, 8))

    def bands():
        for y in (352, 402, 452, 502):
            cv.fill(smooth([(190, y), (300, y + 12), (410, y), (410, y + 24), (300, y + 36), (190, y + 24)], t=0.6),
                    ch["hair"])
            cv.fill(smooth([(330, y + 6), (410, y), (410, y + 24), (330, y + 34)], t=0.6), ch["hair_sh"])
    cv.inside(top, bands)
    cv.outline(top)
    # halter straps
    for side in (-1, 1):
        cv.stroke(poly([(300 + side * 36, 324), (300 + side * 18, 286)], closed=False), OUTLINE, 11)
        cv.stroke(poly([(300 + side * 36, 324), (300 + side * 18, 286)], closed=False), "#fff1e0", 5)
    belt(cv, 552, ("#ff7a3c", "#d9592a"), buckle=GOLD)


LUCY = base_char(
    key="lucy", name="Lucy",
    hair=LUCY_HAIR[0], hair_sh=LUCY_HAIR[1], brow="#a8402a", iris="#1fa39a", iris_sh="#157a73",
    upper=SKIN, fore=SKIN, arm_r=23,
    hand=dict(kind="fist", base="#ff7a50", shade="#d95a36", wrap="#fff1e0"),
    aura_c=("#ffb08a", "#e0623f"),
    hair_back=lucy_hair_back, hair_front=lucy_hair_front, hair_behind=lucy_tail,
    torso=lucy_torso, blush_always=True,
    weapon={"L": weapons.lucy_blade},
    arms={"knife_low": dict(elbow=(172, 486), hand=(236, 430)),
          "cheek_high": dict(elbow=(196, 430), hand=(246, 270)),
          "blade_up": dict(elbow=(100, 300), hand=(130, 166)),
          "parry": dict(elbow=(186, 480), hand=(226, 372)),
          "blade_face": dict(elbow=(168, 446), hand=(200, 306)),
          "jab_hip": dict(elbow=(160, 450), hand=(222, 470))},
    ex={"idle": dict(eyes="narrow", brows="calm", mouth="smirk"),
        "ready": dict(mouth="grin"), "skill": dict(eyes="wink", mouth="tongue", brows="calm")},
    # a knife fighter's crouch: the blade low in a reverse grip along her forearm, the glove up by her
    # cheek, leaning in on the blade side like a shrimp about to flick away
    poses={"00.idle": dict(L="knife_low", R="cheek_high", lean=-4, blade_turn=172),
           "01.readyR": dict(L="knife_low", R="windup", lean=4, blade_turn=172),
           "02.readyL": dict(L="blade_up", R="cheek_high", lean=-5, blade_turn=-30, blade_len=96),
           "03.attackR": dict(L="knife_low", R="strike", lean=-2, blade_turn=172),
           "04.attackL": dict(L="slash", R="cheek_high", strike=None, slash="L", lean=4),
           "05.shield": dict(L="parry", R="block", blade_turn=78, order=("R", "L")),
           "09.skill": dict(L="blade_face", R="jab_hip", aura=True, lean=-3, blade_turn=-14)},
)
LUCY["bang_shadow"] = _lucy_front().moved(4, 12).d()


def lucy_skill_fx(cv, ch, ctx):
    """A whirl of cuts too quick to follow: three crescents spinning round her, and the glint on her
    blade as she winks."""
    for a0 in (196, 316, 76):
        pts = []
        for i in range(6):
            a = math.radians(a0 + i * 16)
            pts.append((300 + math.cos(a) * 222, 372 + math.sin(a) * 262))
        fx.swoosh(cv, pts, 30)
    hd = body.arm_points("blade_face", "L", ctx["pose"].get("lean", 0.0), ch)[2]
    fx.sparkle(cv, hd[0] - 24, hd[1] - 146, 26)
    fx.sparkle(cv, hd[0] - 58, hd[1] - 110, 12)


LUCY["skill_fx"] = lucy_skill_fx


# ================================================================ 03 Marsha, the clam

MARSHA_HAIR = ("#c9a8ec", "#a283cf")


def _marsha_front():
    return (Path((218, 262)).curve([(206, 200), (208, 130), (236, 86), (276, 64), (300, 62), (324, 64),
                                    (364, 86), (392, 130), (394, 200), (382, 262)])
            .fringe([(368, 250)], 0.1)
            .curve([(372, 196), (360, 140), (330, 108), (304, 104)])
            .fringe([(300, 118)], 0.1)
            .fringe([(296, 104)], 0.1)
            .curve([(270, 108), (240, 140), (228, 196), (232, 250)])
            .fringe([(218, 262)], 0.1)
            .Z())


MARSHA_BUN = (382, 104, 40, 30)   # centre, size and tilt of the shell-shaped bun on the crown of her head


def marsha_hair_back(cv, ch, ex):
    # the shell-shaped bun, a scallop of hair with ridges, sits high on the right of her head
    bx, by, r, deg = MARSHA_BUN
    d, pts = weapons.shell_path(bx, by, r, deg)
    cv.cel(d, ch["hair"], ch["hair_sh"], off=(6, 5))
    hinge = rot((bx, by + r * 0.62), deg, (bx, by))
    for i in range(1, 7):
        a = math.radians(180 + i * 180.0 / 7)
        tip = rot((bx + r * 0.9 * math.cos(a) * 1.08, by - r * 0.15 + r * 0.9 * math.sin(a)), deg, (bx, by))
        cv.stroke(poly([lerp(hinge, tip, 0.25), tip], closed=False), ch["hair_sh"], 4)
    cv.cel(smooth([(214, 272), (200, 200), (204, 126), (230, 84), (270, 62), (300, 58), (330, 62),
                   (370, 84), (396, 126), (400, 200), (386, 272)]), ch["hair"], ch["hair_sh"])


def marsha_hair_front(cv, ch, ex):
    cv.cel(_marsha_front().d(), ch["hair"], ch["hair_sh"], off=(8, 6))
    for side in (-1, 1):
        curl = Path((300 + side * 80, 244)).curve([(300 + side * 66, 268), (300 + side * 58, 252)]).d()
        cv.stroke(curl, OUTLINE, 5)
    # pearl hairpin
    cv.fill(ellipse_path(372, 120, 10, 10), "#fffaf0", stroke=OUTLINE, sw=4)
    cv.fill(ellipse_path(369, 117, 3, 3), HI)


def marsha_torso(cv, ch, ctx):
    cv.cel(body.torso_path(1.04), WHITE[0], WHITE[1], off=(10, 6))
    skirt(cv, 530, ("#7b4f9e", "#5e3a7d"), 24)
    corset = smooth([(226, 372), (300, 392), (374, 372), (384, 450), (372, 536), (300, 548), (228, 536),
                     (216, 450)], t=0.8)
    cv.cel(corset, "#7b4f9e", "#5e3a7d", off=(10, 8))
    for y in (410, 440, 470, 500):
        cv.stroke(poly([(290, y), (310, y + 14)], closed=False), "#f6c9d8", 4)
        cv.stroke(poly([(310, y), (290, y + 14)], closed=False), "#f6c9d8", 4)
    # ruffled collar and pearls
    ruff = smooth([(256, 282), (280, 300), (300, 292), (320, 300), (344, 282), (352, 306), (300, 322), (248, 306)], t=0.6)
    cv.cel(ruff, WHITE[0], WHITE[1], off=(4, 4))
    for k in range(9):
        t = k / 8
        x = 262 + t * 76
        y = 316 + math.sin(t * math.pi) * 14
        cv.fill(ellipse_path(x, y, 6.5, 6.5), "#fffaf0", stroke=OUTLINE, sw=3)


MARSHA = base_char(
    key="marsha", name="Marsha",
    hair=MARSHA_HAIR[0], hair_sh=MARSHA_HAIR[1], brow="#7f5aaa", iris="#4f8fd6", iris_sh="#2f66a8",
    upper=WHITE, fore=SKIN, arm_r=24,
    hand=dict(kind="fist", base=SKIN[0], shade=SKIN[1]),
    shoulder_cap=lambda cv, ch, side, lean: sleeve_puff(WHITE)(cv, ch, side, lean),
    aura_c=("#ffd6ea", "#d99bb3"),
    hair_back=marsha_hair_back, hair_front=marsha_hair_front,
    torso=marsha_torso,
    weapon={"R": weapons.marsha_shield},
    arms={"shield_hold": dict(elbow=(182, 478), hand=(232, 450)),
          "chin": dict(elbow=(200, 446), hand=(266, 300)),
          "shield_up": dict(elbow=(124, 300), hand=(176, 198)),
          "shield_bash": dict(elbow=(210, 420), hand=(222, 430), facing="front", scale=1.0),
          "shield_front": dict(elbow=(200, 480), hand=(292, 440)),
          "shield_fling": dict(elbow=(160, 440), hand=(184, 478)),
          "clam_hold": dict(elbow=(172, 500), hand=(196, 436))},
    ex={"idle": dict(eyes="narrow", brows="calm", mouth="smile"),
        "shield": dict(eyes="narrow", brows="calm", mouth="smirk"),
        "skill": dict(eyes="narrow", brows="calm", mouth="smirk")},
    # patient and crafty: half hidden behind her shell, a hand at her chin as if weighing the princess up
    poses={"00.idle": dict(L="chin", R="shield_hold"),
           "01.readyR": dict(L="chin", R="shield_up", shield_r=92, shield_deg=14),
           "02.readyL": dict(L="windup", R="shield_hold"),
           "03.attackR": dict(L="guard_back", R="shield_bash", strike="R"),
           "04.attackL": dict(L="strike", R="shield_hold"),
           "05.shield": dict(L="block", R="shield_front", order=("L", "R"), shield_r=118),
           "06.damageR": dict(R="shield_fling", shield_r=100, shield_deg=-20),
           "07.damageL": dict(R="shield_fling", shield_r=100, shield_deg=-20),
           "08.damageU": dict(R="shield_fling", shield_r=100, shield_deg=-20),
           "09.skill": dict(L="clam_hold", R="clam_hold", aura=True, clam=True, order=("L", "R"))},
)
MARSHA["bang_shadow"] = _marsha_front().moved(4, 10).d()


def marsha_clam(cv, ch, ctx):
    # the trap springs: her shell opens like a clam, the pearl inside blazing
    weapons.open_clam(cv, (300, 504), 100, 60)


def marsha_skill_fx(cv, ch, ctx):
    # pearls float round her
    for x, y, r in ((150, 330, 12), (456, 290, 16), (500, 440, 10), (104, 470, 14), (170, 560, 9), (436, 574, 12)):
        cv.fill(ellipse_path(x, y, r, r), "#fffaf0", stroke=OUTLINE, sw=3.5)
        cv.fill(ellipse_path(x - r * 0.3, y - r * 0.3, r * 0.25, r * 0.25), HI)


MARSHA["skill_fx"] = marsha_skill_fx
MARSHA["fx_mid"] = {"09.skill": marsha_clam}


# ================================================================ 04 Mia, the octopus (and 09, her second form)

def _mia_front():
    return (Path((224, 206)).curve([(208, 160), (214, 112), (242, 78), (280, 60), (320, 60), (358, 74),
                                    (386, 104), (394, 150), (386, 200)])
            .fringe([(370, 166), (360, 128), (344, 158), (328, 114), (308, 160), (292, 112), (272, 156),
                     (256, 116), (240, 160), (224, 206)], 0.2)
            .Z())


def mia_hair_back(cv, ch, ex):
    cv.cel(smooth([(218, 230), (204, 180), (204, 124), (228, 82), (266, 60), (300, 54), (334, 60),
                   (372, 82), (396, 124), (396, 180), (382, 230)]), ch["hair"], ch["hair_sh"])


def mia_behind(cv, ch, ctx):
    """Wavy hair down to the shoulders; every lock ends in a tentacle curl with suckers."""
    hair = (ch["hair"], ch["hair_sh"])
    for side in (-1, 1):
        for k, (x0, y0, drop) in enumerate(((70, 150, 200), (96, 140, 150), (58, 170, 250))):
            o = lambda x, y: (300 + side * x, y)
            y1 = y0 + drop
            ps = [o(x0 - 10, y0 - 40), o(x0 + 18, y0 + drop * 0.3), o(x0 + 6, y0 + drop * 0.65), o(x0 + 26, y1),
                  o(x0 + 52, y1 + 20), o(x0 + 66, y1 - 6), o(x0 + 50, y1 - 24), o(x0 + 38, y1 - 10)]
            weapons.tentacle(cv, ps, 46, 12, hair, sucker=ch["sucker"])


def mia_hair_front(cv, ch, ex):
    cv.cel(_mia_front().d(), ch["hair"], ch["hair_sh"], off=(9, 7))
    if ch.get("mask_pin") and not ex.get("mask_held"):
        # a little disguise mask pushed up on her hair
        m = smooth([(218, 104), (246, 92), (262, 104), (278, 94), (304, 100), (300, 122), (274, 128),
                    (262, 118), (248, 128), (222, 124)], t=0.6)
        cv.cel(m, WHITE[0], WHITE[1], off=(4, 3))
        cv.fill(ellipse_path(244, 110, 9, 6), OUTLINE)
        cv.fill(ellipse_path(282, 110, 9, 6), OUTLINE)


def mia_torso(cv, ch, ctx):
    top, vest = ch["top"], ch["vest"]
    t = body.torso_path(1.05)
    cv.cel(t, top[0], top[1], off=(10, 6))

    def stripes():
        for y in range(330, 720, 44):
            cv.fill(smooth([(180, y), (300, y + 10), (420, y), (420, y + 20), (300, y + 30), (180, y + 20)], t=0.6), ch["stripe"])
    cv.inside(t, stripes)
    cv.outline(t)
    for side in (-1, 1):
        v = [(300 + side * 34, 296), (300 + side * 88, 306), (300 + side * 108, 340), (300 + side * 100, 430),
             (300 + side * 88, 540), (300 + side * 92, 720), (300 + side * 40, 720), (300 + side * 46, 520),
             (300 + side * 30, 400)]
        cv.cel(smooth(v, t=0.6), vest[0], vest[1], off=(6, 5))
    belt(cv, 540, ("#3b2a4a", "#2a1d36"), buckle=GOLD)


MIA = base_char(
    key="mia", name="Mia",
    hair="#a45bcc", hair_sh="#7c3ca4", brow="#5e2f8a", iris="#e070d0", iris_sh="#b040a8",
    sucker="#f6c6e6", top=("#e887c4", "#c461a2"), stripe="#f6c6e6", vest=("#4b2a6e", "#361d52"),
    upper=("#e887c4", "#c461a2"), fore=SKIN, arm_r=23,
    # the octopus never holds an arm straight: every arm bows like a tentacle
    arm_wave=18,
    hand=dict(kind="fist", base="#a45bcc", shade="#7c3ca4", wrap="#f6c6e6"),
    aura_c=("#c89cff", "#7440a6"), mask_pin=True, blush_always=True,
    hair_back=mia_hair_back, hair_front=mia_hair_front, hair_behind=mia_behind,
    torso=mia_torso,
    arms={"cheek": dict(elbow=(170, 430), hand=(226, 298)),
          "hip": dict(elbow=(146, 440), hand=(212, 512)),
          "windup": dict(elbow=(112, 262), hand=(132, 126)),
          "mask_up": dict(elbow=(150, 420), hand=(150, 292)),
          "reach_out": dict(elbow=(150, 392), hand=(116, 312))},
    ex={"idle": dict(eyes="open", brows="calm", mouth="tongue"),
        "ready": dict(mouth="grin"),
        "skill": dict(eyes="wink", brows="calm", mouth="tongue")},
    # a swaying, hip-cocked stance: one loose fist by her cheek, the other on her hip
    poses={"00.idle": dict(L="cheek", R="hip", lean=4),
           "01.readyR": dict(L="cheek", R="windup", lean=6),
           "02.readyL": dict(L="windup", R="hip", lean=-2),
           "03.attackR": dict(L="cheek", R="strike", lean=-1),
           "04.attackL": dict(L="strike", R="hip", lean=3),
           "05.shield": dict(lean=3),
           "09.skill": dict(L="mask_up", R="reach_out", aura=True, lean=3, hands=dict(R=dict(kind="palm", base=SKIN[0], shade=SKIN[1])), ex_over=dict(mask_held=True))},
)
MIA["bang_shadow"] = _mia_front().moved(4, 12).d()


def ink_splats(cv, spots, color="#2a1840"):
    for x, y, r in spots:
        ps = []
        for i in range(12):
            a = math.radians(i * 30)
            rr = r * (1.0 if i % 2 == 0 else 0.72) * (1.0 + 0.1 * ((i * 3) % 4 - 1.5) / 1.5)
            ps.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
        cv.fill(smooth(ps, t=0.7), color, stroke=OUTLINE, sw=4)
        cv.fill(ellipse_path(x - r * 0.3, y - r * 0.3, r * 0.16, r * 0.12), "#6b5a8c")


def ink_cloud(cv, cx, cy, rx, ry, color, rim, seed=0):
    """A billowing cloud of squirted ink behind a figure: lobes round an oval, a lighter rim inside."""
    ps = []
    n = 14
    for i in range(n):
        a = math.radians(i * 360.0 / n + seed * 11)
        k = 1.0 if i % 2 == 0 else 0.82 + 0.06 * ((i + seed) % 3)
        ps.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    d = smooth(ps, t=1.0)
    cv.fill(d, color, opacity=0.92)
    cv.outline(d, 5)
    inner = smooth([(cx + (x - cx) * 0.8, cy + (y - cy) * 0.8) for x, y in ps], t=1.0)
    cv.stroke(inner, rim, 8, opacity=0.7)
    # glossy ink: a few light catches on the upper-left lobes
    for i in (7, 9):
        x, y = ps[i]
        cv.fill(ellipse_path(cx + (x - cx) * 0.9, cy + (y - cy) * 0.9, 14, 8), "#b9a3dd", opacity=0.8)


def mia_skill_back(cv, ch, ctx):
    # she squirts a cloud of ink and vanishes into it
    ink_cloud(cv, 300, 330, 228, 236, "#33204e", "#7a5aa8", seed=1)


def mia_skill_fx(cv, ch, ctx):
    # she waves goodbye from inside her ink; the splats fly at the player
    ink_splats(cv, ((500, 230, 24), (466, 430, 34), (120, 470, 30), (180, 588, 22), (430, 590, 26)))


def mia_held_mask(cv, ch, ctx):
    """The disguise mask taken from her hair and held up on its stick beside her face."""
    sh, el, hd, _, _ = body.arm_points("mask_up", "L", ctx["pose"].get("lean", 0.0), ch)
    top = (hd[0] - 8, hd[1] - 118)
    cv.stroke(poly([(hd[0] - 2, hd[1] - 10), top], closed=False), OUTLINE, 12)
    cv.stroke(poly([(hd[0] - 2, hd[1] - 10), top], closed=False), GOLD[0], 6)
    cx, cy = top[0], top[1] - 20
    m = smooth([(cx - 58, cy - 6), (cx - 30, cy - 26), (cx - 4, cy - 14), (cx + 4, cy - 14), (cx + 30, cy - 26),
                (cx + 58, cy - 6), (cx + 46, cy + 22), (cx + 14, cy + 26), (cx, cy + 14), (cx - 14, cy + 26),
                (cx - 46, cy + 22)], t=0.7)
    cv.cel(m, WHITE[0], WHITE[1], off=(5, 4))
    for ex_ in (-26, 26):
        cv.fill(ellipse_path(cx + ex_, cy + 2, 14, 9), OUTLINE)
    cv.fill(ellipse_path(cx - 34, cy - 12, 8, 4), HI)
    # the hand closes over the stick again
    body.hand(cv, ch["hand"], hd, sub(hd, el), "L", "up", 1.0)


MIA["skill_fx"] = mia_skill_fx
MIA["fx_back"] = {"09.skill": mia_skill_back}
MIA["fx_front"] = {"09.skill": mia_held_mask}


def curled(ps, turns=5, turn=58.0, shrink=0.72):
    """The points of a tentacle with its tip rolled into a curl: the path keeps turning the same way
    with ever shorter steps. A positive turn curls clockwise on the screen."""
    out = list(ps)
    d = sub(out[-1], out[-2])
    step = math.hypot(*d) * 0.6
    ang = math.degrees(math.atan2(d[1], d[0]))
    for _ in range(turns):
        ang += turn
        step *= shrink
        out.append(add(out[-1], (math.cos(math.radians(ang)) * step, math.sin(math.radians(ang)) * step)))
    return out


# The four tentacles of the second form, per pose: (upper, lower) for the viewer-left side as points
# from her back outward, and which way each tip curls. The right side is the mirror image, except where
# a pose names its own ("R" entries), as the wind-ups and blows do on the side that strikes.
_T_CROWN = ([(230, 330), (150, 268), (112, 170), (126, 84)], 1, [(226, 400), (128, 420), (100, 510), (132, 584)], -1)
MIA2_TENTACLES = {
    "00.idle": {"L": _T_CROWN},
    "rear": ([(230, 330), (150, 256), (104, 170), (120, 90), (170, 76)], 1,
             [(226, 400), (130, 420), (104, 500), (138, 570)], -1),
    "lash": ([(240, 320), (220, 240), (300 - 110, 210)], -1, [(226, 400), (128, 430), (110, 520), (146, 590)], -1),
    "05.shield": {"L": ([(230, 330), (160, 270), (130, 180), (150, 100)], 1,
                        [(226, 400), (150, 400), (120, 470), (126, 540)], -1)},
    "hit": ([(230, 330), (150, 304), (120, 230), (130, 160)], 1, [(226, 400), (140, 450), (124, 530), (146, 596)], 1),
    "09.skill": {"L": ([(240, 330), (184, 240), (156, 146), (172, 78)], -1,
                       [(226, 380), (128, 330), (100, 240), (112, 146)], 1)},
}


def _mia2_set(name, side):
    t = MIA2_TENTACLES
    if name in ("01.readyR", "02.readyL"):
        return t["rear"] if side == ("R" if name == "01.readyR" else "L") else t["00.idle"]["L"]
    if name in ("03.attackR", "04.attackL"):
        return None if side == ("R" if name == "03.attackR" else "L") else t["00.idle"]["L"]
    if name[:2] in ("06", "07", "08"):
        return t["hit"]
    return t.get(name, t["00.idle"])["L"]


def mia2_tentacles(cv, ch, ctx):
    """The curls have grown into four big tentacles that rise behind her and follow her blows."""
    name = ctx["pose"]["name"]
    col = (ch["hair"], ch["hair_sh"])
    for side in ("L", "R"):
        shape = _mia2_set(name, side)
        if shape is None:
            shape = MIA2_TENTACLES["00.idle"]["L"][:2] + MIA2_TENTACLES["hit"][2:]
        up, up_curl, low, low_curl = shape
        for ps, c, w0 in ((low, low_curl, 50), (up, up_curl, 58)):
            q = ps if side == "L" else pts_mirror(ps)
            cc = c if side == "L" else -c
            weapons.tentacle(cv, curled(q, turn=58 * cc), w0, 10, col, sucker=ch["sucker"])


def mia2_lash(cv, ch, ctx):
    """A blow of the second form: the tentacle on that side shoots at the player like a fist, swelling
    as it comes nearer, its tip rolled up and seen end-on, suckers out."""
    from svg import taper_band
    name = ctx["pose"]["name"]
    sx = 1 if name == "03.attackR" else -1
    o = lambda x, y: (300 + sx * (x - 300), y)
    ps = [o(372, 318), o(420, 290), o(452, 310), o(442, 360)]
    left, right = taper_band(ps, lambda i, n: 34 + 56 * i / (n - 1))
    cv.cel(smooth(left + right[::-1], t=0.85), ch["hair"], ch["hair_sh"], off=(7, 6))
    c = o(428, 384)
    r = 62
    cv.cel(ellipse_path(c[0], c[1], r, r * 0.94), ch["hair"], ch["hair_sh"], off=(10, 8))
    # the rolled tip: a spiral from the rim inward, suckers along it
    spiral = []
    for i in range(22):
        t = i / 21
        a = math.radians(-120 + sx * t * 560)
        rr = r * (0.86 - 0.74 * t)
        spiral.append((c[0] + math.cos(a) * rr, c[1] + math.sin(a) * rr * 0.94))
    cv.stroke(smooth(spiral, closed=False), OUTLINE, 5)
    for i in range(1, 20, 3):
        p0 = spiral[i]
        cv.fill(ellipse_path(p0[0], p0[1] + 6, 7 - i * 0.2, 7 - i * 0.2), ch["sucker"], stroke=OUTLINE, sw=2.5)
    cv.fill(ellipse_path(c[0] - 26, c[1] - 30, 10, 6), "#ffffff", opacity=0.8)


MIA2 = dict(MIA)
for k in ("arms", "arm_wave", "fx_back", "fx_front"):
    MIA2.pop(k, None)
MIA2.update(
    key="mia2", name="Mia (second form)",
    hair="#5f2c82", hair_sh="#431b60", brow="#3b1658", iris="#b060f0", iris_sh="#8a3bd6",
    eye_glow="#e8a8ff", sucker="#d9b3ff", top=("#8a3a9a", "#66267a"), stripe="#a95cb8",
    vest=("#231634", "#170e24"), upper=("#8a3a9a", "#66267a"),
    hand=dict(kind="claw", base=SKIN[0], shade=SKIN[1], nail="#6a2a8e"),
    aura_c=("#b45cff", "#5e2c8e"), mask_pin=False, blush_always=False,
    arms={"claws": dict(elbow=(160, 430), hand=(160, 318), facing="front", scale=0.8),
          "windup": dict(elbow=(112, 270), hand=(142, 138)),
          "reach": dict(elbow=(190, 420), hand=(232, 360)),
          "claw_high": dict(elbow=(150, 250), hand=(174, 150), facing="front", scale=0.8)},
    ex={"idle": dict(eyes="open", brows="angry", mouth="smirk"),
        "ready": dict(mouth="grin"), "skill": dict(eyes="open", brows="angry", mouth="grin")},
    # no boxing guard any more: clawed hands held up and out, a crown of tentacles over her shoulders
    poses={"00.idle": dict(L="claws", R="claws"),
           "01.readyR": dict(L="claws", R="windup", lean=3),
           "02.readyL": dict(L="windup", R="claws", lean=-3),
           "03.attackR": dict(L="claws", R="guard_back", strike="R", strike_at=(428, 384), lean=-2),
           "04.attackL": dict(L="guard_back", R="claws", strike="L", strike_at=(172, 384), lean=2),
           "05.shield": dict(L="block", R="block"),
           "09.skill": dict(L="claw_high", R="claw_high", aura=True)},
)
MIA2["bang_shadow"] = MIA["bang_shadow"]
# the tentacles grow from her back, so they stay put when a blow knocks her head aside
MIA2["behind"] = mia2_tentacles


def mia2_face_behind(cv, ch, ctx):
    """Behind the cut-in face: her curls, and the two tentacles that rise past her cheeks."""
    mia_behind(cv, ch, ctx)
    for side in (-1, 1):
        ps = [(300 + side * 90, 300), (300 + side * 200, 250), (300 + side * 230, 130), (300 + side * 180, 40)]
        weapons.tentacle(cv, ps, 62, 20, (ch["hair"], ch["hair_sh"]), sucker=ch["sucker"])


MIA2["face_behind"] = mia2_face_behind


def mia2_wall(cv, ch, ctx):
    """Blocking: two tentacles wrap round from her back and cross in front of her like a barred gate."""
    col = (ch["hair"], ch["hair_sh"])
    base = [(112, 560), (180, 500), (300, 452), (420, 400), (470, 330)]
    for q, c in ((base, 58), (pts_mirror(base), -58)):
        weapons.tentacle(cv, curled(q, turns=4, turn=-c), 56, 16, col, sucker=ch["sucker"])


MIA2["fx_front"] = {"03.attackR": mia2_lash, "04.attackL": mia2_lash, "05.shield": mia2_wall}


def mia2_skill_back(cv, ch, ctx):
    # a whirlpool of ink turning behind her, its light edges catching the violet glow
    for k, (r, w, a) in enumerate(((232, 30, 0.8), (176, 22, 0.75), (116, 16, 0.7))):
        pts = []
        for i in range(10):
            t = math.radians(-210 + i * 34 + k * 50)
            rr = r * (0.78 + 0.22 * i / 9)
            pts.append((300 + math.cos(t) * rr, 360 + math.sin(t) * rr * 1.1))
        d = smooth(pts, closed=False)
        cv.stroke(d, "#1a0f2a", w, opacity=a)
        cv.stroke(d, "#b060f0", 4, opacity=a)


def mia2_skill_fx(cv, ch, ctx):
    ink_splats(cv, ((112, 470, 30), (488, 470, 34), (440, 600, 22), (160, 600, 20)), color="#1a0f2a")
    # every raised tentacle charged, ready to come down on the princess
    up, _, low, _ = MIA2_TENTACLES["09.skill"]["L"]
    for tip in (up[-1], low[-1]):
        for p in (tip, mirror_x(tip)):
            fx.glow_blob(cv, p[0], p[1] - 10, 38, color="#e8a8ff", alpha=0.75)
    for x, y in ((262, 192), (338, 192)):
        fx.glow_blob(cv, x, y, 40, color="#d08cff", alpha=0.6)


MIA2["skill_fx"] = mia2_skill_fx
MIA2["fx_back"] = {"09.skill": mia2_skill_back}


# ================================================================ 05 Sophia, the tuna

SOPHIA_HAIR = ("#2d3f7a", "#1f2d5c")
SILVER = ("#d3dbe7", "#a4afc0")


def _sophia_front():
    return (Path((222, 250)).curve([(208, 192), (210, 128), (236, 84), (276, 62), (312, 58), (352, 68),
                                    (384, 96), (396, 142), (392, 200), (380, 252)])
            .fringe([(370, 204), (366, 156), (356, 126), (340, 150), (318, 116), (296, 148), (270, 114),
                     (250, 146), (238, 128), (232, 176), (234, 214), (222, 250)], 0.1)
            .Z())


def sophia_hair_back(cv, ch, ex):
    cv.cel(smooth([(220, 252), (204, 196), (204, 130), (226, 86), (264, 60), (300, 54), (336, 60),
                   (374, 86), (396, 130), (396, 196), (380, 252)]), ch["hair"], ch["hair_sh"])


def sophia_behind(cv, ch, ctx):
    # a long high ponytail falling behind her back
    d = smooth([(330, 70), (400, 60), (446, 110), (452, 220), (432, 360), (440, 470), (410, 520),
                (398, 420), (404, 300), (392, 180), (350, 110)], t=0.8)
    cv.cel(d, ch["hair"], ch["hair_sh"], off=(10, 6))
    cv.stroke(Path((410, 90)).curve([(436, 180), (420, 330), (424, 460)]).d(), SILVER[0], 7)


def sophia_hair_front(cv, ch, ex):
    d = _sophia_front().d()
    cv.cel(d, ch["hair"], ch["hair_sh"], off=(9, 7))
    # silver streaks through the fringe
    cv.inside(d, lambda: (cv.fill(poly([(300, 40), (330, 40), (300, 170), (276, 170)]), SILVER[0]),
                          cv.fill(poly([(236, 60), (252, 60), (232, 260), (218, 260)]), SILVER[0])))
    cv.outline(d)
    # the fin-shaped ornament above her ear
    fin = smooth([(372, 118, 0), (420, 70, 0), (412, 110), (398, 138, 0)], t=0.5)
    fin = face.sharp([(370, 122, 0), (414, 66, 0), (408, 100), (394, 140, 0)])
    cv.cel(fin, GOLD[0], GOLD[1], off=(4, 4))
    cv.stroke(poly([(380, 122), (406, 84)], closed=False), GOLD[1], 3)
    cv.fill(ellipse_path(384, 134, 8, 8), SILVER[0], stroke=OUTLINE, sw=3.5)


def sophia_torso(cv, ch, ctx):
    t = body.torso_path(1.03)
    cv.cel(t, WHITE[0], WHITE[1], off=(12, 8))
    # navy side panel of the fencing jacket, closing diagonally
    panel = poly([(320, 300), (410, 330), (420, 730), (300, 730), (300, 520), (350, 360)])
    cv.inside(t, lambda: cv.fill(panel, NAVY[0]))
    cv.outline(t)
    cv.stroke(Path((320, 300)).curve([(350, 360), (300, 520)]).d(), OUTLINE, 5)
    for k, (x, y) in enumerate(((336, 336), (342, 380), (330, 430), (314, 480))):
        # tuna finlets down the closure
        fin = poly([(x, y - 10), (x + 22, y), (x, y + 10)])
        cv.fill(fin, GOLD[0], stroke=OUTLINE, sw=3.5)
    # high collar
    col = smooth([(264, 266), (300, 276), (336, 266), (342, 300), (300, 312), (258, 300)], t=0.6)
    cv.cel(col, WHITE[0], WHITE[1], off=(4, 4))
    belt(cv, 532, NAVY, buckle=SILVER)


SOPHIA = base_char(
    key="sophia", name="Sophia",
    hair=SOPHIA_HAIR[0], hair_sh=SOPHIA_HAIR[1], brow="#1f2d5c", iris="#2f7fc1", iris_sh="#1f5a91",
    upper=WHITE, fore=WHITE, arm_r=22,
    hand=dict(kind="fist", base=WHITE[0], shade=WHITE[1]),
    hand_R=dict(kind="fist", base=NAVY[0], shade=NAVY[1]),
    aura_c=("#9fd4ff", "#2f7fc1"), glow_weapon=True,
    hair_back=sophia_hair_back, hair_front=sophia_hair_front, hair_behind=sophia_behind,
    torso=sophia_torso,
    weapon={"L": weapons.rapier},
    arms={"en_garde": dict(elbow=(184, 462), hand=(232, 404)),
          "cross_high": dict(elbow=(330, 392), hand=(440, 240)),
          "thrust_cross": dict(elbow=(300, 400), hand=(392, 372), facing="front", scale=1.0),
          "thrust": dict(elbow=(200, 400), hand=(212, 372), facing="front", scale=1.0),
          "lunge": dict(elbow=(220, 420), hand=(252, 392), facing="front", scale=1.15),
          "windup": dict(elbow=(104, 300), hand=(124, 184)),
          "back_hand": dict(elbow=(136, 310), hand=(118, 226)),
          "hip": dict(elbow=(146, 440), hand=(214, 506)),
          "parry": dict(elbow=(214, 486), hand=(292, 410))},
    ex={"idle": dict(eyes="open", brows="determined", mouth="flat"),
        "ready": dict(mouth="flat", eyes="fierce"),
        "skill": dict(eyes="fierce", brows="determined", mouth="shout")},
    # a fencer's en garde: upright, the point held out at the princess across her body, the other
    # hand on her hip
    poses={"00.idle": dict(L="en_garde", R="hip", rapier_turn=58, rapier_len=150),
           "01.readyR": dict(L="cross_high", R="hip", rapier_turn=-48, order=("R", "L"), rapier_len=150),
           "02.readyL": dict(L="windup", R="hip", rapier_turn=-16, rapier_len=96),
           "03.attackR": dict(L="thrust_cross", R="hip", strike="R"),
           "04.attackL": dict(L="thrust", R="hip", strike="L"),
           "05.shield": dict(L="parry", R="block", rapier_turn=-52, rapier_len=150, order=("R", "L")),
           "09.skill": dict(L="lunge", R="back_hand", aura=True, strike="L", strike_at=(252, 392), lean=-3,
                            no_strike_fx=True)},
)
SOPHIA["bang_shadow"] = _sophia_front().moved(4, 12).d()


def sophia_skill_back(cv, ch, ctx):
    # a tuna's dash: long silver streaks trailing behind her
    for k, y in enumerate((300, 360, 420, 480, 540)):
        for side in (-1, 1):
            x0 = 300 + side * (150 + (k % 2) * 24)
            x1 = 300 + side * (226 - (k % 3) * 10)
            cv.stroke(poly([(x0, y), (x1, y - 14)], closed=False), SILVER[0], 12)
            cv.stroke(poly([(x0, y), (x1, y - 14)], closed=False), "#ffffff", 4)


def sophia_skill_fx(cv, ch, ctx):
    """A flurry of thrusts: the point seems to be everywhere at once round the cup guard."""
    hx, hy = body.arm_points("lunge", "L", ctx["pose"].get("lean", 0.0), ch)[2]
    for k, (dx, dy, r) in enumerate(((-118, -52, 22), (-96, 70, 18), (112, -70, 20), (120, 58, 24), (0, -128, 18),
                                     (-30, 132, 16), (150, 150, 14))):
        x, y = hx + dx, hy + dy
        cv.stroke(poly([lerp((hx, hy), (x, y), 0.45), (x, y)], closed=False), "#ffffff", 5)
        fx.sparkle(cv, x, y, r, "#fff6c2" if k % 2 else "#ffffff")


SOPHIA["fx_back"] = {"09.skill": sophia_skill_back}
SOPHIA["skill_fx"] = sophia_skill_fx


# ================================================================ 06 Julia, the shark

JULIA_HOOD = ("#6f8399", "#54667b")


def _julia_bangs():
    return (Path((226, 230)).curve([(214, 190), (218, 140), (244, 118), (300, 110), (356, 118), (382, 140),
                                    (386, 190), (374, 230)])
            .fringe([(366, 190), (360, 154), (344, 170), (330, 140), (312, 172), (298, 140), (280, 170),
                     (264, 140), (250, 168), (238, 152), (234, 196), (226, 230)], 0.15)
            .Z())


def julia_hair_back(cv, ch, ex):
    # the hood: a grey shark head over her own
    hood = smooth([(196, 300), (190, 200), (198, 120), (232, 72), (300, 50), (368, 72), (402, 120),
                   (410, 200), (404, 300)], t=0.9)
    cv.cel(hood, JULIA_HOOD[0], JULIA_HOOD[1], off=(10, 7))
    cv.fill(smooth([(216, 250), (212, 170), (232, 126), (300, 108), (368, 126), (388, 170), (384, 250)]), "#3a2f45")


def julia_hair_front(cv, ch, ex):
    cv.cel(_julia_bangs().d(), ch["hair"], ch["hair_sh"], off=(8, 6))
    brim = Path((204, 176)).curve([(226, 120), (300, 98), (374, 120), (396, 176)])
    brim.L((412, 168)).curve([(392, 100), (300, 72), (208, 100), (188, 168)]).Z()
    # rounded cartoon teeth along the brim
    for k in range(9):
        t = k / 8
        ang = math.radians(200 + t * 140)
        cx = 300 + math.cos(ang) * 102
        cy = 180 + math.sin(ang) * 74
        tooth = smooth([(cx - 11, cy - 6), (cx + 11, cy - 6), (cx + 6, cy + 14), (cx, cy + 19), (cx - 6, cy + 14)], t=0.7)
        cv.fill(tooth, "#ffffff", stroke=OUTLINE, sw=3.5)
    cv.cel(brim.d(), JULIA_HOOD[0], JULIA_HOOD[1], off=(5, 5))
    # the shark's own eyes and fin
    for x in (222, 378):
        cv.fill(ellipse_path(x, 118, 8, 9), OUTLINE)
        cv.fill(ellipse_path(x - 2, 115, 2.5, 2.5), "#ffffff")
    fin = face.sharp([(274, 70, 0), (314, 52, 0), (310, 64), (328, 68, 0)])
    cv.cel(fin, JULIA_HOOD[0], JULIA_HOOD[1], off=(4, 4))


def julia_torso(cv, ch, ctx):
    t = body.torso_path(1.1)
    cv.cel(t, JULIA_HOOD[0], JULIA_HOOD[1], off=(12, 8))
    belly = smooth([(262, 300), (300, 310), (338, 300), (356, 420), (350, 730), (250, 730), (244, 420)], t=0.8)
    cv.cel(belly, "#eef2f6", "#c9d3de", off=(8, 6))
    cv.stroke(poly([(300, 312), (300, 720)], closed=False), "#8a97a8", 4)
    for side in (-1, 1):
        for k in range(3):
            x = 300 + side * (76 + k * 14)
            cv.stroke(Path((x, 380)).Q((x + side * 10, 410), (x, 440)).d(), OUTLINE, 4)
    # hood drape around the neck
    for side in (-1, 1):
        cv.cel(smooth([(300 + side * 20, 282), (300 + side * 86, 272), (300 + side * 104, 312),
                       (300 + side * 60, 324)], t=0.7), JULIA_HOOD[0], JULIA_HOOD[1], off=(5, 4))
    belt(cv, 540, ("#3b3f52", "#2a2d3c"), buckle=STEEL)


JULIA = base_char(
    key="julia", name="Julia",
    hair="#8aa2bb", hair_sh="#6a8199", brow="#4c5d70", iris="#3fb6d6", iris_sh="#2a8aa8",
    upper=JULIA_HOOD, fore=JULIA_HOOD, arm_r=25,
    hand=dict(kind="fist", base="#3b3f52", shade="#2a2d3c", wrap=SKIN[0]),
    aura_c=("#8fd8ff", "#2f7fc1"),
    hair_back=julia_hair_back, hair_front=julia_hair_front,
    torso=julia_torso,
    weapon={"L": weapons.broad_knife},
    arms={"shoulder": dict(elbow=(186, 470), hand=(226, 356)),
          "chop": dict(elbow=(110, 306), hand=(150, 190)),
          "knife_cross": dict(elbow=(176, 478), hand=(226, 426)),
          "fist_fwd": dict(elbow=(200, 440), hand=(248, 340))},
    ex={"idle": dict(eyes="open", brows="determined", mouth="smirk"),
        "ready": dict(mouth="grin"), "skill": dict(eyes="fierce", brows="angry", mouth="grin")},
    # the band's proud leader: the broad knife laid back on her shoulder, the other fist up
    poses={"00.idle": dict(L="shoulder", R="fist_fwd", blade_turn=-40, knife_len=0.9),
           "01.readyR": dict(L="shoulder", R="windup", blade_turn=-40, knife_len=0.9),
           "02.readyL": dict(L="chop", R="fist_fwd", blade_turn=-24, knife_len=0.6),
           "03.attackR": dict(L="shoulder", R="strike", blade_turn=-40, knife_len=0.9),
           "04.attackL": dict(L="slash", R="guard_back", strike=None, slash="L", lean=4),
           "05.shield": dict(blade_turn=-20),
           "06.damageR": dict(blade_turn=40, knife_len=0.8),
           "07.damageL": dict(blade_turn=-70, knife_len=0.8),
           "08.damageU": dict(blade_turn=-70, knife_len=0.8),
           "09.skill": dict(L="knife_cross", R="fist_fwd", aura=True, blade_turn=78, knife_len=1.0)},
)
JULIA["bang_shadow"] = _julia_bangs().moved(3, 10).d()


def julia_jaws(cv, ch, ctx):
    """Behind her skill, the open mouth of a great shark: a dark maw ringed with rounded teeth."""
    cx, cy, rx, ry = 300, 372, 222, 286
    maw = ellipse_path(cx, cy, rx, ry)
    cv.fill(maw, "#1f3550", opacity=0.85)
    cv.outline(maw, 6)
    for row, (a0, a1) in ((1, (200, 340)), (-1, (30, 150))):
        for i in range(9):
            a = math.radians(a0 + (a1 - a0) * i / 8)
            x, y = cx + math.cos(a) * rx * 0.97, cy + math.sin(a) * ry * 0.97
            inward = norm(sub((cx, cy), (x, y)))
            side = perp(inward)
            tip = add((x, y), mul(inward, 34))
            tooth = smooth([add((x, y), mul(side, 15)), add(lerp((x, y), tip, 0.7), mul(side, 8)), tip,
                            add(lerp((x, y), tip, 0.7), mul(side, -8)), add((x, y), mul(side, -15))], t=0.8)
            cv.fill(tooth, "#ffffff", stroke=OUTLINE, sw=3.5)


def julia_skill_fx(cv, ch, ctx):
    # a shark fin cutting through a wave at her feet
    for side in (-1, 1):
        x = 300 + side * 170
        wave = Path((x - 60, 560)).curve([(x - 26, 540), (x, 556), (x + 26, 540), (x + 60, 560)]).L((x + 60, 600), (x - 60, 600)).Z()
        cv.fill(wave.d(), "#2f7fc1", opacity=0.9)
        cv.outline(wave.d(), 5)
    fin = face.sharp([(420, 552, 0), (456, 470, 0), (468, 506), (494, 554, 0)])
    cv.cel(fin, JULIA_HOOD[0], JULIA_HOOD[1], off=(5, 5))


JULIA["fx_back"] = {"09.skill": julia_jaws}
JULIA["skill_fx"] = julia_skill_fx
