"""The wardrobe: its special scene (the wardrobe manager, the shared customization screen with the hero
on a podium) and its environment, the dressing room drawn as SVG behind the screen; the category
button template and the hero's sway. Called by gen_data.py; returns the scenes' catalog keys.
customization_screen() builds the shared screen's parts for any customization scene."""
import json
import math
import os

import palette as P
from gen_gameui import (FIGURE, GOLD, LAYERS, W, H, Scene, coins_view, image, ref, rect, stretch, text,
                        text_button)
from gen_screen_art import render, svg, SHADOW

SCENE = "Assets/Scenes/Story/Wardrobe.scene"
ENV = "Assets/Scenes/Story/WardrobeEnv.scene"
CATEGORY_BUTTON = "Assets/Prefabs/Customization/CategoryButton.prefab"
ART = "Art/wardrobe/"
BACKGROUND = ART + "dressing_room"
SWAY = "Animations/WardrobeSway"
FIGURE_SCALE = 1.0
ROSE = "#ff7fb6"
PLUM = "#2a1640"


def write(content, rel, doc):
    path = os.path.join(content, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


# --- pictures ---------------------------------------------------------------------------------

def dressing_room(w, h):
    """A boutique's fitting room at night: a plum wall with panels, a clothes rail each side, a
    bulb-lit mirror behind the podium and a spot of light on the floor."""
    cx = w / 2
    defs = ('<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3b1d55"/>'
            '<stop offset="1" stop-color="#1c0f30"/></linearGradient>'
            '<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a2a3e"/>'
            '<stop offset="1" stop-color="#1d1020"/></linearGradient>'
            '<radialGradient id="spot" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffe6f3" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffe6f3" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="glass" cx="0.5" cy="0.35" r="0.7"><stop offset="0" stop-color="#6a4b8c"/>'
            '<stop offset="1" stop-color="#24163d"/></radialGradient>'
            '<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff1f8" stop-opacity="0.22"/>'
            '<stop offset="1" stop-color="#fff1f8" stop-opacity="0"/></linearGradient>' + SHADOW)
    floor_y = h * 0.6
    b = '<rect width="%d" height="%d" fill="url(#wall)"/>' % (w, h)
    # Wall panels with a thin gold trim.
    pw = 150
    x = cx - pw * 0.5 - pw * int((cx + pw) // pw)
    while x < w:
        b += ('<rect x="%.1f" y="%.1f" width="%d" height="%.1f" rx="6" fill="none" stroke="#5c3479" '
              'stroke-width="3"/>' % (x + 14, h * 0.08, pw - 28, floor_y - h * 0.14))
        x += pw
    b += '<rect y="%.1f" width="%d" height="6" fill="#c99a4a" opacity="0.6"/>' % (floor_y - 8, w)
    b += '<rect y="%.1f" width="%d" height="%.1f" fill="url(#floor)"/>' % (floor_y, w, h - floor_y)
    for i in range(-12, 13):  # floor boards in perspective
        b += ('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%d" stroke="#000" stroke-opacity="0.18" stroke-width="2"/>'
              % (cx + i * 40, floor_y, cx + i * 130, h))
    # The mirror with its bulbs, behind where the hero stands.
    mw, mh, my = 300, 440, h * 0.14
    b += '<rect x="%.1f" y="%.1f" width="%d" height="%d" rx="150" fill="#c99a4a"/>' % (cx - mw / 2 - 12, my - 12, mw + 24, mh + 24)
    b += '<rect x="%.1f" y="%.1f" width="%d" height="%d" rx="140" fill="url(#glass)"/>' % (cx - mw / 2, my, mw, mh)
    b += ('<path d="M%.1f %.1f l70 -90 l26 0 l-70 90 Z" fill="#ffffff" opacity="0.08"/>' % (cx - 80, my + 260))
    for k in range(11):
        ang = math.pi * k / 10
        bx = cx - math.cos(ang) * (mw / 2 + 2)
        by = my + 150 - math.sin(ang) * 150
        b += '<circle cx="%.1f" cy="%.1f" r="9" fill="#fff3c8"/>' % (bx, by)
        b += '<circle cx="%.1f" cy="%.1f" r="18" fill="#fff3c8" opacity="0.18"/>' % (bx, by)
    for side in (-1, 1):
        for k in range(4):
            b += '<circle cx="%.1f" cy="%.1f" r="9" fill="#fff3c8"/>' % (cx + side * (mw / 2 + 2), my + 200 + k * 70)
    # Clothes rails each side, with garments on hangers.
    garments = [("#e0368f", 58), ("#3fe0e8", 52), ("#ffb640", 60), ("#f3f0ea", 54), ("#6a4bd8", 56),
                ("#c8242f", 62), ("#1f1d22", 58), ("#4d7a5a", 54)]
    for side in (-1, 1):
        rx0 = cx + side * 170 if side > 0 else cx - 170 - 260
        rail_y = h * 0.2
        b += '<rect x="%.1f" y="%.1f" width="260" height="8" rx="4" fill="#d8c08a"/>' % (rx0, rail_y)
        b += '<rect x="%.1f" y="%.1f" width="8" height="%.1f" fill="#b89a62"/>' % (rx0 + (252 if side < 0 else 0), rail_y, floor_y - rail_y)
        for k in range(6):
            colour, gw = garments[(k + (3 if side > 0 else 0)) % len(garments)]
            gx = rx0 + 20 + k * 40
            b += '<path d="M%.1f %.1f q0 -14 10 -14 q10 0 10 14" fill="none" stroke="#d8c08a" stroke-width="3"/>' % (gx - 10, rail_y + 4)
            b += ('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s" stroke="#000" stroke-opacity="0.25" '
                  'stroke-width="2"/>' % (gx - gw / 2 + 8, rail_y + 10, gx + gw / 2 - 8, rail_y + 10, gx + gw / 2,
                                          rail_y + 180 + (k % 3) * 24, gx - gw / 2, rail_y + 180 + (k % 3) * 24, colour))
    # Shoe boxes and a plant on the floor by the rails.
    for i, (bx, colour) in enumerate([(cx - 300, "#e0368f"), (cx - 250, "#fbfaff"), (cx + 240, "#ffb640")]):
        b += '<rect x="%.1f" y="%.1f" width="56" height="34" rx="3" fill="%s"/>' % (bx, floor_y + 10 + (i % 2) * 30, colour)
    # The podium and the light on it.
    b += '<ellipse cx="%.1f" cy="%.1f" rx="220" ry="60" fill="url(#spot)"/>' % (cx, h * 0.675)
    b += '<ellipse cx="%.1f" cy="%.1f" rx="150" ry="34" fill="#1a0f24"/>' % (cx, h * 0.69)
    b += '<ellipse cx="%.1f" cy="%.1f" rx="150" ry="34" fill="#c99a4a"/>' % (cx, h * 0.68)
    b += '<ellipse cx="%.1f" cy="%.1f" rx="138" ry="28" fill="#5c2a52"/>' % (cx, h * 0.677)
    b += '<path d="M%.1f 0 L%.1f 0 L%.1f %.1f L%.1f %.1f Z" fill="url(#beam)"/>' % (cx - 60, cx + 60, cx + 200, h * 0.68, cx - 200, h * 0.68)
    # The bottom darkens under the controls.
    b += ('<rect y="%.1f" width="%d" height="%.1f" fill="%s" opacity="0.35"/>' % (h * 0.8, w, h * 0.2, PLUM))
    return defs, b


def ui_art(content):
    card = lambda w, h, r, fill, stroke: svg(w, h, '<rect x="3" y="3" width="%d" height="%d" rx="%d" fill="%s" '
                                             'stroke="%s" stroke-width="3"/>' % (w - 6, h - 6, r, fill, stroke))
    render(content, ART + "category_button.png", card(88, 88, 22, "#2a1640", "#8a5aa8"))
    render(content, ART + "category_selected.png", card(88, 88, 22, "#e0368f", "#ffd0e6"))
    render(content, ART + "stepper.png", card(300, 80, 40, "#1b0f2c", "#8a5aa8"))
    render(content, ART + "title.png", card(200, 52, 26, "#1b0f2c", "#c99a4a"))
    render(content, ART + "price_tag.png", svg(150, 64, '<path d="M20 3 H144 a3 3 0 0 1 3 3 V58 a3 3 0 0 1 -3 3 H20 '
                                                         'L3 32 Z" fill="%s" stroke="#fff3c4" stroke-width="3"/>'
                                                         '<circle cx="22" cy="32" r="5" fill="#2a1640"/>' % GOLD))
    arrow = lambda d: svg(64, 64, '<circle cx="32" cy="32" r="29" fill="%s" stroke="#ffd0e6" stroke-width="3"/>'
                                  '<path d="%s" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" '
                                  'stroke-linejoin="round"/>' % (P.NEON_MAGENTA, d))
    render(content, ART + "arrow_left.png", arrow("M37 18 L23 32 L37 46"))
    render(content, ART + "arrow_right.png", arrow("M27 18 L41 32 L27 46"))
    render(content, ART + "badge.png", svg(40, 40, '<circle cx="20" cy="20" r="17" fill="%s" stroke="#fff" stroke-width="3"/>' % P.NEON_MAGENTA))
    render(content, ART + "premium.png", svg(36, 36, '<circle cx="18" cy="18" r="15" fill="%s" stroke="#fff3c4" stroke-width="3"/>'
                                                    '<path d="M10 22 L12 12 L16 17 L18 10 L20 17 L24 12 L26 22 Z" fill="#7a4a0a"/>' % GOLD))
    for kind in ("", "_wide"):
        size = (W, H) if not kind else (1708, 960)
        defs, body = dressing_room(*size)
        if kind:
            defs += '<filter id="soft"><feGaussianBlur stdDeviation="4"/></filter>'
            body = '<g filter="url(#soft)">%s</g>' % body
        render(content, BACKGROUND + kind + ".png", svg(size[0], size[1], body, defs))


def sway(content):
    """The hero steps aside and back when the look changes: left or right, then still."""
    def clip(name, dx):
        keys = lambda vals: {"keys": [{"t": t, "v": v} for t, v in vals]}
        return {"name": name, "loop": False, "curves": [
            {"path": "", "property": "RectTransform.anchoredPosition.x", "curve": keys([(0, 0), (0.12, dx), (0.32, 0)])},
            {"path": "", "property": "RectTransform.anchoredPosition.y", "curve": keys([(0, 0), (0.1, 10), (0.32, 0)])}]}
    doc = {"parameters": [{"name": "left", "type": 3}, {"name": "right", "type": 3}],
           "clips": [clip("sway_left", -18), clip("sway_right", 18)],
           "layers": [{"name": "Base", "defaultState": "Still", "states": [
               {"name": "Still"}, {"name": "Left", "clip": "sway_left"}, {"name": "Right", "clip": "sway_right"}],
               "transitions": [{"from": "Still", "to": "Left", "conditions": [{"parameter": "left"}]},
                               {"from": "Still", "to": "Right", "conditions": [{"parameter": "right"}]},
                               {"from": "Left", "to": "Still", "hasExitTime": True, "exitTime": 1},
                               {"from": "Right", "to": "Still", "hasExitTime": True, "exitTime": 1}]}]}
    write(content, "Resources/" + SWAY + ".json", doc)


def category_button(content, rel=CATEGORY_BUTTON, wardrobe=True):
    """The strip's button template at `rel`: its icon ("wardrobe-" or "garage-" + the category), its
    localized name, the selected look and the premium marker."""
    s = Scene()
    b = "CategoryButton"
    s.add(b, [rect(size=(88, 104)), image(sprite=ART + "category_button.png", touch=True),
              {"type": "Button", "fields": {}},
              {"type": "HashButtonIcon", "fields": {"_bt": ref(b, "Button"), "_icon": ref(b + "/Icon", "Image"),
                                                    "_isWardrobe": wardrobe,
                                                    "_selectableViews": [ref(b + "/Selected", "SelectableView")]}},
              {"type": "PremiumView", "fields": {"premiumView": ref(b + "/Premium", "GameObject")}}])
    s.add(b + "/Selected", [stretch(), image(sprite=ART + "category_selected.png"), {"type": "SelectableView", "fields": {}}],
          active=False)
    s.add(b + "/Icon", [rect((0.5, 1), pos=(0, -6), size=(54, 54), pivot=(0.5, 1)), image()])
    s.add(b + "/Name", [rect((0, 0), (1, 0), pos=(0, 3), size=(-6, 38), pivot=(0.5, 0)), text("", 14, "#ffffff", bold=True),
                        {"type": "UILocalizationHashKey", "fields": {"_key": {"_str": "CUST_BUTTON_"},
                                                                     "_tmpro": ref(b + "/Name", "Text")}}])
    s.add(b + "/Premium", [rect((1, 1), pos=(6, 6), size=(30, 30), pivot=(1, 1)), image(sprite=ART + "premium.png")],
          active=False)
    write(content, rel, s.doc())


def customization_screen(s, path, component, extra_fields=None, button_template=CATEGORY_BUTTON):
    """The shared screen under `path` (a full-stage object): title, coins, back, the category strip
    (buttons from `button_template`, see category_button), the item stepper with its premium marker,
    the buy-now tag, play with its counter, buy-all and the two popups. `component` is the screen's
    type (WardrobeUI, GarageUI); `extra_fields` its own fields. The autoplay bot presses the
    buttons by their object names: Play, Next, Buy and Cancel (buy-all), Close (not enough coins)."""
    fields = {"_uiCategory": ref(path + "/Categories", "SelectorPanel"),
              "_uiSelectorLR": ref(path + "/Stepper", "SelectorLR"), "_buyNow": ref(path + "/BuyNow", "BuyNowPanel"),
              "_buyAll": ref(path + "/BuyAll", "BuyAllPanel"),
              "_notEnoughCoins": ref(path + "/NotEnoughCoins", "PopupNotEnoughCurrency"),
              "_successPurchase": ref(path + "/Purchased", "PopupPanel"), "_catLabel": ref(path + "/Title/Text", "Text"),
              "_playButton": ref(path + "/Play", "CustomizationSubmitButton"), "_backButton": ref(path + "/Back", "Button"),
              "_coinsPanel": ref(path + "/Coins", "UICoinsViewPanel"),
              "_itemPremium": ref(path + "/Stepper", "PremiumView")}
    fields.update(extra_fields or {})
    s.add(path, [stretch(), {"type": component, "fields": fields}])
    s.add(path + "/Title", [rect((0.5, 1), pos=(0, -18), size=(200, 52), pivot=(0.5, 1)), image(sprite=ART + "title.png")])
    s.add(path + "/Title/Text", [stretch((10, 0, 10, 0)), text("", 24, "#ffffff", bold=True)])
    coins_view(s, path + "/Coins")
    text_button(s, path + "/Back", "Back", (-16, -18), (120, 52), amin=(1, 1), color=P.PAPER, active=False)
    # The strip along the bottom, the stepper above it, play above that.
    s.add(path + "/Categories", [rect((0, 0), (1, 0), pos=(0, 14), size=(-24, 104), pivot=(0.5, 0)),
                                 {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8, "childAlignment": 4,
                                                                              "childControlWidth": False,
                                                                              "childControlHeight": False}},
                                 {"type": "SelectorPanel", "fields": {"_buttonTemplate": button_template,
                                                                      "_hash": {"_str": "categories"}}}])
    st = path + "/Stepper"
    s.add(st, [rect((0.5, 0), pos=(0, 132), size=(420, 80), pivot=(0.5, 0)),
               {"type": "SelectorLR", "fields": {"_buttonLeft": ref(st + "/Previous", "Button"),
                                                 "_buttonRight": ref(st + "/Next", "Button"),
                                                 "_label": ref(st + "/Plate/Name", "Text"),
                                                 "_counter": ref(st + "/Plate/Counter", "Text")}},
               {"type": "PremiumView", "fields": {"premiumView": ref(st + "/Plate/Premium", "GameObject")}}])
    s.add(st + "/Plate", [rect(size=(300, 80)), image(sprite=ART + "stepper.png")])
    # The marker of an item for sale: a crown on the plate and a word over it.
    s.add(st + "/Plate/Premium", [stretch()], active=False)
    s.add(st + "/Plate/Premium/Label", [rect((0.5, 1), pos=(0, 2), size=(120, 22), pivot=(0.5, 0)), text("PREMIUM", 15, GOLD, bold=True)])
    s.add(st + "/Plate/Premium/Crown", [rect((0, 0.5), pos=(14, 0), size=(34, 34), pivot=(0, 0.5)), image(sprite=ART + "premium.png")])
    s.add(st + "/Plate/Name", [rect((0, 1), (1, 1), pos=(0, -10), size=(-60, 36), pivot=(0.5, 1)), text("", 24, "#ffffff", bold=True)])
    s.add(st + "/Plate/Counter", [rect((0, 0), (1, 0), pos=(0, 8), size=(-60, 24), pivot=(0.5, 0)), text("", 17, ROSE)])
    for name, x, pivot in (("Previous", 0, 0), ("Next", 1, 1)):
        s.add(st + "/" + name, [rect((x, 0.5), size=(64, 64), pivot=(pivot, 0.5)),
                                image(sprite=ART + "arrow_%s.png" % ("left" if x == 0 else "right"), touch=True),
                                {"type": "Button", "fields": {"hitPadding": 8}}])
    # Play, with the count of premium items selected on its corner (beside it, so the reader
    # reads the count after the button).
    pl = path + "/Play"
    s.add(pl, [rect((0.5, 0), pos=(0, 244), size=(240, 64), pivot=(0.5, 0)),
               image(GOLD, sprite="Art/ui/choice_button.png", touch=True), {"type": "Button", "fields": {}},
               {"type": "CustomizationSubmitButton", "fields": {"_bt": ref(pl, "Button"), "_premiumView": ref(pl + "Badge", "GameObject"),
                                                                "_nrLabel": ref(pl + "Badge/Count", "Text")}}])
    s.add(pl + "/Text", [stretch(), text("Done", 26, P.INK, bold=True)])
    s.add(pl + "Badge", [rect((0.5, 0), pos=(128, 286), size=(40, 40)), image(sprite=ART + "badge.png")], active=False)
    s.add(pl + "Badge/Count", [stretch(), text("0", 20, "#ffffff", bold=True)])
    # The price tag of a premium item tried on, beside the figure: the price, then the button.
    bn = path + "/BuyNow"
    s.add(bn, [rect((1, 0), pos=(-14, 318), size=(150, 64), pivot=(1, 0)), image(sprite=ART + "price_tag.png"),
               {"type": "BuyNowPanel", "fields": {"_priceLabel": ref(bn + "/Price", "Text"), "buyNow": ref(bn + "/Tag", "Button")}}],
          active=False)
    s.add(bn + "/Caption", [rect((0, 1), (1, 1), pos=(10, -6), size=(-30, 22), pivot=(0.5, 1)), text("Buy for", 16, P.INK, bold=True)])
    s.add(bn + "/Coin", [rect((0, 0), pos=(40, 8), size=(26, 26), pivot=(0, 0)), image(sprite="Art/ui/coin.png")])
    s.add(bn + "/Price", [rect((0, 0), (1, 0), pos=(24, 6), size=(-60, 30), pivot=(0.5, 0)), text("0", 24, P.INK, bold=True)])
    s.add(bn + "/Tag", [stretch(), image("#000000", 0.0, touch=True), {"type": "Button", "fields": {}}])
    # What the terminal and a screen reader call the tag.
    s.add(bn + "/Tag/Caption", [rect(size=(0, 0)), text("Buy now", 1, "#ffffff", alpha=0.0)])
    # Buy everything premium that is selected: asked at play.
    ba = path + "/BuyAll"
    s.add(ba, [stretch(), image(P.NIGHT, 0.7, touch=True), {"type": "BuyAllPanel", "fields": {
        "buyButton": ref(ba + "/Box/Buy", "Button"), "cancelButton": ref(ba + "/Box/Cancel", "Button"),
        "_label": ref(ba + "/Box/Message", "Text")}}], active=False)
    s.add(ba + "/Box", [rect(size=(440, 300)), image(sprite="Art/ui/popup.png")])
    s.add(ba + "/Box/Coin", [rect((0.5, 1), pos=(0, -22), size=(64, 64), pivot=(0.5, 1)), image(sprite="Art/ui/coin.png")])
    s.add(ba + "/Box/Title", [rect((0, 1), (1, 1), pos=(0, -92), size=(-40, 36), pivot=(0.5, 1)), text("Premium look", 28, P.MOON, bold=True)])
    s.add(ba + "/Box/Message", [rect((0, 1), (1, 1), pos=(0, -132), size=(-56, 70), pivot=(0.5, 1)), text("", 21, P.MOON)])
    text_button(s, ba + "/Box/Cancel", "Not now", (-105, 24), (190, 56), color=P.PAPER)
    text_button(s, ba + "/Box/Buy", "Buy all", (105, 24), (190, 56))
    # As the game screen's: a card with the coin, its right button opens the store.
    nc = path + "/NotEnoughCoins"
    s.add(nc, [stretch(), image(P.NIGHT, 0.7, touch=True), {"type": "PopupNotEnoughCurrency", "fields": {
        "_btClose": ref(nc + "/Box/Close", "Button"), "_btRight": ref(nc + "/Box/Store", "Button")}}], active=False)
    s.add(nc + "/Box", [rect(size=(440, 300)), image(sprite="Art/ui/popup.png")])
    s.add(nc + "/Box/Coin", [rect((0.5, 1), pos=(0, -22), size=(64, 64), pivot=(0.5, 1)), image(sprite="Art/ui/coin.png")])
    s.add(nc + "/Box/Title", [rect((0, 1), (1, 1), pos=(0, -92), size=(-40, 36), pivot=(0.5, 1)), text("Not enough coins", 28, P.MOON, bold=True)])
    s.add(nc + "/Box/Message", [rect((0, 1), (1, 1), pos=(0, -132), size=(-56, 60), pivot=(0.5, 1)),
                                text("Top up your coins to get this look.", 21, P.MOON)])
    text_button(s, nc + "/Box/Close", "Later", (-105, 24), (190, 56), color=P.PAPER)
    text_button(s, nc + "/Box/Store", "Get coins", (105, 24), (190, 56))
    pu = path + "/Purchased"
    s.add(pu, [stretch(), image(P.NIGHT, 0.6, touch=True), {"type": "PopupPanel", "fields": {
        "_btClose": ref(pu + "/Box/Ok", "Button")}}], active=False)
    s.add(pu + "/Box", [rect(size=(400, 250)), image(sprite="Art/ui/popup.png")])
    s.add(pu + "/Box/Title", [rect((0, 1), (1, 1), pos=(0, -40), size=(-40, 40), pivot=(0.5, 1)), text("It's yours!", 30, P.MOON, bold=True)])
    s.add(pu + "/Box/Message", [rect((0, 1), (1, 1), pos=(0, -92), size=(-56, 50), pivot=(0.5, 1)),
                                text("The item is in your wardrobe now.", 21, P.MOON)])
    text_button(s, pu + "/Box/Ok", "OK", (0, 24), (200, 56))


def hero(s, path):
    """The hero on the podium: the sway's object holds the person panel with its layers."""
    s.add(path, [rect((0.5, 0), pos=(0, 0), size=(0, 0)),
                 {"type": "Animator", "fields": {"controllerPath": SWAY}}], scale=(FIGURE_SCALE, FIGURE_SCALE))
    panel = path + "/Person"
    s.add(panel, [rect(size=FIGURE, pivot=(0.5, 0)), {"type": "PersonPanel", "fields": {"_mask": ref(panel + "/Mask", "RectMask")}}])
    s.add(panel + "/Mask", [stretch(), {"type": "RectMask", "fields": {}}])
    for layer in LAYERS:
        s.add(panel + "/Mask/" + layer, [rect((0.5, 0), size=FIGURE, pivot=(0.5, 0)), image()], tag="PersonImageLayer",
              active=False)
    return panel


def special_scene(content):
    s = Scene()
    s.add("WardrobeRoot", [{"type": "WardrobeManager", "fields": {}},
                           {"type": "SpecialSceneLoader", "fields": {"_environmentScene": {"_path": ENV}}}],
          tag="SceneAnimationRoot")  # where the scene loader looks for the environment it names
    # Not called "UIRoot": the story's backdrop looks its game screen up by that name.
    root = "WardrobeUIRoot"
    s.add(root, [stretch(), {"type": "Canvas", "fields": {"referenceWidth": W, "referenceHeight": H, "fit": True}}], tag="UIRoot")
    s.add(root + "/Backdrop", [stretch(), image("#9080a0", sprite=BACKGROUND + "_wide.png")])
    stage = s.add(root + "/Stage", [rect(size=(W, H)), {"type": "RectMask", "fields": {}}])
    s.add(stage + "/Background", [stretch(), image(sprite=BACKGROUND + ".png")])
    # The podium's top in the picture is a third of the way up; the figure stands on it.
    s.add(stage + "/Podium", [rect((0.5, 0.33), size=(0, 0))])
    hero(s, stage + "/Podium/Hero")
    customization_screen(s, stage + "/Screen", "WardrobeUI", {"_pp": ref(stage + "/Podium/Hero/Person", "PersonPanel")})
    s.add("EventSystem", [{"type": "EventSystem", "fields": {}}])
    write(content, SCENE, s.doc())
    write(content, ENV, {"objects": [{"id": 1, "name": "WardrobeEnvRoot", "tag": "SceneEnvironmentRoot", "active": True,
                                      "components": [], "children": []}]})


def wardrobe(content):
    ui_art(content)
    sway(content)
    category_button(content)
    special_scene(content)
    return {"Wardrobe": SCENE, "WardrobeEnv": ENV}
