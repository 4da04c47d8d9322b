"""Draws the game screen's pictures as SVG and renders them to PNG with rsvg-convert: the speech
and narration bubbles, name plate, chevron and bottom shade, and one background per story scene
(a portrait picture for the stage and a wide, blurred one for the sides of landscape windows).
Usage: gen_screen_art.py CONTENT_DIR"""
import os
import random
import shutil
import subprocess
import sys

import palette as P

STAGE = (540, 960)
WIDE = (1708, 960)  # 16:9 at the stage's height


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>\n' % (w, h, w, h, defs, body))


def render(content, rel_png, text):
    png = os.path.join(content, rel_png)
    src = png[:-4] + ".svg"
    os.makedirs(os.path.dirname(png), exist_ok=True)
    with open(src, "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run(["rsvg-convert", "-o", png, src], check=True)


# --- interface pieces -------------------------------------------------------------------------

SHADOW = ('<filter id="shadow" x="-10%" y="-10%" width="120%" height="130%">'
          '<feGaussianBlur stdDeviation="5"/></filter>')


def bubble(fill, stroke, alpha):
    w, h = 380, 250
    body = ('<rect x="8" y="12" width="%d" height="%d" rx="24" fill="#000" opacity="0.35" filter="url(#shadow)"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="24" fill="%s" fill-opacity="%s" stroke="%s" '
            'stroke-width="2"/>' % (w - 16, h - 16, w - 12, h - 14, fill, alpha, stroke))
    return svg(w, h, body, SHADOW)


def tail(fill, lean):
    # Leans towards the speaker's side; drawn over the bubble's top edge.
    tip = 8 if lean < 0 else 36
    return svg(44, 28, '<path d="M4 28 L%d 2 L40 28 Z" fill="%s" fill-opacity="0.95"/>' % (tip, fill))


def ui(content):
    render(content, "Art/ui/bubble.png", bubble(P.PAPER, "#ffffff", 1.0))
    render(content, "Art/ui/bubble_phone.png", bubble("#eaf4ff", P.PHONE, 1.0))
    render(content, "Art/ui/narration.png", svg(400, 220,
           '<rect x="4" y="4" width="392" height="212" rx="22" fill="%s" fill-opacity="0.86" stroke="%s" '
           'stroke-opacity="0.7" stroke-width="2"/>' % (P.NIGHT, P.NEON_AMBER)))
    render(content, "Art/ui/bubble_tail_left.png", tail(P.PAPER, -1))
    render(content, "Art/ui/bubble_tail_right.png", tail(P.PAPER, 1))
    render(content, "Art/ui/bust_backdrop.png", svg(218, 218,
           '<rect width="218" height="218" rx="30" fill="url(#g)"/>',
           '<radialGradient id="g" cx="0.5" cy="0.35" r="0.8"><stop offset="0" stop-color="%s"/>'
           '<stop offset="1" stop-color="%s"/></radialGradient>' % (P.DUSK, P.NIGHT)))
    render(content, "Art/ui/name_plate.png", svg(190, 44,
           '<rect x="1" y="1" width="188" height="42" rx="21" fill="#ffffff"/>'))
    render(content, "Art/ui/chevron.png", svg(28, 22, '<path d="M3 4 L14 18 L25 4" fill="none" stroke="#ffffff" '
                                                      'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'))
    render(content, "Art/ui/shade.png", svg(8, 420,
           '<rect width="8" height="420" fill="url(#g)"/>',
           '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s" stop-opacity="0"/>'
           '<stop offset="1" stop-color="%s" stop-opacity="0.8"/></linearGradient>' % (P.NIGHT, P.NIGHT)))


def choice_art(content):
    """Option buttons (tinted per kind by the scene), the coin, the countdown bar and the popup card."""
    render(content, "Art/ui/choice_button.png", svg(432, 72,
           '<rect x="3" y="5" width="426" height="64" rx="32" fill="#000" opacity="0.35" filter="url(#shadow)"/>'
           '<rect x="2" y="2" width="428" height="64" rx="32" fill="url(#g)" stroke="#ffffff" stroke-width="2"/>'
           '<rect x="18" y="6" width="396" height="22" rx="11" fill="#ffffff" opacity="0.45"/>',
           SHADOW + '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
           '<stop offset="1" stop-color="#d9d6ea"/></linearGradient>'))
    render(content, "Art/ui/coin.png", svg(64, 64,
           '<circle cx="32" cy="32" r="30" fill="#b8801c"/><circle cx="32" cy="30" r="28" fill="url(#g)"/>'
           '<circle cx="32" cy="30" r="20" fill="none" stroke="#fff3c4" stroke-width="3" opacity="0.8"/>'
           '<path d="M32 17 L36 26 L46 27 L38.5 33.5 L41 43 L32 38 L23 43 L25.5 33.5 L18 27 L28 26 Z" fill="#fff3c4"/>',
           '<radialGradient id="g" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffe27a"/>'
           '<stop offset="1" stop-color="#e9a21f"/></radialGradient>'))
    # The rich text's inline icon is looked up by its bare name.
    shutil.copy(os.path.join(content, "Art/ui/coin.png"), os.path.join(content, "coin.png"))
    render(content, "Art/ui/timer_track.png", svg(492, 18,
           '<rect x="1" y="1" width="490" height="16" rx="8" fill="url(#g)" stroke="#ffffff" stroke-opacity="0.6"/>',
           '<linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/>'
           '<stop offset="0.33" stop-color="%s"/><stop offset="0.4" stop-color="%s"/>'
           '<stop offset="1" stop-color="%s"/></linearGradient>' % ("#ff3b4f", "#ff7a45", P.NEON_CYAN, P.NEON_CYAN)))
    render(content, "Art/ui/timer_spent.png", svg(492, 18,
           '<rect x="0" y="0" width="492" height="18" rx="9" fill="%s" fill-opacity="0.9"/>' % P.NIGHT))
    render(content, "Art/ui/popup.png", svg(420, 280,
           '<rect x="4" y="4" width="412" height="272" rx="28" fill="%s" fill-opacity="0.96" stroke="%s" '
           'stroke-width="2"/>' % (P.NIGHT, P.NEON_AMBER)))


def gesture_art(content):
    """The swipe track with its lit fill, the glowing knob and its arrows, the tap target, the hint
    (a ghost fingertip) and the success and fail flashes."""
    glow = ('<filter id="glow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="6"/>'
            '</filter>')
    render(content, "Art/ui/swipe_track.png", svg(420, 72,
           '<rect x="2" y="2" width="416" height="68" rx="34" fill="%s" fill-opacity="0.8" stroke="%s" '
           'stroke-opacity="0.8" stroke-width="2"/>' % (P.NIGHT, P.NEON_CYAN)))
    render(content, "Art/ui/swipe_fill.png", svg(420, 72,
           '<rect x="4" y="4" width="412" height="64" rx="32" fill="url(#g)"/>',
           '<linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s" stop-opacity="0.15"/>'
           '<stop offset="1" stop-color="%s" stop-opacity="0.75"/></linearGradient>' % (P.NEON_CYAN, P.NEON_CYAN)))
    render(content, "Art/ui/swipe_fill_left.png", svg(420, 72,
           '<rect x="4" y="4" width="412" height="64" rx="32" fill="url(#g)"/>',
           '<linearGradient id="g" x1="1" y1="0" x2="0" y2="0"><stop offset="0" stop-color="%s" stop-opacity="0.15"/>'
           '<stop offset="1" stop-color="%s" stop-opacity="0.75"/></linearGradient>' % (P.NEON_CYAN, P.NEON_CYAN)))
    render(content, "Art/ui/swipe_knob.png", svg(96, 96,
           '<circle cx="48" cy="48" r="36" fill="%s" opacity="0.8" filter="url(#glow)"/>'
           '<circle cx="48" cy="48" r="30" fill="url(#g)" stroke="#ffffff" stroke-width="2"/>' % P.NEON_CYAN,
           glow + '<radialGradient id="g" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/>'
           '<stop offset="1" stop-color="#bff6fa"/></radialGradient>'))
    arrow = '<path d="M%s 10 L%s 20 L%s 30" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
    render(content, "Art/ui/arrow_right.png", svg(40, 40, arrow % (14, 26, 14, P.INK)))
    render(content, "Art/ui/arrow_left.png", svg(40, 40, arrow % (26, 14, 26, P.INK)))
    render(content, "Art/ui/arrow_both.png", svg(40, 40,
           (arrow % (11, 3, 11, P.INK)).replace("M11 10 L3 20 L11 30", "M12 10 L4 20 L12 30") +
           arrow % (28, 36, 28, P.INK)))
    render(content, "Art/ui/tap_button.png", svg(180, 180,
           '<circle cx="90" cy="90" r="76" fill="%s" opacity="0.7" filter="url(#glow)"/>'
           '<circle cx="90" cy="90" r="70" fill="%s" stroke="#ffffff" stroke-width="3"/>'
           '<circle cx="90" cy="90" r="48" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="3"/>'
           '<circle cx="90" cy="90" r="22" fill="#ffffff"/>' % (P.NEON_MAGENTA, P.NEON_MAGENTA), glow))
    # The in-game menu's open button: three bars on a dark round plate.
    render(content, "Art/ui/menu_button.png", svg(64, 64,
           '<circle cx="32" cy="32" r="30" fill="#ffffff" fill-opacity="0.9"/>'
           '<path d="M19 22 H45 M19 32 H45 M19 42 H45" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % P.INK))
    render(content, "Art/ui/fail_icon.png", svg(64, 64,
           '<circle cx="32" cy="32" r="30" fill="#d15748"/><path d="M20 20 L44 44 M44 20 L20 44" stroke="#ffffff" '
           'stroke-width="7" stroke-linecap="round"/>'))
    render(content, "Art/ui/hint_finger.png", svg(72, 72,
           '<circle cx="36" cy="36" r="30" fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" stroke-width="3"/>'
           '<circle cx="36" cy="36" r="12" fill="#ffffff" fill-opacity="0.8"/>'))
    for name, colour in (("flash_success", "#5be38a"), ("flash_fail", "#ff3b4f")):
        render(content, "Art/ui/%s.png" % name, svg(480, 220,
               '<rect x="20" y="20" width="440" height="180" rx="90" fill="%s" filter="url(#glow)"/>' % colour, glow))


# --- backgrounds ------------------------------------------------------------------------------

def sky(w, h, top, mid, low, horizon):
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.55" stop-color="%s"/><stop offset="%s" stop-color="%s"/></linearGradient>'
            '<radialGradient id="moonglow"><stop offset="0" stop-color="%s" stop-opacity="0.5"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            % (top, mid, horizon, low, P.MOON, P.MOON))
    return defs, '<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h)


def stars(rng, w, h, n):
    return "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f"/>'
                   % (rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.6, 1.6), P.MOON, rng.uniform(0.3, 0.9))
                   for _ in range(n))


def moon(x, y, r):
    return ('<circle cx="%d" cy="%d" r="%d" fill="url(#moonglow)"/><circle cx="%d" cy="%d" r="%d" fill="%s"/>'
            % (x, y, r * 3, x, y, r, P.MOON))


def skyline(rng, w, base, hmin, hmax, color, lit, neon=()):
    """A row of buildings standing on `base`, with lit windows and the odd neon sign."""
    out, x = [], -rng.uniform(0, 30)
    while x < w:
        bw = rng.uniform(38, 92)
        bh = rng.uniform(hmin, hmax)
        top = base - bh
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (x, top, bw + 1, bh + 400, color))
        if rng.random() < 0.3:
            out.append('<rect x="%.1f" y="%.1f" width="3" height="26" fill="%s"/>' % (x + bw / 2, top - 26, color))
            out.append('<circle cx="%.1f" cy="%.1f" r="3" fill="#ff4a5a"/>' % (x + bw / 2 + 1.5, top - 28))
        for wy in range(int(top) + 10, int(base) - 8, 16):
            for wx in range(int(x) + 6, int(x + bw) - 8, 12):
                if rng.random() < lit:
                    out.append('<rect x="%d" y="%d" width="6" height="8" fill="%s" opacity="%.2f"/>'
                               % (wx, wy, P.WINDOW, rng.uniform(0.45, 0.95)))
        if neon and rng.random() < 0.28:
            c = rng.choice(neon)
            ny = top + rng.uniform(20, max(24, bh * 0.5))
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="14" rx="4" fill="none" stroke="%s" '
                       'stroke-width="3" filter="url(#glow)"/>' % (x + 6, ny, bw - 14, c))
        x += bw + rng.uniform(-4, 10)
    return "".join(out)


GLOW = '<filter id="glow" x="-20%" y="-50%" width="140%" height="200%"><feGaussianBlur stdDeviation="2.5"/></filter>'


def city(w, h, seed, horizon_y, ground, sky_colors=(P.NIGHT, P.DUSK, P.HORIZON), lit=0.35):
    rng = random.Random(seed)
    defs, body = sky(w, h, *sky_colors, horizon=0.78)
    body += stars(rng, w, horizon_y * 0.7, int(w / 6))
    body += moon(int(w * 0.74), int(h * 0.14), 26)
    body += skyline(rng, w, horizon_y, 120, 300, P.BUILDING_FAR, lit * 0.6)
    body += skyline(rng, w, horizon_y + 40, 60, 220, P.BUILDING_NEAR, lit, (P.NEON_MAGENTA, P.NEON_CYAN, P.NEON_AMBER))
    body += ground(rng, w, h, horizon_y + 40)
    return defs + GLOW, body


def rooftop_ground(rng, w, h, y):
    out = ['<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (y + 140, w, h, P.CONCRETE),
           '<rect x="0" y="%d" width="%d" height="16" fill="%s"/>' % (y + 130, w, P.STEEL)]
    for x in range(0, w, 60):  # the railing
        out.append('<rect x="%d" y="%d" width="4" height="60" fill="%s"/>' % (x, y + 72, P.STEEL))
    out.append('<rect x="0" y="%d" width="%d" height="5" fill="%s"/>' % (y + 70, w, P.STEEL))
    out.append('<rect x="%d" y="%d" width="120" height="70" fill="%s"/>' % (w * 0.08, y + 170, "#22213a"))
    return "".join(out)


def docks_ground(rng, w, h, y):
    out = ['<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (y, w, h, P.WATER)]
    for i in range(40):  # light on the water
        yy = y + 10 + i * 9
        out.append('<rect x="%.1f" y="%d" width="%.1f" height="2" fill="%s" opacity="0.35"/>'
                   % (rng.uniform(0, w), yy, rng.uniform(20, 90), rng.choice([P.WINDOW, P.NEON_CYAN, P.NEON_MAGENTA])))
    for cx in (w * 0.15, w * 0.8):  # cranes
        out.append('<path d="M%.0f %d l16 -260 l16 260 Z" fill="none" stroke="%s" stroke-width="5"/>' % (cx, y, P.STEEL))
        out.append('<rect x="%.0f" y="%d" width="180" height="10" fill="%s"/>' % (cx - 60, y - 262, P.STEEL))
    out.append('<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (h - 200, w, 200, P.CONCRETE))
    for x in range(10, w, 170):  # bollards
        out.append('<rect x="%d" y="%d" width="26" height="34" rx="6" fill="%s"/>' % (x, h - 226, P.STEEL))
    return "".join(out)


def bridge_ground(rng, w, h, y):
    out = ['<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (y, w, h, P.WATER)]
    deck = y + 120
    for tx in (w * 0.2, w * 0.75):
        out.append('<rect x="%.0f" y="%d" width="26" height="%d" fill="%s"/>' % (tx, deck - 420, 440, P.STEEL))
        for k in range(1, 9):
            out.append('<line x1="%.0f" y1="%d" x2="%.0f" y2="%d" stroke="%s" stroke-width="2"/>'
                       % (tx + 13, deck - 410, tx + 13 + (k - 4.5) * 70, deck, P.STEEL))
    out.append('<rect x="0" y="%d" width="%d" height="26" fill="%s"/>' % (deck, w, P.STEEL))
    for x in range(0, w, 46):
        out.append('<circle cx="%d" cy="%d" r="3" fill="%s" filter="url(#glow)"/>' % (x, deck - 6, P.NEON_AMBER))
    out.append('<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (h - 170, w, 170, "#1a1930"))
    return "".join(out)


def garage(w, h, night):
    wall = "#2a2748" if night else "#5b5f7a"
    floor = "#1d1c30" if night else "#44465c"
    lamp = P.NEON_CYAN if night else "#fff6d8"
    defs = ('<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="#0b0b18"/></linearGradient>'
            '<radialGradient id="lamp" cx="0.5" cy="0"><stop offset="0" stop-color="%s" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (floor, lamp, lamp)) + GLOW
    body = ['<rect width="%d" height="%d" fill="%s"/>' % (w, h, wall),
            '<rect y="%d" width="%d" height="%d" fill="url(#floor)"/>' % (h * 0.62, w, h * 0.38)]
    for x in range(0, w, 180):  # roller doors
        body.append('<rect x="%d" y="%d" width="150" height="%d" fill="%s"/>' % (x + 15, h * 0.25, h * 0.37, "#3a3858"))
        for yy in range(int(h * 0.25), int(h * 0.62), 14):
            body.append('<rect x="%d" y="%d" width="150" height="2" fill="#000" opacity="0.25"/>' % (x + 15, yy))
    for x in range(60, w, 240):  # ceiling lamps
        body.append('<rect x="%d" y="40" width="120" height="8" rx="4" fill="%s" filter="url(#glow)"/>' % (x, lamp))
        body.append('<ellipse cx="%d" cy="48" rx="200" ry="%d" fill="url(#lamp)"/>' % (x + 60, h * 0.6))
    body.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="56" fill="none" '
                'stroke="%s" stroke-width="3" filter="url(#glow)">PIT STOP</text>' % (w / 2 - 150, h * 0.18, P.NEON_MAGENTA))
    body.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="56" fill="%s">'
                'PIT STOP</text>' % (w / 2 - 150, h * 0.18, P.NEON_MAGENTA))
    return defs, "".join(body)


def lake(w, h):
    rng = random.Random(7)
    defs, body = sky(w, h, P.NIGHT, "#2c2360", "#6d3f86", horizon=0.8)
    body += stars(rng, w, h * 0.5, int(w / 4))
    body += moon(int(w * 0.3), int(h * 0.16), 30)
    hills = " ".join("L%d %.0f" % (x, h * 0.5 - 60 * abs(((x / w) * 3) % 2 - 1) - rng.uniform(0, 30))
                     for x in range(0, w + 40, 40))
    body += '<path d="M0 %d %s L%d %d Z" fill="%s"/>' % (h * 0.5, hills, w, h * 0.6, P.BUILDING_FAR)
    body += '<rect y="%d" width="%d" height="%d" fill="%s"/>' % (h * 0.52, w, h * 0.48, P.WATER)
    body += '<ellipse cx="%d" cy="%d" rx="26" ry="120" fill="%s" opacity="0.25"/>' % (w * 0.3, h * 0.66, P.MOON)
    cliff = "M0 %d L%d %d L%d %d L0 %d Z" % (h * 0.74, w * 0.45, h * 0.8, w * 0.7, h, h)
    body += '<path d="%s" fill="#1b1a2c"/>' % cliff
    body += '<path d="M%d %d L%d %d L%d %d Z" fill="#1b1a2c"/>' % (w, h * 0.62, w * 0.72, h, w, h)
    return defs, body


def backgrounds():
    """Scene id -> painter(w, h) -> (defs, body)."""
    return {
        "rooftop": lambda w, h: city(w, h, 11, int(h * 0.55), rooftop_ground),
        "docks_night": lambda w, h: city(w, h, 23, int(h * 0.5), docks_ground, lit=0.3),
        "bridge": lambda w, h: city(w, h, 31, int(h * 0.46), bridge_ground,
                                    sky_colors=(P.NIGHT, "#2a2a6a", "#d46a4a"), lit=0.4),
        "garage_night": lambda w, h: garage(w, h, True),
        "garage_day": lambda w, h: garage(w, h, False),
        "quarry_lake": lambda w, h: lake(w, h),
    }


def main(content):
    if not shutil.which("rsvg-convert"):
        sys.exit("gen_screen_art: rsvg-convert is not installed (scripts/setup installs librsvg2-bin)")
    ui(content)
    choice_art(content)
    gesture_art(content)
    for name, paint in backgrounds().items():
        defs, body = paint(*STAGE)
        render(content, "Art/backgrounds/%s.png" % name, svg(*STAGE, body, defs))
        # The sides of a landscape window: wider, softly blurred, so the stage reads first.
        defs, body = paint(*WIDE)
        blur = '<filter id="soft"><feGaussianBlur stdDeviation="4"/></filter>'
        render(content, "Art/backgrounds/%s_wide.png" % name,
               svg(*WIDE, '<g filter="url(#soft)">%s</g>' % body, defs + blur))


if __name__ == "__main__":
    main(sys.argv[1])
