"""Eva, the princess: her face for the cut-in and her figure seen from behind for the finishing move.

The player fights as Eva, so the battle never shows her from the front except in the cut-in; the
finishing move shows her from behind, striking into the screen at the opponent.
"""
import math

from svg import OUTLINE, Path, f, smooth, poly, capsule, ellipse_path, pts_mirror, add, sub, mul, norm, perp, lerp, rot
import body
import face
import fx
from cast import base_char, SKIN, RED, GOLD, WHITE, HI

EVA_HAIR = ("#f6ae7b", "#d98660")   # strawberry blonde, the same as her portraits
WRAP = ("#fbf6ee", "#dcd2c4")


def _eva_front():
    return (Path((222, 246)).curve([(206, 192), (208, 128), (234, 84), (274, 62), (304, 58), (344, 66),
                                    (378, 92), (394, 136), (394, 192), (380, 246)])
            .fringe([(370, 200), (366, 152), (356, 124), (346, 158), (330, 114), (314, 156), (302, 110),
                     (284, 154), (268, 112), (252, 150), (240, 124), (234, 172), (236, 208), (222, 246)], 0.13)
            .Z())


def eva_ponytail(cv, ch, ex):
    """The high ponytail, tied at the crown and streaming out behind her head."""
    flick = ex.get("flick", 0)
    d = smooth([(330, 70), (380, 40), (440, 52 + flick), (480, 96 + flick), (500, 160 + flick * 1.4),
                (478, 228 + flick), (450, 190 + flick), (430, 132), (392, 96)], t=0.85)
    cv.cel(d, ch["hair"], ch["hair_sh"], off=(8, 6))
    cv.stroke(Path((392, 62)).curve([(446, 80 + flick * 0.5), (470, 150 + flick)]).d(), ch["hair_sh"], 4)


def eva_hair_back(cv, ch, ex):
    eva_ponytail(cv, ch, ex)
    cv.cel(smooth([(220, 250), (204, 194), (204, 130), (226, 86), (264, 60), (300, 54), (336, 60),
                   (374, 86), (396, 130), (396, 194), (380, 250)]), ch["hair"], ch["hair_sh"])


def tiara(cv, cx, cy, s=1.0):
    pts = [(-46, 10), (-40, -6), (-26, 2), (-14, -16), (0, -4), (14, -16), (26, 2), (40, -6), (46, 10), (0, 16)]
    pts = [(cx + x * s, cy + y * s) for x, y in pts]
    cv.cel(poly(pts), GOLD[0], GOLD[1], off=(3, 3), sw=4)
    cv.cel(ellipse_path(cx, cy + 2 * s, 6 * s, 6 * s), RED[0], RED[1], off=(2, 2), sw=3)
    cv.fill(ellipse_path(cx - 2 * s, cy, 2 * s, 2 * s), HI)


def eva_hair_front(cv, ch, ex):
    cv.cel(_eva_front().d(), ch["hair"], ch["hair_sh"], off=(9, 7))
    for a, b in (((296, 70), (282, 104)), ((334, 72), (348, 106))):
        cv.stroke(poly([a, b], closed=False), ch["hair_sh"], 4)
    tiara(cv, 300, 78)


EVA = base_char(
    key="eva", name="Eva",
    hair=EVA_HAIR[0], hair_sh=EVA_HAIR[1], brow="#b8673f", iris="#4fb36a", iris_sh="#2f7d49",
    hair_back=eva_hair_back, hair_front=eva_hair_front,
    hand=dict(kind="glove", base=RED[0], shade=RED[1], cuff=GOLD[0], cuff_sh=GOLD[1]),
)
EVA["bang_shadow"] = _eva_front().moved(4, 12).d()


# ---------------------------------------------------------------- Eva from behind

def back_head(cv, c, r=64, flick=0.0):
    """The back of Eva's head: hair, the high ponytail rising from the crown and streaming to one side,
    and the tiara's points peeking over the top."""
    cx, cy = c
    for side in (-1, 1):
        cv.cel(smooth([(cx + side * r * 0.92, cy - 4), (cx + side * (r + 12), cy + 8), (cx + side * (r + 8), cy + 30),
                       (cx + side * r * 0.9, cy + 34)]), SKIN[0], SKIN[1], off=(3, 3))
    tiara(cv, cx - r * 0.1, cy - r * 1.02, 1.15)
    head = smooth([(cx, cy - r * 1.02), (cx + r * 0.78, cy - r * 0.72), (cx + r * 1.02, cy), (cx + r * 0.8, cy + r * 0.8),
                   (cx, cy + r * 1.05), (cx - r * 0.8, cy + r * 0.8), (cx - r * 1.02, cy), (cx - r * 0.78, cy - r * 0.72)])
    cv.cel(head, EVA_HAIR[0], EVA_HAIR[1], off=(10, 8))
    for k in (-0.5, 0, 0.5):
        cv.stroke(Path((cx + k * r * 0.3, cy - r * 0.55)).Q((cx + k * r * 1.3, cy + r * 0.1), (cx + k * r * 0.8, cy + r * 0.95)).d(),
                  EVA_HAIR[1], 4)
    tie = (cx + r * 0.05, cy - r * 0.62)
    tail = smooth([(tie[0] - 16, tie[1] + 4), (tie[0] - 4, tie[1] - 40), (tie[0] + 40, tie[1] - 62),
                   (tie[0] + 96 + flick, tie[1] - 30), (tie[0] + 124 + flick * 1.4, tie[1] + 50),
                   (tie[0] + 110 + flick * 1.6, tie[1] + 140), (tie[0] + 84 + flick, tie[1] + 60),
                   (tie[0] + 52, tie[1] - 10), (tie[0] + 16, tie[1] + 2)], t=0.85)
    cv.cel(tail, EVA_HAIR[0], EVA_HAIR[1], off=(8, 6))
    cv.stroke(Path((tie[0] + 20, tie[1] - 36)).curve([(tie[0] + 86 + flick, tie[1] - 20), (tie[0] + 106 + flick, tie[1] + 70)]).d(),
              EVA_HAIR[1], 4)
    cv.cel(ellipse_path(tie[0], tie[1], 14, 11), RED[0], RED[1], off=(2, 2), sw=4)


def back_torso(cv):
    """Sleeveless red-and-white top seen from the back, gold trim, bare shoulders."""
    skin = smooth([(-72, -96), (-22, -110), (22, -110), (72, -96), (84, -60), (60, -40), (-60, -40), (-84, -60)], t=0.8)
    cv.cel(skin, SKIN[0], SKIN[1], off=(8, 6))
    top = smooth([(-70, -70), (-30, -56), (30, -56), (70, -70), (80, 20), (66, 140), (-66, 140), (-80, 20)], t=0.8)
    cv.cel(top, RED[0], RED[1], off=(12, 8))
    cv.inside(top, lambda: cv.fill(poly([(-20, -80), (20, -80), (26, 160), (-26, 160)]), WHITE[0]))
    cv.outline(top)
    cv.stroke(Path((-68, -64)).Q((0, -44), (68, -64)).d(), GOLD[0], 6)
    skirt = smooth([(-66, 130), (66, 130), (96, 230), (0, 246), (-96, 230)], t=0.6)
    cv.cel(skirt, RED[0], RED[1], off=(10, 6))
    cv.stroke(Path((-92, 222)).Q((0, 242), (92, 222)).d(), GOLD[0], 6)
    cv.cel(smooth([(-70, 124), (70, 124), (72, 146), (-72, 146)], t=0.4), GOLD[0], GOLD[1], off=(3, 3))


def back_arm(cv, sh, el, hd, glow=None, s=1.0, front=False):
    body.limb(cv, sh, el, 24, 21, SKIN)
    d = norm(sub(hd, el))
    wrist = sub(hd, mul(d, 30 * s))
    body.limb(cv, el, wrist, 21, 19, WRAP)
    for t in (0.3, 0.6):
        p = lerp(el, wrist, t)
        n = perp(d)
        cv.stroke(poly([add(p, mul(n, 18)), add(sub(p, mul(n, 18)), mul(d, 12))], closed=False), WRAP[1], 3)
    if glow:
        fx.glow_blob(cv, hd[0], hd[1], 110 * s, color=glow, alpha=0.85)
    body.hand(cv, EVA["hand"], hd, d, "L", "up", s)


def eva_back(cv, pose, glow=None, flick=0.0):
    """Eva from behind in local units: origin at the base of her neck, up is -y.
    pose: "punch" (left arm straight up, right fist chambered), "crouch", "rise", "upper"."""
    arms = {
        "punch": (((-70, -84), (-78, -200), (-66, -318)), ((70, -84), (118, -6), (90, 64))),
        "crouch": (((-70, -84), (-120, -20), (-90, 50)), ((70, -84), (120, 0), (70, 40))),
        "rise": (((-70, -84), (-130, -10), (-100, 56)), ((70, -84), (110, -170), (70, -250))),
        "upper": (((-70, -84), (-126, -4), (-92, 60)), ((70, -84), (84, -210), (50, -330))),
    }[pose]
    lead_front = pose in ("punch",)
    back_torso(cv)
    (a_sh, a_el, a_hd), (b_sh, b_el, b_hd) = arms
    # the arm that strikes is drawn last so it crosses over the head
    if pose == "punch":
        back_arm(cv, b_sh, b_el, b_hd)
        back_head(cv, (0, -150), flick=flick)
        back_arm(cv, a_sh, a_el, a_hd, glow, s=1.15)
        return a_hd
    back_arm(cv, a_sh, a_el, a_hd)
    back_head(cv, (0, -150), flick=flick)
    back_arm(cv, b_sh, b_el, b_hd, glow, s=1.15 if pose == "upper" else 1.0)
    return b_hd
