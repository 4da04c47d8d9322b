"""Writes the store's scene (Assets/Scenes/Store.scene) and draws its pictures as SVG rendered to PNG:
the shop front behind the packs, the product cards with their pack icons, the offer of the day, the
stand-by indicator and the store's popups, on the portrait stage of the game screen; and the
buttons' blink animation. Usage: gen_store.py CONTENT_DIR"""
import json
import os
import sys

import palette as P
from gen_gameui import Scene, ref, rect, stretch, image, text, W, H
from gen_screen_art import svg, render, city, rooftop_ground, SHADOW

GOLD = "#ffc94a"
GOLD_DEEP = "#e39a1c"
ART = "Art/store/"
CARD = (240, 236)
OFFER = (492, 262)
GAP = 12
# The product buttons, in display order: the offer of the day, the regular offer, then the grid.
STARTER, BUNDLE = "starter_pack", "kalvo.bundle.night"
GRID = [("kalvo.coins.small", "coins_small"), ("kalvo.coins.medium", "coins_medium"),
        ("kalvo.coins.large", "coins_large"), ("kalvo.cups.pack", "cups")]
BONUS = {"kalvo.coins.medium", "kalvo.coins.large", BUNDLE, STARTER}  # cards that show a bonus badge


# --- pictures ---------------------------------------------------------------------------------

def coin(cx, cy, r, gid="cg"):
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#9c6a12"/>'
            '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#%s)" stroke="#fff3c4" stroke-width="%.1f"/>'
            '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="#fff3c4" stroke-opacity="0.7" '
            'stroke-width="%.1f"/>' % (cx, cy + r * 0.16, r, r * 0.94, cx, cy, r, r * 0.94, gid, r * 0.06,
                                       cx, cy, r * 0.66, r * 0.62, r * 0.08))


COIN_DEFS = ('<radialGradient id="cg" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffe98a"/>'
             '<stop offset="1" stop-color="%s"/></radialGradient>' % GOLD_DEEP)
GLOW_DEFS = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff2b0" '
             'stop-opacity="0.55"/><stop offset="1" stop-color="#fff2b0" stop-opacity="0"/></radialGradient>')


def coin_stack(x, y, n, r):
    return "".join(coin(x, y - i * r * 0.34, r) for i in range(n))


def cup(x, y, s):
    return P.coffee_cup(x, y, s, dot=GOLD)


def sparkle(x, y, r, color="#ffffff"):
    return ('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" '
            'fill="%s"/>' % (x, y - r, x, y, x + r, y, x, y, x, y + r, x, y, x - r, y, x, y, x, y - r, color))


def bag(x, y, s):
    """A money bag with a coin mark, its base centred on (x, y)."""
    return ('<path d="M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" fill="#b7773a" '
            'stroke="#6d3f18" stroke-width="3"/>' % (x - s * 0.2, y - s * 0.8, x - s * 0.7, y - s * 0.5, x - s * 0.6,
                                                    y, x, y, x + s * 0.6, y, x + s * 0.7, y - s * 0.5, x + s * 0.2,
                                                    y - s * 0.8) +
            '<path d="M%.1f %.1f l%.1f %.1f l%.1f 0 l%.1f %.1f Z" fill="#c98a48" stroke="#6d3f18" stroke-width="3"/>'
            % (x - s * 0.22, y - s * 0.82, -s * 0.12, -s * 0.2, s * 0.68, -s * 0.12, s * 0.2) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
            % (x - s * 0.26, y - s * 0.86, s * 0.52, s * 0.1, s * 0.04, GOLD) + coin(x, y - s * 0.36, s * 0.2))


def chest(x, y, s):
    """An open chest spilling coins, its base centred on (x, y)."""
    w, h = s * 1.1, s * 0.55
    return ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#7a3f26" stroke="#3a1a10" '
            'stroke-width="3"/>' % (x - w / 2, y - h, w, h, s * 0.06) +
            '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="#93502f" stroke="#3a1a10" stroke-width="3"/>'
            % (x - w / 2, y - h, x - w / 2 + s * 0.08, y - h - s * 0.42, x + w / 2 - s * 0.08, y - h - s * 0.42,
               x + w / 2, y - h) +
            coin_stack(x - s * 0.25, y - h - s * 0.04, 3, s * 0.17) + coin_stack(x + s * 0.22, y - h - s * 0.02, 2, s * 0.17) +
            coin(x, y - h - s * 0.12, s * 0.19) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (x - w / 2, y - h * 0.62, w, s * 0.08, GOLD) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="#7a4a10" stroke-width="2"/>'
            % (x - s * 0.08, y - h * 0.72, s * 0.16, s * 0.2, s * 0.03, GOLD))


def gift(x, y, s):
    """A gift box with a bow, its base centred on (x, y)."""
    return ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
            % (x - s * 0.45, y - s * 0.62, s * 0.9, s * 0.62, s * 0.05, P.NEON_MAGENTA) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#ff5aa8"/>'
            % (x - s * 0.52, y - s * 0.8, s * 1.04, s * 0.22, s * 0.05) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (x - s * 0.08, y - s * 0.8, s * 0.16, s * 0.8, GOLD) +
            '<path d="M%.1f %.1f c%.1f %.1f %.1f %.1f 0 0 c%.1f %.1f %.1f %.1f 0 0" fill="none" stroke="%s" '
            'stroke-width="%.1f"/>' % (x, y - s * 0.8, -s * 0.4, -s * 0.35, -s * 0.05, -s * 0.45, s * 0.4, -s * 0.35,
                                       s * 0.05, -s * 0.45, GOLD, s * 0.07))


def icon(body, w=128, h=128):
    return svg(w, h, '<circle cx="%d" cy="%d" r="%d" fill="url(#glow)"/>' % (w / 2, h / 2, min(w, h) / 2) + body,
               COIN_DEFS + GLOW_DEFS)


def pack_icons(content):
    render(content, ART + "coins_small.png", icon(coin_stack(52, 96, 3, 24) + coin(84, 100, 22)))
    render(content, ART + "coins_medium.png", icon(coin_stack(36, 104, 4, 20) + coin_stack(64, 96, 6, 22) +
                                                   coin_stack(94, 106, 3, 20) + sparkle(100, 30, 10)))
    render(content, ART + "coins_large.png", icon(bag(64, 118, 100) + coin_stack(22, 118, 3, 15) +
                                                  coin_stack(108, 120, 2, 15) + sparkle(104, 22, 11)))
    render(content, ART + "cups.png", icon(cup(50, 114, 80) + cup(86, 118, 64)))
    render(content, ART + "bundle.png", icon(chest(64, 120, 96) + sparkle(20, 30, 9) + sparkle(110, 40, 7)))
    render(content, ART + "starter.png", icon(gift(60, 120, 84) + coin_stack(104, 120, 3, 14) + sparkle(18, 28, 10) +
                                              sparkle(112, 22, 8)))
    render(content, ART + "coin.png", svg(40, 40, coin(20, 19, 17), COIN_DEFS))
    render(content, ART + "cup.png", svg(40, 40, cup(20, 38, 36)))


def card(w, h, edge, top, bottom, name):
    defs = SHADOW + ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                     '<stop offset="1" stop-color="%s"/></linearGradient>' % (top, bottom) +
                     '<linearGradient id="e" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
                     '<stop offset="1" stop-color="%s"/></linearGradient>' % edge)
    body = ('<rect x="6" y="10" width="%d" height="%d" rx="26" fill="#000" opacity="0.45" filter="url(#shadow)"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="24" fill="url(#g)" stroke="url(#e)" stroke-width="3"/>'
            '<path d="M20 6 H%d a22 22 0 0 1 0 0 V%d H20 Z" fill="#ffffff" opacity="0.06"/>'
            % (w - 12, h - 14, w - 8, h - 12, w - 20, h * 0.42))
    return svg(w, h, body, defs)


def screen_art(content):
    defs, body = city(W, H, 47, int(H * 0.42), rooftop_ground, lit=0.45)
    # The city fades into the shop's dark floor so the cards read first.
    fade = ('<linearGradient id="fade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s" stop-opacity="0.35"/>'
            '<stop offset="0.35" stop-color="%s" stop-opacity="0.75"/><stop offset="1" stop-color="%s" '
            'stop-opacity="0.97"/></linearGradient>' % (P.NIGHT, P.NIGHT, P.NIGHT))
    neon = ('<radialGradient id="n1" cx="0.15" cy="0.3" r="0.5"><stop offset="0" stop-color="%s" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="n2" cx="0.9" cy="0.75" r="0.5"><stop offset="0" stop-color="%s" stop-opacity="0.3"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            % (P.NEON_MAGENTA, P.NEON_MAGENTA, P.NEON_CYAN, P.NEON_CYAN))
    body += ('<rect width="%d" height="%d" fill="url(#fade)"/><rect width="%d" height="%d" fill="url(#n1)"/>'
             '<rect width="%d" height="%d" fill="url(#n2)"/>' % (W, H, W, H, W, H))
    render(content, ART + "background.png", svg(W, H, body, defs + fade + neon))
    wide_defs, wide_body = city(1708, H, 47, int(H * 0.42), rooftop_ground, lit=0.45)
    render(content, ART + "background_wide.png", svg(1708, H, '<g filter="url(#soft)">%s</g><rect width="1708" '
                                                     'height="%d" fill="%s" opacity="0.7"/>' % (wide_body, H, P.NIGHT),
                                                     wide_defs + '<filter id="soft"><feGaussianBlur stdDeviation="5"/></filter>'))
    render(content, ART + "card.png", card(CARD[0], CARD[1], (P.NEON_CYAN, P.DUSK), "#2a2660", "#15143a", "card"))
    render(content, ART + "card_offer.png", card(OFFER[0], OFFER[1], (GOLD, P.NEON_MAGENTA), "#5a1f66", "#1c1446", "offer"))
    render(content, ART + "card_regular.png", card(OFFER[0], OFFER[1], (P.NEON_CYAN, P.NEON_MAGENTA), "#243a72", "#151446", "regular"))
    render(content, ART + "price.png", svg(184, 54,
           '<rect x="2" y="4" width="180" height="48" rx="24" fill="#7a4a10"/>'
           '<rect x="2" y="2" width="180" height="46" rx="23" fill="url(#g)"/>'
           '<rect x="16" y="6" width="152" height="14" rx="7" fill="#ffffff" opacity="0.35"/>',
           '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe27a"/>'
           '<stop offset="1" stop-color="%s"/></linearGradient>' % GOLD_DEEP))
    render(content, ART + "balance.png", svg(280, 40,
           '<rect x="1" y="1" width="278" height="38" rx="19" fill="%s" fill-opacity="0.8" stroke="%s" '
           'stroke-opacity="0.7" stroke-width="2"/><rect x="139" y="9" width="2" height="22" fill="#ffffff" '
           'opacity="0.25"/>' % (P.NIGHT, P.NEON_CYAN)))
    render(content, ART + "ribbon.png", svg(250, 46,
           '<path d="M0 4 H238 L226 23 L238 42 H0 Z" fill="%s"/><path d="M0 4 H238 L232 14 H0 Z" fill="#ffffff" '
           'opacity="0.2"/>' % P.NEON_MAGENTA))
    star = " ".join("%.1f,%.1f" % ((36 + (34 if i % 2 == 0 else 27) * __import__("math").cos(i * 3.14159 / 10),
                                    36 + (34 if i % 2 == 0 else 27) * __import__("math").sin(i * 3.14159 / 10)))
                    for i in range(20))
    render(content, ART + "badge.png", svg(72, 72, '<polygon points="%s" fill="%s" stroke="#ffffff" stroke-width="2"/>'
                                           % (star, "#ff3b6b")))
    render(content, ART + "close.png", svg(56, 56,
           '<circle cx="28" cy="28" r="26" fill="%s" fill-opacity="0.85" stroke="#ffffff" stroke-opacity="0.8" '
           'stroke-width="2"/><path d="M19 19 L37 37 M37 19 L19 37" stroke="#ffffff" stroke-width="5" '
           'stroke-linecap="round"/>' % P.NIGHT))
    render(content, ART + "blink.png", svg(56, 56,
           '<circle cx="28" cy="28" r="26" fill="%s" fill-opacity="0.85" stroke="%s" stroke-width="2"/>%s%s'
           % (P.NIGHT, GOLD, sparkle(25, 30, 14, GOLD), sparkle(39, 17, 6, "#ffffff"))))
    render(content, ART + "shine.png", svg(CARD[0], CARD[1],
           '<rect x="4" y="4" width="%d" height="%d" rx="24" fill="url(#s)"/>' % (CARD[0] - 8, CARD[1] - 8),
           '<linearGradient id="s" x1="0" y1="0" x2="1" y2="1"><stop offset="0.3" stop-color="#ffffff" stop-opacity="0"/>'
           '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.7"/><stop offset="0.7" stop-color="#ffffff" '
           'stop-opacity="0"/></linearGradient>'))
    render(content, ART + "spinner.png", svg(96, 96,
           '<circle cx="48" cy="48" r="38" fill="none" stroke="#ffffff" stroke-opacity="0.15" stroke-width="10"/>'
           '<path d="M48 10 A38 38 0 0 1 86 48" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
           % P.NEON_CYAN))
    render(content, ART + "popup.png", svg(440, 420,
           '<rect x="4" y="4" width="432" height="412" rx="30" fill="url(#g)" stroke="%s" stroke-width="3"/>' % GOLD,
           '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2c2460"/>'
           '<stop offset="1" stop-color="%s"/></linearGradient>' % P.NIGHT))
    render(content, ART + "no_internet.png", icon(
        '<path d="M24 58 Q64 22 104 58 M38 74 Q64 50 90 74 M52 90 Q64 80 76 90" fill="none" stroke="%s" '
        'stroke-width="8" stroke-linecap="round"/><circle cx="64" cy="104" r="7" fill="%s"/>'
        '<path d="M28 24 L100 108" stroke="#ff3b4f" stroke-width="9" stroke-linecap="round"/>'
        % (P.MOON, P.MOON, )))
    render(content, ART + "warning.png", icon(
        '<path d="M64 18 L112 104 H16 Z" fill="%s" stroke="#7a4a10" stroke-width="4" stroke-linejoin="round"/>'
        '<rect x="59" y="48" width="10" height="32" rx="5" fill="%s"/><circle cx="64" cy="92" r="6" fill="%s"/>'
        % (GOLD, P.INK, P.INK)))
    render(content, ART + "hourglass.png", icon(
        '<path d="M38 20 H90 M38 108 H90 M42 20 C42 56 86 56 86 64 C86 72 42 72 42 108 M86 20 C86 56 42 56 42 64 '
        'C42 72 86 72 86 108" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
        '<path d="M50 100 Q64 84 78 100 Z" fill="%s"/>' % (P.MOON, GOLD)))


def blink_animation(content):
    """Blink: the card swells a little while a shine sweeps across it."""
    anim = {"parameters": [{"name": "Blink", "type": 3}],
            "clips": [{"name": "blink", "curves": [
                {"path": "", "property": "Transform.localScale.x",
                 "curve": {"keys": [{"t": 0, "v": 1}, {"t": 0.15, "v": 1.06}, {"t": 0.4, "v": 1}]}},
                {"path": "", "property": "Transform.localScale.y",
                 "curve": {"keys": [{"t": 0, "v": 1}, {"t": 0.15, "v": 1.06}, {"t": 0.4, "v": 1}]}},
                {"path": "Shine", "property": "Image.color.a",
                 "curve": {"keys": [{"t": 0, "v": 0}, {"t": 0.12, "v": 0.85}, {"t": 0.4, "v": 0}]}}]}],
            "layers": [{"name": "Base", "defaultState": "Idle",
                        "states": [{"name": "Idle"}, {"name": "Blinking", "clip": "blink"}],
                        "transitions": [{"from": "Idle", "to": "Blinking", "conditions": [{"parameter": "Blink"}]},
                                        {"from": "Blinking", "to": "Idle", "hasExitTime": True, "exitTime": 1}]}]}
    path = os.path.join(content, "Resources/Animations/StoreBlink.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(anim, indent=1) + "\n")


# --- the scene --------------------------------------------------------------------------------

def product(s, path, item, size, sprite, icon_sprite, layout):
    """A product button: the whole card is the touch target; texts are filled from the store."""
    fields = {"_itemId": {"_str": item}, "_button": ref(path, "Button"), "_name": ref(path + "/Name", "Text"),
              "_price": ref(path + "/Price/Text", "Text"), "_caption": ref(path + "/Caption", "Text")}
    s.add(path, [rect(*layout), image(sprite=sprite, touch=True), {"type": "Button", "fields": {}},
                 {"type": "Animator", "fields": {"controllerPath": "Animations/StoreBlink"}},
                 {"type": "StoreItemButton", "fields": fields}])
    # First text of the button, so the terminal names the button by it; clear on screen.
    s.add(path + "/Caption", [rect(size=(0, 0)), text("", 1, "#ffffff", alpha=0.0)])
    wide = size[0] > CARD[0]
    if wide:
        s.add(path + "/Icon", [rect((0, 0.5), pos=(20, -4), size=(168, 168), pivot=(0, 0.5)), image(sprite=icon_sprite)])
        s.add(path + "/Name", [rect((0, 1), (1, 1), pos=(98, -58), size=(-220, 36), pivot=(0.5, 1)),
                               text("", 27, "#ffffff", bold=True, align=3)])
        fields["_description"] = ref(path + "/Description", "Text")
        s.add(path + "/Description", [rect((0, 1), (1, 1), pos=(98, -96), size=(-220, 48), pivot=(0.5, 1)),
                                      text("", 17, P.MOON, align=0, alpha=0.85)])
        amounts_y, amounts_x = 96, 200
    else:
        s.add(path + "/Icon", [rect((0.5, 1), pos=(0, -8), size=(96, 96), pivot=(0.5, 1)), image(sprite=icon_sprite)])
        s.add(path + "/Name", [rect((0, 1), (1, 1), pos=(0, -106), size=(-20, 26), pivot=(0.5, 1)),
                               text("", 19, P.MOON, bold=True)])
        amounts_y, amounts_x = 86, None
    # The amounts: coins, then cups where the pack has them; each with a shadow under it.
    amounts = [("Coins", "_coinAmt", ART + "coin.png")] if item != "kalvo.cups.pack" else []
    if item in ("kalvo.cups.pack", BUNDLE, STARTER):
        amounts.append(("Cups", "_cupAmt", ART + "cup.png"))
    for i, (name, field, sprite_) in enumerate(amounts):
        row = path + "/" + name
        if amounts_x is None:
            pos = ((i - (len(amounts) - 1) / 2) * 110, amounts_y)
            s.add(row, [rect((0.5, 0), pos=pos, size=(110, 36))])
        else:
            s.add(row, [rect((0, 0), pos=(amounts_x + i * 120, amounts_y), size=(110, 36), pivot=(0, 0.5))])
        s.add(row + "/Icon", [rect((0, 0.5), pos=(0, 0), size=(32, 32), pivot=(0, 0.5)), image(sprite=sprite_)])
        s.add(row + "/Shadow", [rect((0, 0), (1, 1), pos=(20, -2), size=(-36, 0)), text("", 28, "#000000", bold=True, align=3, alpha=0.5)])
        s.add(row + "/Amount", [rect((0, 0), (1, 1), pos=(18, 0), size=(-36, 0)), text("", 28, GOLD, bold=True, align=3)])
        fields[field] = ref(row + "/Amount", "Text")
        fields[field + "Shadow"] = ref(row + "/Shadow", "Text")
    price_pos = (0.5, 0), ((104 if wide else 0), 12)
    s.add(path + "/Price", [rect(price_pos[0], pos=price_pos[1], size=(184, 54), pivot=(0.5, 0)), image(sprite=ART + "price.png")])
    s.add(path + "/Price/Text", [stretch((0, 4, 0, 0)), text("", 24, P.INK, bold=True)])
    if item in BONUS:
        s.add(path + "/Badge", [rect((1, 1), pos=(10, 12), size=(76, 76), pivot=(1, 1)), image(sprite=ART + "badge.png")])
        s.add(path + "/Badge/Percent", [rect((0.5, 0.5), pos=(0, 7), size=(70, 26)), text("", 20, "#ffffff", bold=True)])
        s.add(path + "/Badge/More", [rect((0.5, 0.5), pos=(0, -14), size=(70, 18)), text("MORE", 12, "#ffffff", bold=True)])
        fields["_percentage"] = ref(path + "/Badge/Percent", "Text")
    s.add(path + "/Shine", [stretch(), image(alpha=0.0, sprite=ART + "shine.png")])
    return path


def popup(s, path, title, message, art=None, kind="PopupPanel", extra=None, box=(440, 372)):
    """A card over the dimmed store with one OK button; `art` sits above the title."""
    fields = {"_btClose": ref(path + "/Box/Ok", "Button")}
    fields.update(extra or {})
    s.add(path, [stretch(), image(P.NIGHT, 0.82, touch=True), {"type": kind, "fields": fields}], active=False)
    s.add(path + "/Box", [rect(size=box), image(sprite=ART + "popup.png")])
    top = 24
    if art:
        s.add(path + "/Box/Art", [rect((0.5, 1), pos=(0, -top), size=(112, 112), pivot=(0.5, 1)), image(sprite=art)])
        top += 116
    s.add(path + "/Box/Title", [rect((0, 1), (1, 1), pos=(0, -top), size=(-40, 38), pivot=(0.5, 1)),
                                text(title, 30, GOLD, bold=True)])
    s.add(path + "/Box/Message", [rect((0, 1), (1, 1), pos=(0, -top - 44), size=(-56, 100), pivot=(0.5, 1)),
                                  text(message, 20, P.MOON)])
    s.add(path + "/Box/Ok", [rect((0.5, 0), pos=(0, 22), size=(200, 58), pivot=(0.5, 0)),
                             image(GOLD, sprite="Art/ui/choice_button.png", touch=True), {"type": "Button", "fields": {}}])
    s.add(path + "/Box/Ok/Text", [stretch(), text("OK", 24, P.INK, bold=True)])
    return path


def build():
    s = Scene()
    root = "StoreRoot"
    panel = root + "/Stage/Store"
    pop = root + "/Stage/Popups/"
    buttons = [panel + "/Main/OfferOfTheDay/Pack", panel + "/Main/OfferRegular/Pack"] + \
              [panel + "/Main/Grid/" + name for _, name in GRID]
    s.add(root, [stretch(), {"type": "Canvas", "fields": {"referenceWidth": W, "referenceHeight": H, "fit": True}},
                 {"type": "StoreController", "fields": {"_ui": ref(panel, "UIStore")}}], tag="StoreRoot")
    s.add(root + "/Backdrop", [stretch(), image("#9090b0", sprite=ART + "background_wide.png", touch=True)])
    stage = s.add(root + "/Stage", [rect(size=(W, H)), {"type": "RectMask", "fields": {}}])
    s.add(stage + "/Background", [stretch(), image(sprite=ART + "background.png")])
    s.add(panel, [stretch(), {"type": "CanvasGroup", "fields": {"alpha": 0}},
                  {"type": "Animator", "fields": {"keepAnimatorStateOnDisable": True, "controllerPath": "Animations/Panel"}},
                  {"type": "UIStore", "fields": {
                      "_anim": ref(panel, "Animator"), "_buttons": [ref(b, "StoreItemButton") for b in buttons],
                      "_buttonClose": ref(panel + "/Header/Close", "Button"),
                      "_buttonBlink": ref(panel + "/Header/Blink", "Button"),
                      "_offerOfTheDay": {"ref": panel + "/Main/OfferOfTheDay"},
                      "_offerRegular": {"ref": panel + "/Main/OfferRegular"},
                      "_mainView": {"ref": panel + "/Main"},
                      "_popupNoInternet": ref(pop + "NoInternet", "PopupPanel"),
                      "_popupTransactionCanceled": ref(pop + "Cancelled", "PopupPanel"),
                      "_popupInitializationFailed": ref(pop + "InitializationFailed", "PopupPanel"),
                      "_labelPopupInitFail": ref(pop + "InitializationFailed/Box/Message", "Text"),
                      "_popupGenericError": ref(pop + "GenericError", "PopupGenericError"),
                      "_popupTransactionSuccess": ref(pop + "Success", "PopupStorePurchaseSuccess"),
                      "_popupTransactionPending": ref(pop + "Pending", "PopupPanel"),
                      "_popupStandBy": {"ref": pop + "StandBy"}}}])
    header = panel + "/Header"
    s.add(header, [rect((0, 1), (1, 1), size=(0, 150), pivot=(0.5, 1))])
    s.add(header + "/Title", [rect((0.5, 1), pos=(0, -30), size=(340, 56), pivot=(0.5, 1)),
                              text("STORE", 46, "#ffffff", bold=True)])
    s.add(header + "/Underline", [rect((0.5, 1), pos=(0, -90), size=(160, 4), pivot=(0.5, 1)), image(P.NEON_MAGENTA)])
    # What the player holds, following the profile as packs arrive.
    balance = header + "/Balance"
    s.add(balance, [rect((0.5, 1), pos=(0, -100), size=(280, 40), pivot=(0.5, 1)), image(sprite=ART + "balance.png"),
                    {"type": "UICoinsCupsViewPanel", "fields": {"_coinsLabel": ref(balance + "/Coins", "Text"),
                                                                "_cupsLabel": ref(balance + "/Cups", "Text"),
                                                                "_coinsName": "BALANCE_COINS", "_cupsName": "BALANCE_CUPS"}}])
    for i, (name, sprite) in enumerate((("Coins", "coin"), ("Cups", "cup"))):
        x = 16 + i * 140
        s.add(balance + "/" + name + "Icon", [rect((0, 0.5), pos=(x, 0), size=(30, 30), pivot=(0, 0.5)),
                                             image(sprite=ART + sprite + ".png")])
        s.add(balance + "/" + name, [rect((0, 0.5), pos=(x + 38, 0), size=(90, 32), pivot=(0, 0.5)),
                                     text("0", 22, "#ffffff", bold=True, align=3)])
    s.add(header + "/Close", [rect((1, 1), pos=(-18, -22), size=(56, 56), pivot=(1, 1)),
                              image(sprite=ART + "close.png", touch=True), {"type": "Button", "fields": {}}])
    s.add(header + "/Blink", [rect((0, 1), pos=(18, -22), size=(56, 56), pivot=(0, 1)),
                              image(sprite=ART + "blink.png", touch=True),
                              # A sparkle to tap, not a choice: the terminal does not offer it.
                              {"type": "Button", "fields": {"listed": False}}])

    main = s.add(panel + "/Main", [stretch()])
    offer_layout = ((0.5, 1), None, (0, -150), OFFER, (0.5, 1))
    s.add(main + "/OfferOfTheDay", [stretch()])
    product(s, main + "/OfferOfTheDay/Pack", STARTER, OFFER, ART + "card_offer.png", ART + "starter.png", offer_layout)
    s.add(main + "/OfferOfTheDay/Ribbon", [rect((0.5, 1), pos=(-W / 2 + 24 + 125, -138), size=(250, 46), pivot=(0.5, 1)),
                                           image(sprite=ART + "ribbon.png")])
    s.add(main + "/OfferOfTheDay/Ribbon/Text", [stretch((16, 2, 24, 0)), text("OFFER OF THE DAY", 18, "#ffffff", bold=True, align=3)])
    s.add(main + "/OfferRegular", [stretch()], active=False)
    product(s, main + "/OfferRegular/Pack", BUNDLE, OFFER, ART + "card_regular.png", ART + "bundle.png", offer_layout)
    s.add(main + "/OfferRegular/Ribbon", [rect((0.5, 1), pos=(-W / 2 + 24 + 125, -138), size=(250, 46), pivot=(0.5, 1)),
                                          image(P.NEON_CYAN_DEEP, sprite=ART + "ribbon.png")])
    s.add(main + "/OfferRegular/Ribbon/Text", [stretch((16, 2, 24, 0)), text("BEST VALUE", 18, "#ffffff", bold=True, align=3)])

    grid_top = 150 + OFFER[1] + 22
    s.add(main + "/Grid", [rect((0.5, 1), pos=(0, -grid_top), size=(2 * CARD[0] + GAP, 2 * CARD[1] + GAP), pivot=(0.5, 1))])
    for i, (item, name) in enumerate(GRID):
        col, row = i % 2, i // 2
        layout = ((0, 1), None, (col * (CARD[0] + GAP), -row * (CARD[1] + GAP)), CARD, (0, 1))
        product(s, main + "/Grid/" + name, item, CARD, ART + "card.png", ART + name + ".png", layout)
    s.add(main + "/Note", [rect((0.5, 0), pos=(0, 10), size=(480, 22), pivot=(0.5, 0)),
                           text("Purchases are handled by your store account.", 16, P.MOON, alpha=0.7)])

    s.add(stage + "/Popups", [stretch()])
    standby = pop + "StandBy"
    s.add(standby, [stretch(), image(P.NIGHT, 0.78, touch=True)], active=False)
    s.add(standby + "/Spinner", [rect(pos=(0, 40), size=(96, 96)), image(sprite=ART + "spinner.png"),
                                 {"type": "CanvasGroup", "fields": {}},
                                 {"type": "Animator", "fields": {"controllerPath": "Animations/Pulse"}}])
    s.add(standby + "/Text", [rect(pos=(0, -40), size=(420, 40)), text("Connecting to the store…", 24, P.MOON, bold=True)])
    popup(s, pop + "NoInternet", "No connection", "The store needs the internet. Check your connection and try again.",
          ART + "no_internet.png")
    popup(s, pop + "InitializationFailed", "Store unavailable", "The store could not be reached just now. Please try again later.",
          ART + "warning.png")
    popup(s, pop + "Cancelled", "Purchase cancelled", "Nothing was charged. Your coins are where you left them.",
          ART + "coins_small.png")
    popup(s, pop + "Pending", "Payment pending", "Your payment waits for approval. The pack arrives as soon as it goes through.",
          ART + "hourglass.png")
    error = popup(s, pop + "GenericError", "Purchase failed", "", ART + "warning.png", "PopupGenericError",
                  {"_label": ref(pop + "GenericError/Box/Message", "Text")})
    success = pop + "Success"
    popup(s, success, "Thank you!", "", None, "PopupStorePurchaseSuccess", {
        "_personLevel1": {"ref": success + "/Box/Level1"}, "_personLevel2": {"ref": success + "/Box/Level2"},
        "_personLevel3": {"ref": success + "/Box/Level3"}, "_text": ref(success + "/Box/Message", "Text")},
        box=(440, 420))
    # The pictures sit above the title, which moves down to make room.
    for o in s.objects:
        if o["name"] in ("Title", "Message") and s.by_path.get(success + "/Box/" + o["name"]) is o:
            o["components"][0]["fields"]["anchoredPosition"][1] -= 150
    for level, art in (("Level1", "coins_medium"), ("Level2", "coins_large"), ("Level3", "bundle")):
        s.add(success + "/Box/" + level, [rect((0.5, 1), pos=(0, -20), size=(150, 150), pivot=(0.5, 1)),
                                          image(sprite=ART + art + ".png")], active=False)
    assert error
    s.add("EventSystem", [{"type": "EventSystem", "fields": {}}])
    return s.doc()


def main(content):
    pack_icons(content)
    screen_art(content)
    blink_animation(content)
    path = os.path.join(content, "Assets/Scenes/Store.scene")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(build(), indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
