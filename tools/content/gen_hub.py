"""Writes the screens around the story: the hub (story cover, play and restart, the advert offer,
settings, popups, the trailer page), the intro, the download screen and the rendering test scene,
with their pictures drawn as SVG and rendered by rsvg-convert. Usage: gen_hub.py CONTENT_DIR"""
import json
import os
import sys

import palette as P
from gen_gameui import Scene, ref, rect, stretch, image, text
from gen_screen_art import GLOW, SHADOW, city, render, rooftop_ground, svg

W, H = 540, 960
GOLD = "#ffc94a"
HERO = "Art/persons/hero-fair/"
# The heroine on the cover, back to front, as the person display stacks her.
HERO_LAYERS = ["body/body_slim", "clothes/jacket_leather", "hair/long_copper", "face/normal", "emotion/smile"]
MIRA = "Art/persons/mira/"
MIRA_LAYERS = ["body/body_default", "clothes/jacket_mira", "hair/undercut_purple", "face/normal", "emotion/smirk"]


# --- pictures ---------------------------------------------------------------------------------

def pill(w, h, top, bottom, stroke="#ffffff"):
    r = h / 2 - 3
    return svg(w, h,
               '<rect x="3" y="6" width="%d" height="%d" rx="%d" fill="#000" opacity="0.4" filter="url(#shadow)"/>'
               '<rect x="2" y="2" width="%d" height="%d" rx="%d" fill="url(#g)" stroke="%s" stroke-width="2"/>'
               '<rect x="%d" y="6" width="%d" height="%d" rx="%d" fill="#ffffff" opacity="0.28"/>'
               % (w - 6, h - 10, r, w - 4, h - 8, r, stroke, h / 3, w - h * 2 / 3, h / 3, h / 6),
               SHADOW + '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
               '<stop offset="1" stop-color="%s"/></linearGradient>' % (top, bottom))


def outline_pill(w, h, colour):
    return svg(w, h, '<rect x="2" y="2" width="%d" height="%d" rx="%d" fill="%s" fill-opacity="0.78" stroke="%s" '
               'stroke-width="2.5"/>' % (w - 4, h - 4, h / 2 - 2, P.NIGHT, colour))


def icon(body, size=48):
    return svg(size, size, body)


STROKE = 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"'


def icons():
    s = STROKE % (P.MOON, 4)
    gear = "".join('<rect x="21" y="2" width="6" height="10" rx="2" fill="%s" transform="rotate(%d 24 24)"/>'
                   % (P.MOON, a) for a in range(0, 360, 45))
    return {
        "gear": icon(gear + '<circle cx="24" cy="24" r="13" fill="%s"/><circle cx="24" cy="24" r="6" fill="%s"/>'
                     % (P.MOON, P.NIGHT)),
        "restart": icon('<path d="M38 24 A14 14 0 1 1 31 11.9" %s/><path d="M30 4 L32 12.5 L23.5 14" %s/>' % (s, s)),
        "play": icon('<path d="M16 10 L38 24 L16 38 Z" fill="%s"/>' % P.INK),
        "ad": icon('<rect x="5" y="12" width="28" height="24" rx="5" fill="%s"/><path d="M35 20 L44 14 L44 34 L35 28 Z" '
                   'fill="%s"/><path d="M15 18 L25 24 L15 30 Z" fill="%s"/>' % (P.MOON, P.MOON, P.NIGHT)),
        "close": icon('<path d="M14 14 L34 34 M34 14 L14 34" %s/>' % (STROKE % (P.MOON, 5))),
        "sound": icon('<path d="M8 19 L16 19 L26 10 L26 38 L16 29 L8 29 Z" fill="%s"/>'
                      '<path d="M32 17 Q37 24 32 31 M36 12 Q45 24 36 36" %s/>' % (P.MOON, s)),
        "bell": icon('<path d="M12 33 L12 22 A12 12 0 0 1 36 22 L36 33 L40 36 L8 36 Z" fill="%s"/>'
                     '<circle cx="24" cy="40" r="4" fill="%s"/>' % (P.MOON, P.MOON)),
        "globe": icon('<circle cx="24" cy="24" r="17" %s/><ellipse cx="24" cy="24" rx="7" ry="17" %s/>'
                      '<path d="M7 24 L41 24 M10 15 L38 15 M10 33 L38 33" %s/>' % (s, s, STROKE % (P.MOON, 2.5))),
        "link": icon('<path d="M20 14 L14 14 A10 10 0 0 0 14 34 L20 34 M28 14 L34 14 A10 10 0 0 1 34 34 L28 34 '
                     'M17 24 L31 24" %s/>' % s),
        "cup": icon(P.coffee_cup(24, 46, 38, dot=GOLD)),
        "prev": icon('<circle cx="24" cy="24" r="22" fill="%s" fill-opacity="0.7" stroke="%s" stroke-width="2"/>'
                     '<path d="M28 14 L18 24 L28 34" %s/>' % (P.NIGHT, P.NEON_CYAN, STROKE % (P.NEON_CYAN, 4))),
        "next": icon('<circle cx="24" cy="24" r="22" fill="%s" fill-opacity="0.7" stroke="%s" stroke-width="2"/>'
                     '<path d="M20 14 L30 24 L20 34" %s/>' % (P.NIGHT, P.NEON_CYAN, STROKE % (P.NEON_CYAN, 4))),
        "wifi": icon('<path d="M6 20 Q24 4 42 20 M12 27 Q24 16 36 27 M18 34 Q24 29 30 34" %s/>'
                     '<circle cx="24" cy="40" r="3.5" fill="%s"/><path d="M8 8 L40 42" %s/>'
                     % (STROKE % (P.MOON, 4), P.MOON, STROKE % ("#ff5a6a", 4)), 48),
    }


def toggle(on):
    knob_x = 50 if on else 22
    fill = P.NEON_CYAN_DEEP if on else "#4a4868"
    return svg(72, 44, '<rect x="2" y="4" width="68" height="36" rx="18" fill="%s" stroke="#ffffff" '
               'stroke-opacity="0.6" stroke-width="2"/><circle cx="%d" cy="22" r="14" fill="#ffffff"/>'
               % (fill, knob_x))


def card(w, h, accent, alpha=0.95):
    return svg(w, h, '<rect x="8" y="12" width="%d" height="%d" rx="28" fill="#000" opacity="0.45" filter="url(#shadow)"/>'
               '<rect x="4" y="4" width="%d" height="%d" rx="28" fill="url(#g)" fill-opacity="%s" stroke="%s" '
               'stroke-width="2"/>' % (w - 16, h - 16, w - 8, h - 12, alpha, accent),
               SHADOW + '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
               '<stop offset="1" stop-color="%s"/></linearGradient>' % ("#1b1848", P.NIGHT))


def cover_frame(w, h):
    """The neon rim of the story cover and the shade its title sits on; the cover's pictures are
    the scene's own images inside it."""
    return svg(w, h, '<rect x="3" y="3" width="%d" height="%d" rx="26" fill="none" stroke="%s" stroke-width="3" '
               'filter="url(#glow)"/><rect x="3" y="3" width="%d" height="%d" rx="26" fill="none" stroke="#ffffff" '
               'stroke-opacity="0.8" stroke-width="1.5"/>' % (w - 6, h - 6, P.NEON_MAGENTA, w - 6, h - 6), GLOW)


def shade(w, h):
    return svg(w, h, '<rect width="%d" height="%d" fill="url(#g)"/>' % (w, h),
               '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s" stop-opacity="0"/>'
               '<stop offset="0.55" stop-color="%s" stop-opacity="0.75"/><stop offset="1" stop-color="%s" '
               'stop-opacity="0.95"/></linearGradient>' % (P.NIGHT, P.NIGHT, P.NIGHT))


def hub_background(w, h):
    defs, body = city(w, h, 47, int(h * 0.62), rooftop_ground, lit=0.4)
    # A soft magenta haze behind the cover, so the page reads as one piece.
    defs += ('<radialGradient id="haze" cx="0.5" cy="0.35" r="0.6"><stop offset="0" stop-color="%s" '
             'stop-opacity="0.45"/><stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
             % (P.NEON_MAGENTA, P.NEON_MAGENTA))
    body += '<rect width="%d" height="%d" fill="url(#haze)"/>' % (w, h)
    body += '<rect width="%d" height="%d" fill="%s" opacity="0.35"/>' % (w, h, P.NIGHT)
    return defs, body


def neon_title(w, h, line1, line2, size):
    body = ""
    for y, words, colour, fs in ((h * 0.45, line1, P.NEON_MAGENTA, size), (h * 0.45 + size * 1.05, line2,
                                                                          P.NEON_CYAN, size * 0.8)):
        for extra in ('fill="none" stroke="%s" stroke-width="6" filter="url(#glow)"' % colour,
                      'fill="#ffffff" stroke="%s" stroke-width="2"' % colour):
            body += ('<text x="%d" y="%d" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
                     'font-style="italic" font-size="%d" %s>%s</text>' % (w / 2, y, fs, extra, words))
    return svg(w, h, body, GLOW)


def trailer_poster(w, h):
    defs = ('<linearGradient id="sun" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2a1450"/>'
            '<stop offset="0.55" stop-color="#d4553f"/><stop offset="1" stop-color="#ffb640"/></linearGradient>') + GLOW
    body = '<rect width="%d" height="%d" rx="26" fill="url(#sun)"/>' % (w, h)
    body += '<circle cx="%d" cy="%d" r="90" fill="#ffd27a" opacity="0.9"/>' % (w / 2, h * 0.55)
    dunes = "M0 %d Q%d %d %d %d T%d %d L%d %d L0 %d Z" % (h * 0.62, w * 0.25, h * 0.52, w * 0.5, h * 0.62,
                                                          w, h * 0.6, w, h, h)
    body += '<path d="%s" fill="#3b1d3a"/>' % dunes
    body += '<path d="M0 %d Q%d %d %d %d L%d %d L0 %d Z" fill="#1f1030"/>' % (h * 0.75, w * 0.6, h * 0.66, w, h * 0.78,
                                                                            w, h, h)
    body += ('<text x="%d" y="%d" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="64" '
             'fill="#ffffff" stroke="#ff7a45" stroke-width="3" filter="url(#glow)">ROVANTA</text>' % (w / 2, h * 0.22))
    body += ('<text x="%d" y="%d" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="64" '
             'fill="#ffffff">ROVANTA</text>' % (w / 2, h * 0.22))
    return svg(w, h, body, defs)


def art(content):
    render(content, "Art/hub/button_play.png", pill(360, 88, "#ffe27a", "#f0a020"))
    render(content, "Art/hub/button_dark.png", outline_pill(200, 64, P.NEON_CYAN))
    render(content, "Art/hub/button_accent.png", pill(200, 64, "#ff5aa8", P.NEON_MAGENTA))
    render(content, "Art/hub/button_round.png", svg(64, 64, '<circle cx="32" cy="32" r="29" fill="%s" '
                                                             'fill-opacity="0.8" stroke="%s" stroke-width="2"/>'
                                                     % (P.NIGHT, P.NEON_CYAN)))
    render(content, "Art/hub/tag.png", svg(86, 34, '<rect x="1" y="1" width="84" height="32" rx="16" fill="#ffffff" '
                                                  'stroke="%s" stroke-width="2"/>' % P.INK))
    render(content, "Art/hub/balance.png", svg(170, 44, '<rect x="1" y="1" width="168" height="42" rx="21" fill="%s" '
                                                         'fill-opacity="0.85" stroke="#ffffff" stroke-opacity="0.35" '
                                                         'stroke-width="2"/>' % P.NIGHT))
    render(content, "Art/hub/button_plus.png", svg(48, 48, '<circle cx="24" cy="24" r="20" fill="url(#g)" stroke="#ffffff" '
                                                           'stroke-width="2"/><path d="M24 14 L24 34 M14 24 L34 24" %s/>'
                                                   % (STROKE % ("#ffffff", 5)),
                                                   '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                                                   'stop-color="#6ee87a"/><stop offset="1" stop-color="#27a844"/>'
                                                   '</linearGradient>'))
    render(content, "Art/hub/row.png", svg(440, 64, '<rect x="1" y="1" width="438" height="62" rx="16" fill="#ffffff" '
                                                     'fill-opacity="0.07" stroke="#ffffff" stroke-opacity="0.15"/>'))
    render(content, "Art/hub/card.png", card(480, 620, P.NEON_CYAN))
    render(content, "Art/hub/popup.png", card(440, 340, P.NEON_AMBER))
    render(content, "Art/hub/cover_frame.png", cover_frame(460, 500))
    render(content, "Art/hub/cover_shade.png", shade(8, 200))
    render(content, "Art/hub/toggle_on.png", toggle(True))
    render(content, "Art/hub/toggle_off.png", toggle(False))
    render(content, "Art/hub/trailer.png", trailer_poster(460, 500))
    render(content, "Art/hub/logo.png", neon_title(480, 260, "REDLINE", "HEARTS", 84))
    render(content, "Art/hub/progress_track.png", svg(400, 28, '<rect x="1" y="1" width="398" height="26" rx="13" '
                                                              'fill="%s" stroke="%s" stroke-width="2"/>'
                                                      % (P.NIGHT, P.NEON_CYAN)))
    render(content, "Art/hub/progress_fill.png", svg(400, 28, '<rect x="3" y="3" width="394" height="22" rx="11" '
                                                             'fill="url(#g)"/>',
                                                     '<linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop '
                                                     'offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                                                     '</linearGradient>' % (P.NEON_MAGENTA, P.NEON_CYAN)))
    for name, glyph, colour in (("spades", "\u2660", P.NEON_CYAN), ("hearts", "\u2665", P.NEON_MAGENTA),
                                ("diamonds", "\u2666", P.NEON_AMBER), ("clubs", "\u2663", P.NEON_CYAN)):
        suit = ('<text x="100" y="160" text-anchor="middle" font-family="DejaVu Sans" font-size="180" %s>%s</text>')
        render(content, "Art/hub/suit_%s.png" % name, svg(200, 200, suit % ('fill="none" stroke="%s" stroke-width="8" '
                                                                          'filter="url(#glow)"' % colour, glyph) +
                                                         suit % ('fill="none" stroke="#ffffff" stroke-width="2.5"', glyph),
                                                         GLOW))
    for name, picture in icons().items():
        render(content, "Art/hub/icon_%s.png" % name, picture)
    for suffix, size in (("", (W, H)), ("_wide", (1708, 960))):
        defs, body = hub_background(*size)
        if suffix:
            defs += '<filter id="soft"><feGaussianBlur stdDeviation="4"/></filter>'
            body = '<g filter="url(#soft)">%s</g>' % body
        render(content, "Art/hub/hub_bg%s.png" % suffix, svg(size[0], size[1], body, defs))


# --- scene pieces -----------------------------------------------------------------------------

def loc(key):
    return {"type": "UILocalizationText", "fields": {"_key": {"_str": key}}}


def label(s, path, key, size, colour, pos=(0.5, 0.5), dims=(300, 40), bold=False, align=4, anchor_max=None):
    s.add(path, [rect(pos, anchor_max, size=dims), text("", size, colour, bold=bold, align=align), loc(key)])


def button(s, path, sprite, pos, size, colour="#ffffff", key=None, text_size=26, text_colour=P.INK, icon_name=None,
           anchor=None, pivot=(0.5, 0.5)):
    comps = [rect(anchor or (0.5, 0.5), pos=pos, size=size, pivot=pivot), image(colour, sprite=sprite, touch=True),
             {"type": "Button", "fields": {"hitPadding": 4}}]
    if pivot == (0.5, 0.5):  # grows about its centre while pressed
        comps.append({"type": "UIButtonScaler", "fields": {"useCustomScale": True, "customScale": 1.06}})
    s.add(path, comps)
    if icon_name:
        s.add(path + "/Icon", [rect((0, 0.5), pos=(size[1] * 0.55, 0), size=(size[1] * 0.5, size[1] * 0.5)),
                               image(sprite="Art/hub/icon_%s.png" % icon_name)])
    if key:
        inset = size[1] * 0.9 if icon_name else 12
        s.add(path + "/Text", [stretch((inset, 0, 12, 0)), text("", text_size, text_colour, bold=True), loc(key)])
    return path


def animated(path, component="AnimatorUIPanel", extra=None):
    fields = {"_anim": ref(path, "Animator")}
    fields.update(extra or {})
    return [{"type": "CanvasGroup", "fields": {"alpha": 0}},
            {"type": "Animator", "fields": {"keepAnimatorStateOnDisable": True, "controllerPath": "Animations/Panel"}},
            {"type": component, "fields": fields}]


def popup(s, path, title_key, text_key, buttons, component="PopupPanel", extra=None, icon_name=None):
    """A card over a dimmed screen; `buttons` maps the popup's answer field to (label key, sprite)."""
    fields = {f: ref(path + "/Box/" + f[3:], "Button") for f in buttons}
    fields.update(extra or {})
    s.add(path, [stretch(), image(P.NIGHT, 0.7, touch=True), {"type": component, "fields": fields}], active=False)
    box = s.add(path + "/Box", [rect(size=(440, 340)), image(sprite="Art/hub/popup.png")])
    if icon_name:
        s.add(box + "/Icon", [rect((0.5, 1), pos=(0, -24), size=(64, 64), pivot=(0.5, 1)),
                              image(sprite=icon_name)])
    # Room for a title of two lines.
    s.add(box + "/Title", [rect((0, 1), (1, 1), pos=(0, -90), size=(-40, 64), pivot=(0.5, 1)),
                           text("", 25, P.MOON, bold=True), loc(title_key)])
    s.add(box + "/Message", [rect((0, 1), (1, 1), pos=(0, -158), size=(-56, 84), pivot=(0.5, 1)),
                             text("", 21, P.MOON), loc(text_key)])
    if "_btClose" in buttons and len(buttons) > 1:
        key, sprite = buttons["_btClose"]
        button(s, box + "/Close", "Art/hub/button_round.png", (-10, -10), (48, 48), anchor=(1, 1), pivot=(1, 1))
        s.add(box + "/Close/Icon", [rect(size=(28, 28)), image(sprite="Art/hub/icon_close.png")])
    rest = [f for f in buttons if not (f == "_btClose" and len(buttons) > 1)]
    xs = {1: [0], 2: [-108, 108]}[len(rest)]
    for x, f in zip(xs, rest):
        key, sprite = buttons[f]
        dark = sprite.endswith("dark.png")
        button(s, box + "/" + f[3:], sprite, (x, 30), (196, 60), key=key, text_size=22,
               text_colour=P.MOON if dark else P.INK, anchor=(0.5, 0), pivot=(0.5, 0))
    return path


SUITS = (("Spades", 92, 700, 150), ("Hearts", 450, 820, 190), ("Diamonds", 470, 330, 120), ("Clubs", 70, 260, 110))


def page_root(s, tag="UIRoot", extra=(), suits=False):
    root = s.add("UIRoot", [stretch(), {"type": "Canvas", "fields": {"referenceWidth": W, "referenceHeight": H,
                                                                     "fit": True}}] + list(extra), tag=tag)
    s.add(root + "/Backdrop", [stretch(), image("#8080a0", sprite="Art/hub/hub_bg_wide.png")])
    stage = s.add(root + "/Stage", [rect(size=(W, H)), {"type": "RectMask", "fields": {}}])
    s.add(stage + "/Background", [stretch(), image(sprite="Art/hub/hub_bg.png")])
    if suits:
        # Neon card suits over the city, drifting with the device's tilt at their own depths.
        fields = {"_" + name.lower(): ref(stage + "/Suits/" + name, "RectTransform") for name, *_ in SUITS}
        fields["max"] = [24, 18]
        s.add(stage + "/Suits", [stretch(), {"type": "HubBgParallax", "fields": fields}])
        for name, x, y, size in SUITS:
            s.add(stage + "/Suits/" + name, [rect((0, 0), pos=(x, y), size=(size, size)),
                                             image(alpha=0.22, sprite="Art/hub/suit_%s.png" % name.lower())])
    return stage


def cover(s, path):
    """The story's poster: the rooftop at night with the heroine, framed in neon, the title below."""
    s.add(path, [rect((0.5, 1), pos=(0, -92), size=(460, 500), pivot=(0.5, 1))])
    pic = s.add(path + "/Picture", [stretch((4, 4, 4, 4)), {"type": "RectMask", "fields": {}}])
    s.add(pic + "/Scene", [rect((0.5, 0), size=(540, 960), pivot=(0.5, 0), pos=(0, -250)),
                           image(sprite="Art/backgrounds/rooftop.png")])
    s.add(pic + "/Mira", [rect((1, 0), pos=(10, -30), size=(256, 512), pivot=(1, 0))], scale=(0.88, 0.88))
    for layer in MIRA_LAYERS:
        s.add(pic + "/Mira/" + layer.split("/")[0], [stretch(), image("#c8c0e8", sprite=MIRA + layer + ".png")])
    s.add(pic + "/Hero", [rect((0, 0), pos=(0, -70), size=(256, 512), pivot=(0, 0))], scale=(1.02, 1.02))
    for layer in HERO_LAYERS:
        s.add(pic + "/Hero/" + layer.split("/")[0], [stretch(), image(sprite=HERO + layer + ".png")])
    s.add(pic + "/Shade", [rect((0, 0), (1, 0), size=(0, 210), pivot=(0.5, 0)), image(sprite="Art/hub/cover_shade.png")])
    s.add(path + "/Frame", [stretch(), image(sprite="Art/hub/cover_frame.png")])
    label(s, path + "/Season", "HUB_SEASON", 18, P.NEON_CYAN, (0.5, 0), dims=(400, 26), bold=True)
    s.by_path[path + "/Season"]["components"][0]["fields"]["anchoredPosition"] = [0, 128]
    label(s, path + "/Title", "STORY_NAME_REDLINE", 38, "#ffffff", (0.5, 0), dims=(420, 50), bold=True)
    s.by_path[path + "/Title"]["components"][0]["fields"]["anchoredPosition"] = [0, 88]
    label(s, path + "/Tagline", "HUB_STORY_TAGLINE", 17, P.MOON, (0.5, 0), dims=(400, 50))
    s.by_path[path + "/Tagline"]["components"][0]["fields"]["anchoredPosition"] = [0, 36]


def fix_missing_layers(s, content):
    """Drops cover layers whose picture the person art does not have (the cast may change)."""
    for o in s.objects:
        for c in o["components"]:
            sprite = c.get("fields", {}).get("sprite", "")
            if c["type"] == "Image" and sprite.startswith("Art/persons/") and not os.path.exists(
                    os.path.join(content, sprite)):
                c["fields"].pop("sprite")
                o["active"] = False


# --- scenes -----------------------------------------------------------------------------------

def hub(content):
    s = Scene()
    stage = page_root(s, suits=True)
    hub_root = stage + "/Hub"
    page = hub_root + "/Page"
    s.add(hub_root, [stretch(), {"type": "HubMenuPanel", "fields": {
        "_btPlay": ref(page + "/Play", "Button"), "_btRestart": ref(page + "/Restart", "Button"),
        "_btAds": ref(page + "/Ads", "Button"), "_btSettings": ref(hub_root + "/TopBar/Settings", "Button"),
        "_hackBlackBG": ref(hub_root + "/BlackCover", "Image"), "_continueHint": ref(page + "/ContinueHint", "GameObject")}}])
    s.add(page, [stretch()] + animated(page, "HubAnimatorUIPanel"))
    cover(s, page + "/Cover")
    button(s, page + "/Play", "Art/hub/button_play.png", (0, 250), (360, 88), key="HUB_PLAY", text_size=34,
           anchor=(0.5, 0), icon_name="play")
    label(s, page + "/ContinueHint", "HUB_CONTINUE_HINT", 17, P.MOON, (0.5, 0), dims=(400, 26))
    s.by_path[page + "/ContinueHint"]["components"][0]["fields"]["anchoredPosition"] = [0, 196]
    button(s, page + "/Restart", "Art/hub/button_dark.png", (-112, 112), (200, 64), key="HUB_RESTART", text_size=22,
           text_colour=P.MOON, anchor=(0.5, 0), icon_name="restart")
    button(s, page + "/Ads", "Art/hub/button_accent.png", (112, 112), (200, 64), key="HUB_WATCH_AD", text_size=22,
           text_colour="#ffffff", anchor=(0.5, 0), icon_name="ad")
    # The reward on offer, on a gold tag at the button's corner; shown only while an advert is ready.
    ads = page + "/Ads"
    s.by_path[ads]["components"].append({"type": "AdsButton", "fields": {
        "_label": ref(ads + "/Tag/Coins", "Text"), "_button": ref(ads, "Button"), "_text": ref(ads + "/Tag", "GameObject")}})
    s.add(ads + "/Tag", [rect((1, 1), pos=(10, 18), size=(96, 36), pivot=(1, 1)), image(GOLD, sprite="Art/hub/tag.png")],
          active=False)
    s.add(ads + "/Tag/Coins", [stretch((6, 0, 6, 0)), text("", 19, P.INK, bold=True)])
    bar = s.add(hub_root + "/TopBar", [rect((0, 1), (1, 1), size=(0, 76), pivot=(0.5, 1))])
    button(s, bar + "/Settings", "Art/hub/button_round.png", (16, -10), (56, 56), anchor=(0, 1), pivot=(0, 1))
    s.add(bar + "/Settings/Icon", [rect(size=(34, 34)), image(sprite="Art/hub/icon_gear.png")])
    balances(s, bar + "/Balances")

    arrows = stage + "/StorySelect"
    s.add(arrows, [stretch(), {"type": "UIHubStorySelectPanel", "fields": {
        "_btNext": ref(arrows + "/Next", "Button"), "_btPrev": ref(arrows + "/Prev", "Button")}}], active=False)
    for name, x, anchor in (("Prev", 8, 0), ("Next", -8, 1)):
        button(s, arrows + "/" + name, "Art/hub/icon_%s.png" % name.lower(), (x, 140), (48, 48),
               anchor=(anchor, 0.62), pivot=(anchor, 0.5))

    trailer = stage + "/Trailer"
    s.add(trailer, [stretch()] + animated(trailer, "UIRovantaTrailerPanel",
                                          {"_btTrailer": ref(trailer + "/Watch", "Button")}), active=False)
    s.add(trailer + "/Poster", [rect((0.5, 1), pos=(0, -92), size=(460, 500), pivot=(0.5, 1)),
                                image(sprite="Art/hub/trailer.png")])
    label(s, trailer + "/Title", "HUB_TRAILER_TITLE", 30, "#ffffff", (0.5, 0), dims=(460, 44), bold=True)
    s.by_path[trailer + "/Title"]["components"][0]["fields"]["anchoredPosition"] = [0, 310]
    label(s, trailer + "/Text", "HUB_TRAILER_TEXT", 19, P.MOON, (0.5, 0), dims=(440, 56))
    s.by_path[trailer + "/Text"]["components"][0]["fields"]["anchoredPosition"] = [0, 256]
    button(s, trailer + "/Watch", "Art/hub/button_play.png", (0, 140), (360, 88), key="HUB_TRAILER_BUTTON",
           text_size=26, anchor=(0.5, 0), icon_name="play")

    settings(s, stage + "/Settings")

    popups = stage + "/Popups"
    s.add(popups, [stretch(), {"type": "HubMenuPopups", "fields": {
        "_restart": ref(popups + "/Restart", "PopupPanel"), "_watchAd": ref(popups + "/WatchAd", "PopupPanel"),
        "_adWatched": ref(popups + "/AdWatched", "PopupAdWatched"),
        "_dailyReward": ref(popups + "/DailyReward", "PopupPanel"),
        "_notEnoughCups": ref(popups + "/NotEnoughCups", "PopupPanel"), "_exit": ref(popups + "/Exit", "PopupPanel")}}])
    popup(s, popups + "/Restart", "HUB_RESTART_TITLE", "HUB_RESTART_TEXT",
          {"_btClose": (None, None), "_btLeft": ("HUB_RESTART_EPISODE", "Art/hub/button_dark.png"),
           "_btRight": ("HUB_RESTART_SEASON", "Art/hub/button_accent.png")}, icon_name="Art/hub/icon_restart.png")
    popup(s, popups + "/WatchAd", "HUB_WATCHAD_TITLE", "HUB_WATCHAD_TEXT",
          {"_btClose": (None, None), "_btRight": ("HUB_WATCH_AD", "Art/hub/button_accent.png")},
          icon_name="Art/hub/icon_ad.png")
    popup(s, popups + "/AdWatched", "HUB_WATCHAD_TITLE", "ADDCOLLECT_M-P-UP_TEXT",
          {"_btClose": ("HUB_OK", "Art/hub/button_play.png")}, component="PopupAdWatched",
          extra={"_label": ref(popups + "/AdWatched/Box/Message", "Text")}, icon_name="Art/ui/coin.png")
    # Set from code: the coin count is in the text.
    s.by_path[popups + "/AdWatched/Box/Message"]["components"].pop()
    popup(s, popups + "/DailyReward", "HUB_DAILY_TITLE", "HUB_DAILY_TEXT",
          {"_btClose": ("HUB_OK", "Art/hub/button_play.png")}, icon_name="Art/ui/coin.png")
    popup(s, popups + "/NotEnoughCups", "HUB_NOCUPS_TITLE", "HUB_NOCUPS_TEXT",
          {"_btClose": ("HUB_OK", "Art/hub/button_play.png")}, icon_name="Art/hub/icon_cup.png")
    popup(s, popups + "/Exit", "HUB_EXIT_TITLE", "HUB_EXIT_TITLE",
          {"_btLeft": ("HUB_NO", "Art/hub/button_dark.png"), "_btRight": ("HUB_YES", "Art/hub/button_accent.png")})

    # Over everything: black while the episode loads.
    s.add(hub_root + "/BlackCover", [stretch(), image("#000000", touch=True)], active=False)
    s.add("EventSystem", [{"type": "EventSystem", "fields": {}}])
    s.add("SoundProvider", [{"type": "SceneAudioClipProvider", "fields": {"_clips": ["Audio/Story/slow_neon"]}}],
          tag="SoundProvider")
    fix_missing_layers(s, content)
    # The black cover goes last among the hub's children, above the settings and popups.
    black = s.by_path[hub_root + "/BlackCover"]["id"]
    s.by_path[hub_root]["children"].remove(black)
    s.by_path[stage]["children"].append(black)
    return s.doc()


def balances(s, path):
    """Coins with the store's "+" and cups with the refill countdown, at the top right."""
    s.add(path, [rect((1, 1), pos=(-14, -12), size=(300, 52), pivot=(1, 1)), {"type": "UICoinsCupsViewPanel", "fields": {
        "_coinsLabel": ref(path + "/Coins/Count", "Text"), "_cupsLabel": ref(path + "/Cups/Count", "Text"),
        "_storeButton": ref(path + "/Coins/Store", "Button"), "_coinsName": "BALANCE_COINS", "_cupsName": "BALANCE_CUPS"}}])
    for name, x, width, picture in (("Cups", -178, 112, "Art/hub/icon_cup.png"), ("Coins", 0, 170, "Art/ui/coin.png")):
        pill_path = path + "/" + name
        s.add(pill_path, [rect((1, 0.5), pos=(x, 0), size=(width, 44), pivot=(1, 0.5)),
                          image(sprite="Art/hub/balance.png")])
        s.add(pill_path + "/Icon", [rect((0, 0.5), pos=(4, 0), size=(40, 40), pivot=(0, 0.5)), image(sprite=picture)])
        s.add(pill_path + "/Count", [stretch((48, 0, 52 if name == "Coins" else 12, 0)),
                                     text("0", 22, "#ffffff", bold=True, align=3)])
    store = path + "/Coins/Store"
    s.add(store, [rect((1, 0.5), pos=(2, 0), size=(48, 48), pivot=(1, 0.5)),
                  image(sprite="Art/hub/button_plus.png", touch=True), {"type": "Button", "fields": {"hitPadding": 6}}])
    timer = path + "/CupTimer"
    s.add(timer, [rect((1, 0), pos=(-178, -6), size=(112, 26), pivot=(1, 1)), {"type": "CupTimer", "fields": {
        "_timerLabel": ref(timer + "/View/Text", "Text"), "_timerView": ref(timer + "/View", "GameObject")}}])
    s.add(timer + "/View", [stretch(), image(P.NIGHT, 0.75)], active=False)
    s.add(timer + "/View/Text", [stretch(), text("", 16, GOLD, bold=True)])


def settings_row(s, path, y, icon_name, key):
    s.add(path, [rect((0.5, 1), pos=(0, y), size=(420, 60), pivot=(0.5, 1)), image(sprite="Art/hub/row.png")])
    s.add(path + "/Icon", [rect((0, 0.5), pos=(34, 0), size=(34, 34)), image(sprite="Art/hub/icon_%s.png" % icon_name)])
    s.add(path + "/Label", [stretch((66, 0, 110, 0)), text("", 22, P.MOON, bold=True, align=3), loc(key)])
    return path


def settings(s, path):
    lang = path + "/Language"
    s.add(path, [stretch(), image(P.NIGHT, 0.55, touch=True), {"type": "HubSettingsPanel", "fields": {
        "_btExit": ref(path + "/Card/Close", "Button"), "_btLanguage": ref(path + "/Card/LanguageRow", "Button"),
        "_languageText": ref(path + "/Card/LanguageRow/Value", "Text"),
        "_tgSound": ref(path + "/Card/Sound/Toggle", "UISettingsToggleButton"),
        "_tgNotif": ref(path + "/Card/Notifications/Toggle", "UISettingsToggleButton"),
        "_btConfidentiality": ref(path + "/Card/Links/Privacy", "Button"),
        "_btConditions": ref(path + "/Card/Links/Terms", "Button"),
        "_btSupport": ref(path + "/Card/Links/Support", "Button"),
        "_btSocial": ref(path + "/Card/Links/Social", "Button"),
        "_btAdditionalSettings": ref(path + "/Card/Developer", "Button"),
        "_btReading": ref(path + "/Card/Reading", "Button"),
        "_languagePanel": ref(lang, "HubSettingsLanguagePanel"),
        "_additionalSettingsPanel": ref(path + "/DeveloperPanel", "HubAdditionalSettingsPanel"),
        "_versionPanel": ref(path + "/Card/Version", "UIVersionStringPanel")}}], active=False)
    c = s.add(path + "/Card", [rect(size=(480, 620)), image(sprite="Art/hub/card.png")])
    label(s, c + "/Title", "SETTINGS_TITLE", 32, "#ffffff", (0.5, 1), dims=(300, 44), bold=True)
    s.by_path[c + "/Title"]["components"][0]["fields"]["anchoredPosition"] = [0, -48]
    button(s, c + "/Close", "Art/hub/button_round.png", (-14, -14), (52, 52), anchor=(1, 1), pivot=(1, 1))
    s.add(c + "/Close/Icon", [rect(size=(30, 30)), image(sprite="Art/hub/icon_close.png")])
    for name, y, icon_name, key in (("Sound", -100, "sound", "SETTINGS_SOUND"),
                                    ("Notifications", -170, "bell", "SETTINGS_NOTIFICATIONS")):
        row = settings_row(s, c + "/" + name, y, icon_name, key)
        tg = row + "/Toggle"
        s.add(tg, [rect((1, 0.5), pos=(-16, 0), size=(72, 44), pivot=(1, 0.5)), image("#000000", 0.0, touch=True),
                   {"type": "Button", "fields": {}},
                   {"type": "UISettingsToggleButton", "fields": {
                       "_onImage": ref(tg + "/On", "GameObject"), "_ofImage": ref(tg + "/Off", "GameObject"),
                       "_buttonText": ref(row + "/Label", "Text"), "_onColor": P.color(P.MOON),
                       "_ofColor": P.color("#8a88a8")}}])
        # The word beside the knob, so the state reads in the terminal too.
        s.add(tg + "/On", [stretch(), image(sprite="Art/hub/toggle_on.png")])
        s.add(tg + "/On/Text", [rect((0, 0.5), pos=(6, 0), size=(30, 20), pivot=(0, 0.5)), text("ON", 12, "#ffffff", bold=True)])
        s.add(tg + "/Off", [stretch(), image(sprite="Art/hub/toggle_off.png")], active=False)
        s.add(tg + "/Off/Text", [rect((1, 0.5), pos=(-4, 0), size=(32, 20), pivot=(1, 0.5)),
                                 text("OFF", 12, "#d8d6ee", bold=True)])
    # The whole row opens the choice; the panel names the current language at its right.
    row = settings_row(s, c + "/LanguageRow", -240, "globe", "SETTINGS_LANGUAGE")
    s.by_path[row]["components"][1]["fields"]["raycastTarget"] = True
    s.by_path[row]["components"].append({"type": "Button", "fields": {}})
    s.add(row + "/Value", [rect((1, 0.5), pos=(-44, 0), size=(160, 40), pivot=(1, 0.5)),
                           text("", 20, P.NEON_CYAN, bold=True, align=5)])
    s.add(row + "/Chevron", [rect((1, 0.5), pos=(-14, 0), size=(24, 24), pivot=(1, 0.5)),
                             image(sprite="Art/hub/icon_next.png")])
    links = s.add(c + "/Links", [rect((0.5, 1), pos=(0, -320), size=(420, 150), pivot=(0.5, 1))])
    for i, (name, key) in enumerate((("Privacy", "SETTINGS_PRIVACY"), ("Terms", "SETTINGS_TERMS"),
                                     ("Support", "SETTINGS_SUPPORT"), ("Social", "SETTINGS_SOCIAL"))):
        x, y = (-106 if i % 2 == 0 else 106), (-4 if i < 2 else -76)
        button(s, links + "/" + name, "Art/hub/button_dark.png", (x, y), (204, 60), key=key, text_size=17,
               text_colour=P.MOON, anchor=(0.5, 1), pivot=(0.5, 1), icon_name="link")
    # The reading and accessibility settings open over the card.
    button(s, c + "/Reading", "Art/hub/button_accent.png", (0, 86), (300, 54), key="SETTINGS_READING", text_size=20,
           anchor=(0.5, 0), pivot=(0.5, 0), icon_name="gear")
    button(s, c + "/Developer", "Art/hub/button_dark.png", (-16, 24), (150, 44), key="SETTINGS_DEVELOPER",
           text_size=15, text_colour="#8a88a8", anchor=(1, 0), pivot=(1, 0))
    s.by_path[c + "/Developer"]["components"][2]["fields"]["interactable"] = False
    ver = c + "/Version"
    s.add(ver, [rect((0, 0), pos=(24, 30), size=(200, 30), pivot=(0, 0)), {"type": "UIVersionStringPanel", "fields": {
        "_text": ref(ver + "/Text", "Text")}}])
    s.add(ver + "/Text", [stretch(), text("", 16, "#ffffff", align=3)])

    s.add(lang, [stretch(), image(P.NIGHT, 0.6, touch=True), {"type": "HubSettingsLanguagePanel", "fields": {
        "_btExit": ref(lang + "/Box/Close", "Button"),
        "_buttons": [ref(lang + "/Box/En", "UILocalizationButton"), ref(lang + "/Box/Ru", "UILocalizationButton")]}}],
          active=False)
    box = s.add(lang + "/Box", [rect(size=(420, 300)), image(sprite="Art/hub/popup.png")])
    label(s, box + "/Title", "SETTINGS_LANGUAGE", 28, "#ffffff", (0.5, 1), dims=(300, 40), bold=True)
    s.by_path[box + "/Title"]["components"][0]["fields"]["anchoredPosition"] = [0, -48]
    button(s, box + "/Close", "Art/hub/button_round.png", (-10, -10), (48, 48), anchor=(1, 1), pivot=(1, 1))
    s.add(box + "/Close/Icon", [rect(size=(28, 28)), image(sprite="Art/hub/icon_close.png")])
    for name, y, key, lang_id in (("En", -110, "LANG_NAME_EN", "en"), ("Ru", -184, "LANG_NAME_RU", "ru")):
        button(s, box + "/" + name, "Art/hub/button_dark.png", (0, y), (300, 60), key=key, text_size=22,
               text_colour=P.MOON, anchor=(0.5, 1), pivot=(0.5, 1))
        s.by_path[box + "/" + name]["components"].append({"type": "UILocalizationButton", "fields": {"_landID": lang_id}})
    developer_panel(s, path + "/DeveloperPanel")


def developer_panel(s, path):
    """Quality level and resets; the settings keep its button switched off in a shipped build."""
    s.add(path, [stretch(), image(P.NIGHT, 0.6, touch=True), {"type": "HubAdditionalSettingsPanel", "fields": {
        "_btExit": ref(path + "/Box/Close", "Button"), "_btClearCache": ref(path + "/Box/ClearCache", "Button"),
        "_btClearQualitySettings": ref(path + "/Box/ClearQuality", "Button"),
        "_btClearProfileUser": ref(path + "/Box/ClearProfile", "Button"),
        "_qualitySettingsButtonsRoot": ref(path + "/Box/Quality", "GameObject")}}], active=False)
    box = s.add(path + "/Box", [rect(size=(420, 400)), image(sprite="Art/hub/popup.png")])
    label(s, box + "/Title", "SETTINGS_DEVELOPER", 28, "#ffffff", (0.5, 1), dims=(300, 40), bold=True)
    s.by_path[box + "/Title"]["components"][0]["fields"]["anchoredPosition"] = [0, -48]
    button(s, box + "/Close", "Art/hub/button_round.png", (-10, -10), (48, 48), anchor=(1, 1), pivot=(1, 1))
    s.add(box + "/Close/Icon", [rect(size=(28, 28)), image(sprite="Art/hub/icon_close.png")])
    quality = s.add(box + "/Quality", [rect((0.5, 1), pos=(0, -96), size=(300, 56), pivot=(0.5, 1)),
                                       {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12, "childAlignment": 4}}])
    # The template: copied once per quality level, which names and tints each copy.
    s.add(quality + "/Template", [rect(size=(140, 56)), image(sprite="Art/hub/button_dark.png", touch=True),
                                  {"type": "Button", "fields": {"hitPadding": 4}}], active=False)
    s.add(quality + "/Template/Text", [stretch((8, 0, 8, 0)), text("", 20, P.INK, bold=True)])
    for name, y, key in (("ClearCache", -176, "DEV_CLEAR_CACHE"), ("ClearQuality", -244, "DEV_CLEAR_QUALITY"),
                         ("ClearProfile", -312, "DEV_CLEAR_PROFILE")):
        button(s, box + "/" + name, "Art/hub/button_dark.png", (0, y), (300, 56), key=key, text_size=18,
               text_colour=P.MOON, anchor=(0.5, 1), pivot=(0.5, 1))


def download():
    s = Scene()
    stage = page_root(s)
    s.add(stage + "/Dim", [stretch(), image(P.NIGHT, 0.55)])
    s.add(stage + "/Logo", [rect((0.5, 1), pos=(0, -140), size=(480, 260), pivot=(0.5, 1)),
                            image(sprite="Art/hub/logo.png")])
    label(s, stage + "/Title", "DOWNLOAD_TITLE", 26, "#ffffff", (0.5, 0.5), dims=(460, 40), bold=True)
    hints = stage + "/Hints"
    s.add(hints, [rect((0.5, 0.36), size=(480, 150)), image(sprite="Art/hub/row.png"),
                  {"type": "UIHintsPanel", "fields": {"_buttonLeft": ref(hints + "/Prev", "Button"),
                                                      "_buttonRight": ref(hints + "/Next", "Button"),
                                                      "_rxf": ref(hints + "/Mask/Text", "RectTransform")}}],
          active=False)
    s.add(hints + "/Mask", [stretch((64, 10, 64, 10)), {"type": "RectMask", "fields": {}}])
    s.add(hints + "/Mask/Text", [rect((0, 0), (1, 1), size=(0, 0)), text("", 21, P.MOON)])
    for name, x, anchor in (("Prev", 8, 0), ("Next", -8, 1)):
        button(s, hints + "/" + name, "Art/hub/icon_%s.png" % name.lower(), (x, 0), (48, 48),
               anchor=(anchor, 0.5), pivot=(anchor, 0.5))
    status = stage + "/Status"
    s.add(status, [rect((0.5, 0.2), size=(440, 100)), {"type": "UIDownloadStatusPanel", "fields": {
        "_text": ref(status + "/Left", "Text"), "_sliderText": ref(status + "/Percent", "Text"),
        "_slider": ref(status + "/Bar", "Slider")}}], active=False)
    s.add(status + "/Bar", [rect((0.5, 1), size=(400, 28), pivot=(0.5, 1)), image(sprite="Art/hub/progress_track.png"),
                            {"type": "Slider", "fields": {"interactable": False,
                                                          "fillRect": ref(status + "/Bar/Fill", "RectTransform")}}])
    s.add(status + "/Bar/Fill", [rect((0, 0), (0, 1), size=(0, 0), pivot=(0, 0.5)),
                                 image(sprite="Art/hub/progress_fill.png")])
    s.add(status + "/Left", [rect((0, 0), pos=(20, 10), size=(260, 34), pivot=(0, 0)),
                             text("", 20, P.MOON, align=3), loc("DOWNLOAD_LEFT")])
    s.add(status + "/Percent", [rect((1, 0), pos=(-20, 10), size=(120, 34), pivot=(1, 0)),
                                text("0%", 22, P.NEON_CYAN, bold=True, align=5)])
    popup(s, stage + "/Warning", "DOWNLOAD_WARNING_TITLE", "AWARE_BUNDLE_P-UP",
          {"_btRight": ("HUB_OK", "Art/hub/button_play.png")}, component="UIDownloadWarningPopup",
          extra={"_text": ref(stage + "/Warning/Box/Message", "Text")})
    s.by_path[stage + "/Warning/Box/Message"]["components"].pop()
    err = stage + "/ConnectionError"
    popup(s, err, "CONNECTION_RETRY", "CONNECTION_RETRY",
          {"_btLeft": ("CONNECTION_HUB", "Art/hub/button_dark.png"),
           "_btRight": ("CONNECTION_RETRY", "Art/hub/button_accent.png")}, component="UIConnectionErrorPanel",
          extra={"_header": ref(err + "/Box/Title", "Text"), "_message": ref(err + "/Box/Message", "Text")},
          icon_name="Art/hub/icon_wifi.png")
    for part in ("Title", "Message"):  # the panel writes both
        s.by_path[err + "/Box/" + part]["components"].pop()
    s.add("EventSystem", [{"type": "EventSystem", "fields": {}}])
    return s.doc()


def intro():
    s = Scene()
    stage = page_root(s)
    panel = stage + "/Intro"
    s.add(panel, [stretch()] + animated(panel, "IntroPanel"))
    s.add(panel + "/Dim", [stretch(), image(P.NIGHT, 0.45)])
    label(s, panel + "/Presents", "INTRO_PRESENTS", 22, P.NEON_CYAN, (0.5, 0.66), dims=(400, 32), bold=True)
    s.add(panel + "/Logo", [rect((0.5, 0.5), pos=(0, 40), size=(480, 260)), image(sprite="Art/hub/logo.png")])
    label(s, panel + "/Tagline", "HUB_STORY_TAGLINE", 19, P.MOON, (0.5, 0.36), dims=(440, 60))
    s.add("EventSystem", [{"type": "EventSystem", "fields": {}}])
    return s.doc()


def benchmark():
    s = Scene()
    root = s.add("UIRoot", [stretch(), {"type": "Canvas", "fields": {"referenceWidth": W, "referenceHeight": H,
                                                                     "fit": True, "sortingOrder": -1}}], tag="UIRoot")
    s.add(root + "/Grid", [rect(size=(W, H)), {"type": "BenchmarkTest", "fields": {}}])
    return s.doc()


def write(content, rel, doc):
    with open(os.path.join(content, rel), "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


def main(content):
    art(content)
    write(content, "Scenes/HubMenu.scene", hub(content))
    write(content, "Scenes/Download.scene", download())
    write(content, "Scenes/Intro.scene", intro())
    write(content, "Scenes/Benchmark.scene", benchmark())


if __name__ == "__main__":
    main(sys.argv[1])
