"""Writes the advert the local advertising service plays (Scenes/Advert.scene) and its poster art
(Art/advert/): a full-screen spot for a made-up energy drink with the seconds left, a progress bar,
and the Skip and Close buttons the scene's AdvertPlayer shows in turn. Usage: gen_advert.py CONTENT_DIR"""
import json
import os
import sys

import gen_gameui as G
import gen_screen_art as A
import palette as P

W, H = G.W, G.H
# Above every screen of the game, so nothing behind it takes a tap.
SORTING_ORDER = 100


def can():
    """The drink can, lit from the left, with the bolt on its side."""
    w, h = 220, 380
    defs = ('<linearGradient id="body" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.35" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<linearGradient id="rim" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#d8dcf0"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (P.NEON_MAGENTA, "#ff6fb4", P.DUSK, P.STEEL)
            + A.GLOW)
    body = ('<rect x="22" y="34" width="176" height="318" rx="26" fill="url(#body)"/>'
            '<rect x="30" y="20" width="160" height="30" rx="12" fill="url(#rim)"/>'
            '<rect x="30" y="340" width="160" height="26" rx="12" fill="url(#rim)"/>'
            '<path d="M124 86 L70 206 L110 206 L88 300 L156 168 L114 168 L136 86 Z" fill="%s" '
            'filter="url(#glow)"/>'
            '<path d="M124 86 L70 206 L110 206 L88 300 L156 168 L114 168 L136 86 Z" fill="%s"/>'
            '<rect x="40" y="60" width="14" height="270" rx="7" fill="#ffffff" opacity="0.25"/>'
            % (P.NEON_AMBER, "#ffe6a8"))
    return A.svg(w, h, body, defs)


def poster():
    defs, body = A.city(W, H, 47, int(H * 0.6), A.rooftop_ground, lit=0.45)
    defs += ('<linearGradient id="dim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s" '
             'stop-opacity="0.2"/><stop offset="0.5" stop-color="%s" stop-opacity="0.55"/><stop offset="1" '
             'stop-color="%s" stop-opacity="0.9"/></linearGradient>'
             '<radialGradient id="halo"><stop offset="0" stop-color="%s" stop-opacity="0.55"/>'
             '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
             % (P.NIGHT, P.NIGHT, P.NIGHT, P.NEON_CYAN, P.NEON_CYAN))
    body += '<rect width="%d" height="%d" fill="url(#dim)"/>' % (W, H)
    body += '<circle cx="%d" cy="%d" r="230" fill="url(#halo)"/>' % (W // 2, int(H * 0.47))
    return A.svg(W, H, body, defs)


def badge():
    return A.svg(72, 72, '<circle cx="36" cy="36" r="33" fill="%s" fill-opacity="0.8" stroke="%s" stroke-width="3"/>'
                 % (P.NIGHT, P.NEON_CYAN))


def pill(fill, alpha):
    return A.svg(180, 56, '<rect x="2" y="2" width="176" height="52" rx="26" fill="%s" fill-opacity="%s" '
                 'stroke="#ffffff" stroke-opacity="0.6" stroke-width="2"/>' % (fill, alpha))


def art(content):
    A.render(content, "Art/advert/poster.png", poster())
    A.render(content, "Art/advert/can.png", can())
    A.render(content, "Art/advert/badge.png", badge())
    A.render(content, "Art/advert/pill.png", pill(P.NIGHT, 0.75))


def button(s, path, place, label):
    s.add(path, [place, G.image(sprite="Art/advert/pill.png", touch=True), {"type": "Button", "fields": {}}],
          active=False)
    s.add(path + "/Text", [G.stretch(), G.text(label, 24, P.MOON, bold=True)])


def build():
    s = G.Scene()
    root = "AdvertRoot"
    stage = root + "/Stage"
    s.add(root, [G.stretch(), {"type": "Canvas", "fields": {"referenceWidth": W, "referenceHeight": H, "fit": True,
                                                              "sortingOrder": SORTING_ORDER}},
                 {"type": "AdvertPlayer", "fields": {
                     "_countdown": G.ref(stage + "/Badge/Seconds", "Text"),
                     "_skip": G.ref(stage + "/Skip", "Button"),
                     "_close": G.ref(stage + "/Close", "Button"),
                     "_progress": G.ref(stage + "/Progress/Fill", "Image")}}])
    # The whole window, so the screen behind takes no tap while the advert plays.
    s.add(root + "/Backdrop", [G.stretch(), G.image(P.NIGHT, touch=True)])
    s.add(stage, [G.rect(size=(W, H)), {"type": "RectMask", "fields": {}}])
    s.add(stage + "/Poster", [G.stretch(), G.image(sprite="Art/advert/poster.png")])
    s.add(stage + "/Can", [G.rect(pos=(0, 20), size=(220, 380)), G.image(sprite="Art/advert/can.png")])
    s.add(stage + "/Brand", [G.rect((0, 1), (1, 1), pos=(0, -150), size=(-40, 80), pivot=(0.5, 1)),
                             G.text("VOLT RUSH", 64, P.NEON_CYAN, bold=True)])
    s.add(stage + "/Tagline", [G.rect((0, 0), (1, 0), pos=(0, 200), size=(-60, 90), pivot=(0.5, 0)),
                               G.text("Night-drive energy.\nZero sugar, all spark.", 28, P.MOON)])
    s.add(stage + "/Notice", [G.rect((0, 1), pos=(24, -28), size=(200, 30), pivot=(0, 1)),
                              G.text("Advertisement", 18, P.MOON, align=3, alpha=0.8)])
    s.add(stage + "/Badge", [G.rect((1, 1), pos=(-24, -20), size=(72, 72), pivot=(1, 1)),
                             G.image(sprite="Art/advert/badge.png")])
    s.add(stage + "/Badge/Seconds", [G.stretch(), G.text("", 30, P.MOON, bold=True)])
    s.add(stage + "/Progress", [G.rect((0, 0), (1, 0), pos=(0, 0), size=(0, 8), pivot=(0.5, 0)),
                                G.image(P.NIGHT, 0.8)])
    s.add(stage + "/Progress/Fill", [G.stretch(), dict(G.image(P.NEON_AMBER), fields=dict(
        G.image(P.NEON_AMBER)["fields"], fillAmount=0))])
    button(s, stage + "/Skip", G.rect((1, 0), pos=(-24, 40), size=(180, 56), pivot=(1, 0)), "Skip")
    button(s, stage + "/Close", G.rect((1, 1), pos=(-24, -20), size=(180, 56), pivot=(1, 1)), "Close")
    return s.doc()


def main(content):
    art(content)
    path = os.path.join(content, "Scenes/Advert.scene")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(build(), indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
