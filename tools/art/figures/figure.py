"""Assembles one battle pose of one opponent from the shared parts.

Which side is which: a wind-up "R" is the blow that the player's RIGHT guard stops. The player's right
guard sits on the right of the screen, so the blow comes from the right of the screen: the opponent
winds up with the arm the player sees on the right (her own left arm). Every opponent follows this.
The same holds for the hits: "damageR" is the princess's right punch, which lands on the right of the
screen, so the opponent's head is knocked toward the left.
"""
import math

from svg import Canvas, OUTLINE, f, lerp
import face
import body
import fx

W, H = 600, 700
# The parts are drawn at a base size and scaled up about the face's centre so that the opponent fills
# the 600-unit frame; the base outline is 5 so that it shows at the style's 6 units.
SCALE = 1.2
BASE_LW = 5


# The base drawing stays inside this box (x0, y0, x1, y1 in base units) so that, scaled about the face,
# nothing comes within the picture's 6-unit edge band: base x 55 and 545 and base y 34 land on it.
SAFE = (62, 40, 538, 900)
# The body goes on below the frame; it fades out over these picture rows instead of being cut by the
# bottom edge.
FADE = (614, 692)


def S(p):
    """A point of the base drawing in the picture's own units."""
    return (face.HEAD_C[0] + (p[0] - face.HEAD_C[0]) * SCALE, face.HEAD_C[1] + (p[1] - face.HEAD_C[1]) * SCALE)

POSE_NAMES = ["00.idle", "01.readyR", "02.readyL", "03.attackR", "04.attackL", "05.shield",
              "06.damageR", "07.damageL", "08.damageU", "09.skill"]

EXPRESSIONS = {
    "idle":   dict(eyes="open", brows="determined", mouth="smirk"),
    "ready":  dict(eyes="fierce", brows="angry", mouth="grit"),
    "attack": dict(eyes="fierce", brows="angry", mouth="yell"),
    "shield": dict(eyes="narrow", brows="determined", mouth="grit"),
    "hurt":   dict(eyes="pain", brows="pain", mouth="ouch", sweat=True),
    "hurtU":  dict(eyes="pain", brows="pain", mouth="yell", sweat=True),
    "skill":  dict(eyes="fierce", brows="angry", mouth="shout"),
}

# Generic poses; a character may override any entry. L/R name the arm poses of body.ARMS.
POSES = {
    "00.idle":    dict(L="guard", R="guard", ex="idle"),
    "01.readyR":  dict(L="guard", R="windup", lean=3, ex="ready", cue="R", active="R"),
    "02.readyL":  dict(L="windup", R="guard", lean=-3, ex="ready", cue="L", active="L"),
    "03.attackR": dict(L="guard_back", R="strike", lean=-2, ex="attack", strike="R", active="R"),
    "04.attackL": dict(L="strike", R="guard_back", lean=2, ex="attack", strike="L", active="L"),
    "05.shield":  dict(L="block", R="block", ex="shield", order=("L", "R")),
    "06.damageR": dict(L="flung_up", R="flung_out", lean=-5, tilt=-13, shift=(-12, 0), ex="hurt",
                       hit=(398, 206), hitdeg=20),
    "07.damageL": dict(L="flung_out", R="flung_up", lean=5, tilt=13, shift=(12, 0), ex="hurt",
                       hit=(202, 206), hitdeg=160),
    "08.damageU": dict(L="flung_down", R="flung_down", shift=(0, -10), ex="hurtU", hit=(300, 300),
                       hitdeg=90, dizzy=True),
    "09.skill":   dict(L="raise_high", R="raise_high", ex="skill", aura=True),
}


def pose_for(ch, name):
    p = dict(POSES[name])
    p.update(ch.get("poses", {}).get(name, {}))
    ex = dict(EXPRESSIONS[p["ex"]])
    ex.update(ch.get("ex", {}).get(p["ex"], {}))
    ex.update(p.get("ex_over", {}))
    p["expr"] = ex
    p["name"] = name
    return p


def head_transform(p):
    parts = []
    sx, sy = p.get("shift", (0, 0))
    if sx or sy:
        parts.append(f"translate({f(sx)},{f(sy)})")
    if p.get("tilt"):
        parts.append(f"rotate({f(p['tilt'])} {face.NECK[0]} {face.NECK[1]})")
    return " ".join(parts) or None


def draw_pose(ch, name):
    p = pose_for(ch, name)
    cv = Canvas(W, H, lw=BASE_LW)
    cv.open(mask=cv.fade_mask(*FADE))
    hx, hy = face.HEAD_C
    cv.open(f"translate({hx} {hy}) scale({SCALE}) translate({-hx} {-hy})")
    lean = p.get("lean", 0.0)
    ctx = dict(pose=p, glow=None)
    if ch.get("glow_weapon") and p.get("active"):
        ctx["glow"] = p["active"]
    htf = head_transform(p)

    if p.get("aura"):
        ch.get("aura", default_aura)(cv, ch, ctx)
    if ch.get("fx_back", {}).get(name):
        ch["fx_back"][name](cv, ch, ctx)
    if ch.get("behind"):
        ch["behind"](cv, ch, ctx)
    if ch.get("hair_behind"):
        cv.open(htf)
        ch["hair_behind"](cv, ch, ctx)
        cv.close()

    order = p.get("order", ("L", "R"))
    back_arms = p.get("back", ())
    for side in order:
        if side in back_arms:
            _arm(cv, ch, ctx, side, p[side], lean)

    cv.open(f"rotate({f(lean)} {body.HIP_PIVOT[0]} {body.HIP_PIVOT[1]})" if lean else None)
    body.neck(cv, ch)
    ch["torso"](cv, ch, ctx)
    cv.close()

    face.draw_head(cv, ch, p["expr"], htf)
    if ch.get("head_extra"):
        cv.open(htf)
        ch["head_extra"](cv, ch, ctx)
        cv.close()

    if ch.get("fx_mid", {}).get(name):
        # held in both hands: over the body, under the arms
        ch["fx_mid"][name](cv, ch, ctx)
    if p.get("slash"):
        import weapons
        weapons.slash_arc(cv, p["slash"], glow=ctx["glow"])
    strike = p.get("strike")
    if strike and not p.get("no_strike_fx"):
        _strike_lines(cv, strike, p.get("strike_at"))
        _strike_trail(cv, strike)
    for side, pose_name, alpha in p.get("ghosts", ()):
        # afterimages of a fast arm: the same arm in one translucent tint with light lines
        cv.ghost = (ch["aura_c"][0], "#ffffff")
        cv.open(opacity=alpha)
        _arm(cv, ch, ctx, side, pose_name, lean)
        cv.close()
        cv.ghost = None
    for side in order:
        if side in back_arms or side == strike:
            continue
        _arm(cv, ch, ctx, side, p[side], lean)
    if strike:
        _arm(cv, ch, ctx, strike, p[strike], lean)
    if ch.get("front"):
        ch["front"](cv, ch, ctx)
    if p.get("cue"):
        _windup_marks(cv, p["cue"], p.get("cue_at"))
    if name == "09.skill" and ch.get("skill_fx"):
        ch["skill_fx"](cv, ch, ctx)
    if ch.get("fx_front", {}).get(name):
        ch["fx_front"][name](cv, ch, ctx)
    cv.close()

    # effects in the picture's own units, over everything
    cv.lw = 6
    if p.get("cue"):
        fx.arrow_cue(cv, p["cue"])
    if p.get("hit"):
        ix, iy = S(p["hit"])
        fx.impact(cv, ix, iy, 66, p.get("hitdeg", 0))
    if p.get("dizzy"):
        fx.dizzy(cv, 300, 46, 104)
    cv.close()
    return cv.svg()


def default_aura(cv, ch, ctx, strong=1.0):
    """The charged glow of a skill, sized to stay inside the frame."""
    fx.aura(cv, ch["aura_c"][0], ch["aura_c"][1], cx=300, cy=372, rx=206 * strong, ry=290 * strong)


def _arm(cv, ch, ctx, side, pose, lean):
    weapon = ch.get("weapon", {}).get(side)
    wfn = None
    if weapon:
        def wfn(cv_, at, direction, sd, behind, facing, _w=weapon):
            _w(cv_, ch, ctx, at, direction, sd, behind, facing)
    # glowing hands light only the side that winds up; a glowing weapon lights whichever hand holds it
    glow = ctx["glow"] if ch.get("glow_hands") and side == ctx["glow"] else None
    if ctx["pose"].get("hand_aura"):
        ch = dict(ch, hand_aura=ctx["pose"]["hand_aura"])
    if ctx["pose"].get("hands", {}).get(side):
        # a pose may open or change one hand (a palm that flings ink, a claw)
        ch = dict(ch, **{"hand_" + side: dict(ch.get("hand_" + side, ch["hand"]), **ctx["pose"]["hands"][side])})
    body.arm(cv, ch, side, pose, lean, glow=glow, weapon=wfn)


def _strike_lines(cv, side, at=None):
    """Speed lines fanning out behind a blow that comes at the player."""
    hx, hy = at or ((212, 372) if side == "L" else (388, 372))
    # fan away from the face so that the expression stays readable
    angles = [a for a in range(0, 360, 20) if not (200 < (a if side == "L" else (180 - a) % 360) < 350)]
    fx.burst(cv, hx, hy, min(140, SAFE[2] - hx, hx - SAFE[0]), 14, "#fff4c2", 0.62, 8, opacity=0.75)
    fx.speed_lines(cv, hx, hy, 118, 230, angles, sw=6, box=SAFE)


def _strike_trail(cv, side):
    """The path of the fist from its wind-up down to the player, so the side of the blow reads."""
    sx = -1 if side == "L" else 1
    from svg import Path
    for k in range(3):
        o = k * 12
        p = Path((300 + sx * (150 + o), 136 + o * 0.6)).curve([(300 + sx * (206 + o), 222 + o * 0.3),
                                                               (300 + sx * (204 + o * 0.8), 300 + o * 0.5)])
        cv.stroke(p.d(), OUTLINE, 6 - k)


def _windup_marks(cv, side, at=None):
    """Motion arcs on the inner side of the raised fist, where it swept up from: they stay clear of the
    picture's edge, which the fist is already close to."""
    hx, hy = at or (116 if side == "L" else 484, 122)
    for k in range(2):
        r = 66 + k * 20
        a0, a1 = (-50, 40) if side == "L" else (140, 230)
        pts = [(hx + r * math.cos(math.radians(a)), hy + r * math.sin(math.radians(a)))
               for a in (a0, (a0 + a1) / 2, a1)]
        cv.stroke(face.open_path(pts), OUTLINE, 6 - k * 1.5)
