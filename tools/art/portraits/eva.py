"""Eva, the princess: strawberry-blonde high ponytail, gold tiara, green eyes, red-and-white top."""
from svgkit import Pic, spline, ellipse_path, fringe, OUTLINE, WHITE
from face import Head, SKIN_LIGHT
import body
from palette import RED, GOLD, ROYAL_WHITE

HAIR = ('#f6ae7b', '#d98660')
BROW = '#a5553a'
EYES = ('#4fb36a', '#2f7d49')

EXPRESSIONS = {
    # brows, eyes, mouth, extras
    'calm': dict(brow=dict(raise_=0, tilt=0), eyes=dict(), mouth='smile'),
    'surprised': dict(brow=dict(raise_=14, tilt=-3, arch=9), eyes=dict(open_=1.12, iris=0.78, lower=1.05), mouth='gasp'),
    'angry': dict(brow=dict(raise_=-6, tilt=12, arch=2, thick=10), eyes=dict(open_=0.78, tilt=7, look=(-7, 1)), mouth='grit'),
    'sad': dict(brow=dict(raise_=4, tilt=-10, arch=2), eyes=dict(open_=0.7, look=(-4, 6), lower=0.95), mouth='frown'),
}


def ponytail(p):
    d = spline([(262, 128), (296, 92), (344, 84), (384, 106), (398, 160), (392, 250), (384, 340), (392, 430),
                (408, 510), (382, 548), (366, 490), (356, 410), (350, 330), (344, 250), (330, 180), (300, 148)])
    p.form(d, *HAIR, k=14)
    for pts in ([(374, 126), (384, 200), (376, 290)], [(362, 320), (370, 410), (386, 500)]):
        p.line(spline(pts, closed=False), sw=3.5)


def hair_back(p):
    d = spline([(136, 300), (128, 220), (150, 150), (214, 112), (290, 116), (338, 160), (350, 240), (342, 320),
                (320, 340), (316, 250), (232, 200), (150, 250)])
    p.form(d, *HAIR, k=12)


BANGS = [(142, 252), (136, 190), (162, 140), (214, 112), (276, 114), (322, 144), (342, 196)] + fringe(
    (344, 252, 'c'), [(328, 232, 306, 180), (278, 212, 256, 172), (224, 210, 202, 176),
                      (162, 236, 0, 0)], (144, 252, 'c'), sweep=8)[1:-1]
SIDE_LOCK_FAR = [(150, 214), (160, 250), (158, 300), (150, 352, 'c'), (138, 310), (134, 250)]
SIDE_LOCK_NEAR = [(318, 210), (330, 250), (336, 300), (344, 352, 'c'), (352, 300), (346, 230)]


def hair_front(p, head):
    for pts in (BANGS, SIDE_LOCK_FAR, SIDE_LOCK_NEAR):
        p.shadow(spline(pts), head.face_clip, head.skin_sh, dx=6, dy=12)
    p.form(spline(SIDE_LOCK_FAR), *HAIR, k=8)
    p.form(spline(SIDE_LOCK_NEAR), *HAIR, k=8)
    p.form(spline(BANGS), *HAIR, k=10)
    # Two strands on the crown of the head, starting below the tiara's band so they never cross it.
    p.line(spline([(180, 170), (172, 196)], closed=False), sw=3)
    p.line(spline([(256, 146), (264, 176)], closed=False), sw=3)


def tiara(p):
    d = spline([(184, 150, 'c'), (204, 132), (220, 118, 'c'), (236, 98, 'c'), (252, 116, 'c'), (270, 124),
                (290, 138, 'c'), (282, 148, 'c'), (234, 128), (190, 160, 'c')])
    p.form(d, *GOLD, k=4, sw=4)
    p.form(ellipse_path(236, 122, 8, 9), *RED, k=3, sw=3)
    p.fill(ellipse_path(233 - 2 * p.m, 119, 2.5, 2.5), WHITE, stroke=False)
    p.form(ellipse_path(206, 140, 5, 5), *RED, k=2, sw=3)
    p.form(ellipse_path(268, 132, 5, 5), *RED, k=2, sw=3)


def top(p):
    """Sleeveless boxing top: red body, white V collar and hem band, gold trim."""
    d = spline([(150, 428, 'c'), (196, 414, 'c'), (230, 486, 'c'), (270, 412, 'c'), (312, 424, 'c'), (340, 520),
                (334, 640), (330, 800, 'c'), (132, 800, 'c'), (126, 640), (118, 520)])
    clip = p.form(d, *RED, k=16)
    # White collar band along the V.
    p.inside(clip, spline([(140, 420, 'c'), (196, 406, 'c'), (230, 470, 'c'), (272, 404, 'c'), (330, 420, 'c'),
                           (330, 446, 'c'), (282, 440, 'c'), (230, 520, 'c'), (184, 440, 'c'), (140, 450, 'c')]),
             ROYAL_WHITE[0])
    p.line(spline([(150, 452), (184, 442), (230, 520), (282, 442), (332, 450)], closed=False), sw=4)
    # A gold crest at the chest.
    p.form(spline([(230, 556, 'c'), (250, 576), (230, 600, 'c'), (210, 576)]), *GOLD, k=4, sw=4)
    # Hem: white band with gold trim, then the belt line.
    p.inside(clip, spline([(100, 712, 'c'), (360, 712, 'c'), (360, 800, 'c'), (100, 800, 'c')]), ROYAL_WHITE[0])
    p.inside(clip, spline([(100, 700, 'c'), (360, 700, 'c'), (360, 716, 'c'), (100, 716, 'c')]), GOLD[0])
    p.line(spline([(128, 700), (334, 700)], closed=False), sw=4)
    p.line(spline([(128, 716), (334, 716)], closed=False), sw=4)


def posed_arms(p, head, far_pose, near_pose, glove_at=None):
    """Bare arms with white wraps on the forearms and red gloves, in a pose of body.POSES."""
    sk, sh = head.skin, head.skin_sh
    ends = []
    for side, pose in (('far', far_pose), ('near', near_pose)):
        s, e, w, hnd, ang = body.pose_points('f', side, pose)
        body.limb(p, s, e, 50, 44, sk, sh, k=9)
        body.limb(p, e, w, 44, 38, sk, sh, k=7)
        # The wrap covers the forearm's lower half.
        a = (e[0] + (w[0] - e[0]) * 0.42, e[1] + (w[1] - e[1]) * 0.42)
        body.limb(p, a, w, 44, 40, *ROYAL_WHITE, k=5)
        for t in (0.62, 0.82):
            c = (e[0] + (w[0] - e[0]) * t, e[1] + (w[1] - e[1]) * t)
            dx, dy = w[0] - e[0], w[1] - e[1]
            ln = (dx * dx + dy * dy) ** 0.5 or 1
            nx, ny = -dy / ln * 20, dx / ln * 20
            p.line(spline([(c[0] + nx, c[1] + ny - 3), (c[0] - nx, c[1] - ny + 3)], closed=False), sw=2.5)
        ends.append((side, hnd, ang))
    for side, hnd, ang in (glove_at or ends):
        raised = abs(ang) > 90
        body.glove(p, hnd, *RED, *GOLD, r=52 if side == 'far' else 56, raised=raised)


def arms(p, head):
    posed_arms(p, head, 'hang', 'hang')


def arms_guard(p, head):
    """Fists raised to the chest: ready to fight."""
    sk, sh = head.skin, head.skin_sh
    p.form(spline([(136, 428), (96, 444), (78, 530), (80, 640, 'c'), (132, 650, 'c'), (128, 540)]), sk, sh, k=10)
    p.form(spline([(80, 616, 'c'), (132, 652, 'c'), (196, 596, 'c'), (150, 556, 'c')]), sk, sh, k=8)
    p.form(spline([(322, 428), (364, 444), (388, 530), (388, 640, 'c'), (336, 650, 'c'), (338, 540)]), sk, sh, k=10)
    p.form(spline([(390, 616, 'c'), (336, 652, 'c'), (276, 600, 'c'), (320, 560, 'c')]), sk, sh, k=8)
    body.glove(p, (176, 520), *RED, *GOLD, r=54, raised=True)
    body.glove(p, (300, 528), *RED, *GOLD, r=58, raised=True)


def draw(expr='calm'):
    p = Pic(faces_right=True)
    head = Head(p, SKIN_LIGHT, 'f', EYES, BROW)
    e = EXPRESSIONS[expr]
    ponytail(p)
    hair_back(p)
    body.torso(p, 'f', *head_skin(head))
    head.neck()
    top(p)
    if expr == 'angry':
        arms_guard(p, head)
    elif expr == 'calm':
        # A fist on the hip: at ease, and ready.
        posed_arms(p, head, 'hip', 'hang')
    elif expr == 'surprised':
        posed_arms(p, head, 'up', 'up')
    else:
        # Sad: both gloves drawn together at the chest.
        posed_arms(p, head, 'chest', 'chest')
    head.face()
    head.eyes(**e['eyes'])
    head.nose()
    head.mouth(e['mouth'])
    if expr == 'calm':
        head.blush()
    if expr == 'sad':
        head.tear(276, 296, 0.8)
    if expr == 'surprised':
        head.sweat(330, 200)
    head.brows(colour=BROW, **e['brow'])
    hair_front(p, head)
    tiara(p)
    return p.svg()


def head_skin(head):
    return head.skin, head.skin_sh
