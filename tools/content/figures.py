"""Layer painters for the persons: body, normal face, the 13 emotions, clothes and hair, all on one
256 x 512 canvas so every layer of a person lines up."""
from raster import Canvas, rgb, shade

W, H = 256, 512
CX = 128
HEAD = (128, 96, 33, 40)
EMOTIONS = ["anger", "disgust", "drunk", "fear", "flirt", "laugh", "sadness",
            "scream", "serious", "smirk", "smile", "surprise", "regret"]

# Figure builds: shoulder, waist and hip half widths.
BUILDS = {
    "slim": (44, 31, 42),
    "athletic": (50, 37, 45),
    "male": (56, 42, 42),
    "big": (64, 54, 54),
}


def new():
    return Canvas(W, H)


def _arm_points(build, side):
    sw, _, _ = BUILDS[build]
    s = 1 if side > 0 else -1
    return [(CX + s * (sw - 7), 162), (CX + s * (sw + 7), 226), (CX + s * (sw + 3), 286)]


def body(build, skin, under="#3b4a63"):
    c = new()
    sw, ww, hw = BUILDS[build]
    dark = shade(skin, 0.86)
    legw = 20 if build != "big" else 24
    for s in (-1, 1):
        x_out = CX + s * (hw - 3)
        x_in = CX + s * 5
        c.polygon([(x_out, 322), (x_in, 322), (CX + s * 8, 494), (CX + s * (8 + legw), 494)], skin)
        c.ellipse(CX + s * (14 + legw / 2), 498, 15, 7, shade(skin, 0.7))
        pts = _arm_points(build, s)
        c.polyline(pts, 17 if build in ("slim", "athletic") else 21, skin)
        c.ellipse(pts[-1][0], pts[-1][1] + 6, 9, 11, dark)
    c.polygon([(CX - sw, 156), (CX + sw, 156), (CX + ww, 292), (CX - ww, 292)], skin)
    c.polygon([(CX - ww, 288), (CX + ww, 288), (CX + hw, 332), (CX - hw, 332)], skin)
    c.ellipse(CX - sw + 4, 162, 13, 11, skin)
    c.ellipse(CX + sw - 4, 162, 13, 11, skin)
    c.rect(CX - 12, 122, CX + 12, 158, dark)
    # Plain underwear so a cleared clothes layer still reads as a dressed figure.
    u = rgb(under)
    c.polygon([(CX - sw + 6, 176), (CX + sw - 6, 176), (CX + ww, 250), (CX - ww, 250)], u)
    c.polygon([(CX - ww, 290), (CX + ww, 290), (CX + hw, 334), (CX + 6, 352), (CX - 6, 352), (CX - hw, 334)], u)
    hx, hy, rx, ry = HEAD
    c.ellipse(hx - rx + 1, hy + 4, 6, 9, dark)
    c.ellipse(hx + rx - 1, hy + 4, 6, 9, dark)
    c.ellipse(hx, hy, rx, ry, skin)
    c.ellipse(hx, hy + 30, 20, 8, skin)
    return c


def _eyes(c, iris, kind="open", look=0):
    for ex in (116, 140):
        if kind == "closed":
            c.arc(ex, 97, 6, 3, 200, 340, 2.4, rgb("#2b2220"))
        elif kind == "happy":
            c.arc(ex, 99, 6, 4, 190, 350, 2.6, rgb("#2b2220"))
        elif kind == "half":
            c.ellipse(ex, 98, 6, 2.6, rgb("#ffffff"))
            c.ellipse(ex + look, 98, 3, 2.4, iris)
            c.line(ex - 7, 96, ex + 7, 96, 2.4, rgb("#2b2220"))
        else:
            big = kind == "wide"
            c.ellipse(ex, 96, 6.5 if big else 6, 5 if big else 4.2, rgb("#ffffff"))
            c.ellipse(ex + look, 96, 3.6 if not big else 3, 3.9 if not big else 3.2, iris)
            c.ellipse(ex + look, 96, 1.7 if not big else 1.2, 1.8 if not big else 1.3, rgb("#141014"))
            c.ellipse(ex + look + 1.3, 94.6, 0.9, 0.9, rgb("#ffffff"))
            c.line(ex - 6.5, 92.4 if not big else 91.4, ex + 6.5, 92.4 if not big else 91.4, 1.6, rgb("#2b2220"))


def _brows(c, color, inner, outer):
    # inner/outer: vertical offsets of the inner and outer ends (negative = up).
    c.line(108, 84 + outer, 122, 84 + inner, 3.2, color)
    c.line(134, 84 + inner, 148, 84 + outer, 3.2, color)


def _nose(c, skin):
    c.line(128, 100, 126, 108, 2.2, shade(skin, 0.78))


def face_normal(skin, iris, brow):
    c = new()
    _eyes(c, iris)
    _brows(c, brow, 0, 0)
    _nose(c, skin)
    c.line(121, 117, 135, 117, 2.6, rgb("#a24d4d"))
    return c


def face_emotion(name, skin, iris, brow):
    c = new()
    c.ellipse(128, 103, 29, 30, skin)
    lip = rgb("#a24d4d")
    mouth_in = rgb("#5a1f25")
    teeth = rgb("#fbf6ee")
    blush = shade(rgb("#ff6f7d", 110), 1.0)
    _nose(c, skin)
    if name == "anger":
        _eyes(c, iris)
        _brows(c, brow, 5, -2)
        c.arc(128, 122, 8, 4, 200, 340, 2.8, lip)
        c.ellipse(128, 80, 16, 3, shade(skin, 0.9))
    elif name == "disgust":
        _eyes(c, iris, "half", -1)
        c.line(108, 84, 122, 86, 3.2, brow)
        c.line(134, 80, 148, 78, 3.2, brow)
        c.polyline([(118, 119), (124, 116), (130, 119), (138, 115)], 2.6, lip)
        c.line(124, 104, 127, 102, 1.6, shade(skin, 0.75))
    elif name == "drunk":
        _eyes(c, iris, "half", 1)
        _brows(c, brow, -1, 2)
        c.ellipse(108, 110, 8, 4.5, blush)
        c.ellipse(148, 110, 8, 4.5, blush)
        c.polyline([(119, 116), (124, 119), (130, 116), (136, 119)], 2.6, lip)
    elif name == "fear":
        _eyes(c, iris, "wide")
        _brows(c, brow, -6, -2)
        c.ellipse(128, 119, 6, 5, mouth_in)
        c.rect(123, 115, 133, 116.5, teeth)
    elif name == "flirt":
        c.arc(116, 97, 6, 3, 200, 340, 2.4, rgb("#2b2220"))
        c.line(109, 95, 106, 92, 1.5, rgb("#2b2220"))
        c.ellipse(140, 96, 6, 4.2, rgb("#ffffff"))
        c.ellipse(139, 96, 3.6, 3.9, iris)
        c.ellipse(139, 96, 1.7, 1.8, rgb("#141014"))
        c.line(133.5, 92.4, 146.5, 92.4, 1.6, rgb("#2b2220"))
        _brows(c, brow, -1, -3)
        c.ellipse(108, 110, 7, 4, blush)
        c.ellipse(148, 110, 7, 4, blush)
        c.arc(130, 113, 8, 5, 20, 160, 2.6, lip)
    elif name == "laugh":
        _eyes(c, iris, "happy")
        _brows(c, brow, -3, -3)
        c.polygon([(117, 113), (139, 113), (134, 124), (122, 124)], mouth_in)
        c.rect(118, 113, 138, 116, teeth)
        c.ellipse(128, 122, 5, 2, rgb("#d9646e"))
    elif name == "sadness":
        _eyes(c, iris, "open", 0)
        _brows(c, brow, -5, 2)
        c.arc(128, 123, 7, 4, 200, 340, 2.6, lip)
        c.polygon([(141, 101), (144, 101), (145, 110), (142, 113), (139, 110)], rgb("#8fd0ff", 220))
    elif name == "scream":
        _eyes(c, iris, "wide")
        _brows(c, brow, -7, -3)
        c.ellipse(128, 121, 9, 9, mouth_in)
        c.rect(121, 113, 135, 115, teeth)
        c.ellipse(128, 126, 5, 2.5, rgb("#d9646e"))
    elif name == "serious":
        _eyes(c, iris, "half", 0)
        _brows(c, brow, 2, 2)
        c.line(120, 118, 136, 118, 2.8, lip)
    elif name == "smirk":
        _eyes(c, iris, "open", 1)
        c.line(108, 84, 122, 84, 3.2, brow)
        c.line(134, 82, 148, 79, 3.2, brow)
        c.polyline([(120, 118), (130, 118), (137, 113)], 2.6, lip)
    elif name == "smile":
        _eyes(c, iris)
        _brows(c, brow, -1, -1)
        c.arc(128, 112, 9, 6, 20, 160, 2.8, lip)
        c.ellipse(108, 110, 6, 3.5, shade(rgb("#ff8f8f", 70), 1.0))
        c.ellipse(148, 110, 6, 3.5, shade(rgb("#ff8f8f", 70), 1.0))
    elif name == "surprise":
        _eyes(c, iris, "wide")
        _brows(c, brow, -7, -7)
        c.ellipse(128, 120, 5, 6.5, mouth_in)
    elif name == "regret":
        _eyes(c, iris, "half", -2)
        _brows(c, brow, -4, 1)
        c.polyline([(121, 120), (128, 118), (135, 120)], 2.6, lip)
    else:
        raise ValueError(name)
    return c


# Garments: a top (torso + sleeves) and a bottom (legs), with a few accents.
def garment(build, top, sleeves="long", bottom="jeans", bottom_color="#2c3e66", accent=None, extra=None):
    c = new()
    sw, ww, hw = BUILDS[build]
    legw = 20 if build != "big" else 24
    if bottom in ("jeans", "cargo", "shorts", "full"):
        bc = rgb(bottom_color)
        end = 420 if bottom == "shorts" else 490
        for s in (-1, 1):
            t = (end - 322) / (494 - 322)
            x_out_end = CX + s * ((hw - 3) + ((8 + legw) - (hw - 3)) * t + 2)
            x_in_end = CX + s * (5 + 3 * t - 1)
            c.polygon([(CX + s * (hw - 1), 318), (CX + s * 2, 318), (x_in_end, end), (x_out_end, end)], bc)
            if bottom == "cargo":
                c.rect(min(CX + s * (hw - 4), CX + s * (hw - 18)), 380, max(CX + s * (hw - 4), CX + s * (hw - 18)), 402,
                       shade(bc, 0.85))
            if bottom == "jeans":
                c.line(CX + s * (hw - 16), 324, CX + s * (hw - 10), 336, 1.6, shade(bc, 1.25))
        c.polygon([(CX - ww - 1, 286), (CX + ww + 1, 286), (CX + hw + 1, 332), (CX - hw - 1, 332)], bc)
        c.rect(CX - ww - 1, 286, CX + ww + 1, 293, shade(bc, 0.75))
    elif bottom == "skirt":
        bc = rgb(bottom_color)
        c.polygon([(CX - ww - 1, 284), (CX + ww + 1, 284), (CX + hw + 16, 400), (CX - hw - 16, 400)], bc)
    tc = rgb(top)
    bottom_edge = 300 if bottom != "skirt" else 286
    if sleeves != "dress":
        c.polygon([(CX - sw - 2, 154), (CX + sw + 2, 154), (CX + ww + 3, bottom_edge), (CX - ww - 3, bottom_edge)], tc)
        c.ellipse(CX - sw + 4, 162, 15, 13, tc)
        c.ellipse(CX + sw - 4, 162, 15, 13, tc)
        c.polygon([(CX - 14, 150), (CX + 14, 150), (CX, 176)], shade(tc, 0.8))
    else:
        c.polygon([(CX - sw + 8, 168), (CX + sw - 8, 168), (CX + ww + 2, 286), (CX + hw + 22, 410),
                   (CX - hw - 22, 410), (CX - ww - 2, 286)], tc)
        c.line(CX - sw + 12, 168, CX - 18, 150, 3, shade(tc, 0.8))
        c.line(CX + sw - 12, 168, CX + 18, 150, 3, shade(tc, 0.8))
    if sleeves in ("long", "short"):
        for s in (-1, 1):
            pts = _arm_points(build, s)
            width = 23 if build in ("slim", "athletic") else 27
            if sleeves == "long":
                c.polyline(pts[:2] + [(pts[2][0], pts[2][1] - 10)], width, tc)
                c.line(pts[2][0], pts[2][1] - 12, pts[2][0], pts[2][1] - 6, width + 1, shade(tc, 0.8))
            else:
                mid = ((pts[0][0] + pts[1][0]) / 2, (pts[0][1] + pts[1][1]) / 2 + 6)
                c.line(pts[0][0], pts[0][1], mid[0], mid[1], width, tc)
    if accent:
        accent(c, build, rgb(accent_color(extra)))
    return c


def accent_color(extra):
    return (extra or {}).get("accent", "#ffffff")


# Accents are small painters called on a garment canvas.
def stripes(c, build, color):
    sw, ww, _ = BUILDS[build]
    c.line(CX - 10, 158, CX - 8, 298, 5, color)
    c.line(CX + 10, 158, CX + 8, 298, 5, color)


def open_jacket(c, build, color):
    c.polygon([(CX - 16, 158), (CX + 16, 158), (CX + 12, 298), (CX - 12, 298)], color)
    c.line(CX - 16, 158, CX - 24, 210, 3, shade(color, 0.6))
    c.line(CX + 16, 158, CX + 24, 210, 3, shade(color, 0.6))


def hood(c, build, color):
    c.arc(CX, 158, 30, 14, 0, 180, 9, color)
    c.line(CX - 8, 166, CX - 9, 200, 2, rgb("#f2f2f2"))
    c.line(CX + 8, 166, CX + 9, 200, 2, rgb("#f2f2f2"))
    c.rounded_rect(CX - 26, 246, CX + 26, 276, 8, shade(color, 0.9))


def bib(c, build, color):
    sw, ww, _ = BUILDS[build]
    c.rounded_rect(CX - 26, 190, CX + 26, 300, 6, color)
    c.line(CX - 22, 192, CX - sw + 10, 160, 6, color)
    c.line(CX + 22, 192, CX + sw - 10, 160, 6, color)
    c.ellipse(CX - 18, 198, 3, 3, rgb("#e0c068"))
    c.ellipse(CX + 18, 198, 3, 3, rgb("#e0c068"))
    c.rounded_rect(CX - 12, 212, CX + 12, 236, 3, shade(color, 0.88))


def chain(c, build, color):
    c.arc(CX, 160, 20, 26, 10, 170, 3, color)
    c.ellipse(CX, 188, 5, 5, color)
    c.polygon([(CX - 16, 156), (CX - 2, 156), (CX - 10, 230)], rgb("#f4efe6"))
    c.polygon([(CX + 2, 156), (CX + 16, 156), (CX + 10, 230)], rgb("#f4efe6"))


def fur(c, build, color):
    sw, _, _ = BUILDS[build]
    for i in range(9):
        x = CX - sw + 6 + i * (2 * sw - 12) / 8
        c.ellipse(x, 160 + (i % 2) * 4, 12, 10, color)


def crop(c, build, color):
    sw, ww, _ = BUILDS[build]
    for y in range(246, 284):
        c.clear_span(y, CX - sw - 4, CX + sw + 4)
    c.line(CX - ww - 2, 246, CX + ww + 2, 246, 4, color)


def neon_trim(c, build, color):
    sw, ww, _ = BUILDS[build]
    c.line(CX - sw, 160, CX - ww, 296, 3, color)
    c.line(CX + sw, 160, CX + ww, 296, 3, color)
    c.line(CX - ww, 296, CX + ww, 296, 3, color)


def headset(c, build, color):
    c.arc(CX, 96, 36, 44, 180, 360, 4, rgb("#222222"))
    c.ellipse(CX - 35, 100, 6, 9, rgb("#222222"))
    c.line(CX - 35, 108, CX - 12, 122, 2.5, rgb("#222222"))
    c.ellipse(CX - 11, 122, 3, 3, color)
    c.rect(CX - 20, 200, CX + 20, 206, color)


def shadow_cloak(c, build, color):
    sw, ww, hw = BUILDS[build]
    c.polygon([(CX - sw - 8, 150), (CX + sw + 8, 150), (CX + hw + 20, 500), (CX - hw - 20, 500)], color)


# Hair: drawn over the head, then the face window is cut back out below the hairline.
def hair(kind, color):
    c = new()
    col = rgb(color)
    dark = shade(col, 0.8)
    hx, hy, rx, ry = HEAD
    if kind in ("bob", "long", "pony", "bun", "braids", "undercut"):
        if kind == "long":
            c.rounded_rect(hx - rx - 7, hy - 20, hx + rx + 7, hy + 118, 18, dark)
        if kind == "bob":
            c.rounded_rect(hx - rx - 6, hy - 20, hx + rx + 6, hy + 34, 14, col)
        if kind == "pony":
            c.ellipse(hx + rx + 4, hy + 26, 11, 42, dark)
        if kind == "braids":
            for s in (-1, 1):
                c.polyline([(hx + s * (rx - 2), hy + 10), (hx + s * (rx + 2), hy + 80), (hx + s * rx, hy + 150)], 9, col)
        c.ellipse(hx, hy - 12, rx + 5, ry - 8, col)
        if kind == "bun":
            c.ellipse(hx, hy - ry - 6, 16, 13, col)
        if kind == "undercut":
            c.polygon([(hx - 10, hy - 44), (hx + rx + 8, hy - 30), (hx + rx + 4, hy + 20), (hx + 14, hy - 18)], col)
    elif kind == "quiff":
        c.ellipse(hx, hy - 16, rx + 3, ry - 12, col)
        c.ellipse(hx - 6, hy - 38, 24, 12, col)
    elif kind == "slick":
        c.ellipse(hx, hy - 16, rx + 2, ry - 14, col)
        c.line(hx - 20, hy - 34, hx + 22, hy - 30, 2, shade(col, 1.2))
    elif kind == "cap":
        c.ellipse(hx, hy - 18, rx + 3, ry - 16, col)
        c.polygon([(hx - rx - 3, hy - 16), (hx + rx + 22, hy - 16), (hx + rx + 22, hy - 10), (hx - rx - 3, hy - 10)],
                  shade(col, 0.75))
    elif kind == "hood":
        c.ellipse(hx, hy + 2, rx + 10, ry + 10, col)
    else:
        raise ValueError(kind)
    # Cut the face window back out so the hair frames the face.
    top = {"hood": hy - 26, "cap": hy - 10, "quiff": hy - 22, "slick": hy - 22}.get(kind, hy - 18)
    for y in range(int(top), int(hy + ry + 2)):
        dy = (y + 0.5 - (hy + 6)) / (ry - 2)
        if abs(dy) > 1:
            continue
        dx = (rx - 4) * (1 - dy * dy) ** 0.5
        c.clear_span(y, hx - dx, hx + dx)
    if kind == "long":
        # Long hair falls behind the shoulders: keep two strands, open the chest.
        for y in range(int(hy + ry - 2), int(hy + 120)):
            c.clear_span(y, hx - rx + 9, hx + rx - 9)
    if kind in ("bob", "long", "pony", "undercut"):
        c.polygon([(hx - rx, hy - 20), (hx + rx - 6, hy - 30), (hx + rx - 2, hy - 12), (hx - 4, hy - 16),
                   (hx - rx + 2, hy - 4)], col)
    return c
