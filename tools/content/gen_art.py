"""Writes the persons' layered artwork (PNG per sprite) and their graphic assets, the bust frame
and icons, and the customization icons. Usage: gen_art.py CONTENT_DIR"""
import json
import os
import sys

import figures
from content_data import (EXTRA_HAIR_COLORS, HAIR_COLORS, PERSONS, RACE_PERSONS, RACES)
from raster import Canvas, rgb, shade

ALL_COLORS = dict(HAIR_COLORS, **EXTRA_HAIR_COLORS)
# A bust shows the figure from this height up (of 512): head and shoulders.
BUST_MASK_PADDING = 300.0


def sh(text):
    return {"_str": text}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_json(path, doc):
    write(path, (json.dumps(doc, indent=1, ensure_ascii=False) + "\n").encode("utf-8"))


def sprite(asset, group, sid, content):
    rel = "Art/persons/%s/%s/%s.png" % (asset, group, sid)
    return rel, {"_hash": sh(sid), "_size": {"x": figures.W, "y": figures.H}, "_sprite": rel,
                 "_anchor": {"_npos": {"x": 0.5, "y": 0.0}, "_isSet": True}}


def accent_painter(name):
    return getattr(figures, name) if name else None


def person_asset(content, person, spec, asset_id, skin_hex):
    skin = rgb(skin_hex)
    iris = rgb(spec["iris"])
    brow = rgb(spec["brow"])
    build0 = spec["build"][0]
    groups = []

    def group(gid, items):
        sprites = []
        for sid, canvas in items:
            rel, entry = sprite(asset_id, gid, sid, content)
            write(os.path.join(content, rel), canvas.png())
            sprites.append(entry)
        groups.append({"_hash": sh(gid), "_sprites": sprites})

    body_ids = ["body_" + b for b in spec["build"]] if person == "hero" else ["body_default"]
    group("body", [(bid, figures.body(b, skin)) for bid, b in zip(body_ids, spec["build"])])
    group("face", [("normal", figures.face_normal(skin, iris, brow))])
    group("emotion", [(e, figures.face_emotion(e, skin, iris, brow)) for e in figures.EMOTIONS])
    clothes = []
    for cid, (top, sleeves, bottom, bcol, acc, acol) in spec["clothes"].items():
        clothes.append((cid, figures.garment(build0, top, sleeves, bottom, bcol, accent_painter(acc),
                                             {"accent": acol or "#ffffff"})))
    group("clothes", clothes)
    group("hair", [("%s_%s" % (t, c), figures.hair(t, ALL_COLORS[c])) for t, c in spec["hair"]])
    doc = {"_hash": sh(asset_id), "_spriteGroups": groups,
           "_dialogOffNorm": {"x": 0.0, "y": 0.0}, "_dialogOffBust": {"x": 0.0, "y": -190.0},
           "_bustInfo": {"x": BUST_MASK_PADDING, "y": 0.0, "z": 1.0}, "_offset": 0.0}
    write_json(os.path.join(content, "Catalog/persons/%s.json" % asset_id), doc)
    return asset_id


def ui_art(content):
    frame = Canvas(256, 256)
    frame.rounded_rect(0, 0, 256, 256, 40, rgb("#f4f1ea"))
    frame.rounded_rect(10, 10, 246, 246, 32, rgb("#1c2233"))
    for y in range(18, 238):
        frame.clear_span(y, 18, 238)
    frame.rounded_rect(18, 220, 238, 238, 6, rgb("#e2354a"))
    write(os.path.join(content, "Art/ui/bust_frame.png"), frame.png())

    call = Canvas(64, 64)
    call.ellipse(32, 32, 30, 30, rgb("#2fbf71"))
    call.arc(32, 34, 14, 14, 120, 240, 7, rgb("#ffffff"))
    call.ellipse(22, 22, 6, 5, rgb("#ffffff"))
    call.ellipse(22, 46, 6, 5, rgb("#ffffff"))
    write(os.path.join(content, "Art/ui/icon_call.png"), call.png())

    chat = Canvas(64, 64)
    chat.rounded_rect(6, 10, 58, 44, 12, rgb("#3f8ef0"))
    chat.polygon([(16, 42), (30, 42), (14, 56)], rgb("#3f8ef0"))
    for x in (20, 32, 44):
        chat.ellipse(x, 27, 4, 4, rgb("#ffffff"))
    write(os.path.join(content, "Art/ui/icon_chat.png"), chat.png())


def card_art(content):
    """The rooftop card: two figures against the city at night, in silhouette."""
    c = Canvas(360, 640)
    for y in range(640):
        t = y / 640.0
        c.span(y, 0, 360, (int(28 + 60 * t), int(20 + 22 * t), int(58 + 40 * (1 - t)), 255))
    c.ellipse(270, 110, 38, 38, rgb("#f6e7c1"))
    c.ellipse(284, 100, 34, 34, (int(30), int(22), int(62), 255))
    for i, (x, w, h) in enumerate([(0, 50, 230), (44, 40, 300), (80, 60, 260), (136, 36, 340), (168, 70, 280),
                                   (232, 44, 320), (272, 50, 250), (316, 44, 300)]):
        c.rect(x, 640 - h - 120, x + w, 520, rgb("#151226"))
        for wy in range(640 - h - 100, 500, 22):
            for wx in range(x + 6, x + w - 8, 12):
                if (wx * 7 + wy * 3 + i) % 5 < 2:
                    c.rect(wx, wy, wx + 5, wy + 8, rgb("#ffd27a"))
    c.rect(0, 520, 360, 640, rgb("#0d0b18"))
    for i in range(9):
        x = 20 + i * 40
        c.line(x, 470 + (i % 3) * 6, x + 40, 470 + ((i + 1) % 3) * 6, 1.5, rgb("#403a60"))
        c.ellipse(x + 20, 474 + (i % 3) * 4, 4, 4, rgb(("#ff5a7a", "#ffd166", "#5ad1ff")[i % 3]))
    ink = rgb("#0a0812")
    c.ellipse(150, 388, 20, 24, ink)
    c.polygon([(124, 412), (176, 412), (168, 520), (132, 520)], ink)
    c.ellipse(196, 382, 22, 26, ink)
    c.polygon([(170, 406), (226, 406), (216, 520), (178, 520)], ink)
    c.ellipse(173, 380, 8, 6, rgb("#ff6f91"))
    write(os.path.join(content, "Art/cards/card_rooftop_kiss.png"), c.png())


def icon(kind):
    c = Canvas(64, 64)
    bg = rgb("#1c2233")
    fg = rgb("#f4f1ea")
    hi = rgb("#e2354a")
    c.rounded_rect(0, 0, 64, 64, 14, bg)
    if kind == "body":
        c.ellipse(32, 16, 7, 8, fg)
        c.polygon([(20, 26), (44, 26), (39, 46), (25, 46)], fg)
        c.rect(26, 46, 31, 58, fg)
        c.rect(33, 46, 38, 58, fg)
    elif kind == "clothes":
        c.polygon([(20, 14), (26, 12), (32, 18), (38, 12), (44, 14), (54, 26), (46, 32), (44, 28), (44, 54),
                   (20, 54), (20, 28), (18, 32), (10, 26)], fg)
    elif kind in ("hair_type", "hair"):
        c.ellipse(32, 30, 18, 18, hi)
        c.ellipse(32, 36, 12, 14, fg)
        c.rect(14, 30, 20, 52, hi)
        c.rect(44, 30, 50, 52, hi)
    elif kind == "hair_color":
        for i, col in enumerate(("#231f20", "#b5542c", "#e2c170", "#3f6fd8")):
            c.ellipse(20 + (i % 2) * 24, 20 + (i // 2) * 24, 9, 9, rgb(col))
    elif kind == "race":
        for i, col in enumerate(("#f2d2b6", "#d4a373", "#8d5b3e")):
            c.ellipse(16 + i * 16, 32, 9, 12, rgb(col))
    elif kind == "wheels":
        c.ellipse(32, 32, 24, 24, fg)
        c.ellipse(32, 32, 17, 17, bg)
        for a in range(5):
            import math
            t = math.radians(a * 72 - 90)
            c.line(32, 32, 32 + 15 * math.cos(t), 32 + 15 * math.sin(t), 4, fg)
        c.ellipse(32, 32, 5, 5, hi)
    elif kind == "exhaust":
        c.rounded_rect(8, 26, 44, 40, 6, fg)
        c.ellipse(46, 33, 8, 8, fg)
        c.ellipse(46, 33, 4, 4, bg)
        c.ellipse(56, 30, 4, 4, hi)
    elif kind == "colors":
        c.polygon([(14, 50), (22, 18), (42, 18), (50, 50)], fg)
        c.ellipse(32, 18, 10, 4, hi)
        c.rect(28, 50, 36, 58, hi)
    elif kind == "lowering":
        c.rounded_rect(10, 26, 54, 38, 6, fg)
        c.ellipse(20, 42, 6, 6, fg)
        c.ellipse(44, 42, 6, 6, fg)
        c.polygon([(26, 10), (38, 10), (32, 20)], hi)
        c.rect(30, 4, 34, 11, hi)
    elif kind == "performance":
        c.arc(32, 38, 22, 22, 180, 360, 5, fg)
        c.line(32, 38, 46, 22, 4, hi)
        c.ellipse(32, 38, 5, 5, fg)
    else:
        raise ValueError(kind)
    return c


ICON_KINDS = {"wardrobe": ["body", "clothes", "hair_type", "hair_color", "hair", "race"],
              "garage": ["wheels", "exhaust", "colors", "lowering", "performance"]}


def icons(content):
    groups = []
    for screen, kinds in ICON_KINDS.items():
        for kind in kinds:
            rel = "Art/icons/%s-%s.png" % (screen, kind)
            write(os.path.join(content, rel), icon(kind).png())
            groups.append({"group": sh("%s-%s" % (screen, kind)), "sprite": rel})
    write_json(os.path.join(content, "Catalog/customization-icons-provider.json"),
               {"_hash": sh("customization-icons-provider"), "_groups": groups})


def main(content):
    assets = []
    for person, spec in PERSONS.items():
        if person in RACE_PERSONS:
            for race, skin in RACES.items():
                assets.append(person_asset(content, person, spec, "%s-%s" % (person, race), skin))
        else:
            assets.append(person_asset(content, person, spec, person, spec["skin"]))
    ui_art(content)
    card_art(content)
    icons(content)
    print("gen_art: %d person assets" % len(assets))


if __name__ == "__main__":
    main(sys.argv[1])
