"""The trash stage: the back corner of Mira's garage by day, littered with boxes, tyres, cans and
scrap, a skip by the door, a work lamp swinging from the beam (a glTF model with its lights); one
timeline section per load thrown into the skip, and the big tap button. Called by gen_data.py;
returns the scenes' catalog keys."""
import math
import os

import gltf
import palette as P
import stage_scene as S
from gen_art import write
from gen_cars import json_text, rgb
from gen_gameui import rect, ref, stretch, image, text

KEY, ENV_KEY = "minigame_trash", "trash_corner_env"
SCENE = "Assets/Scenes/Story/%s.scene" % KEY
ENV = "Assets/Scenes/Story/%s.scene" % ENV_KEY
MODEL = "Assets/Models/Stages/trash_corner.gltf"
ITEMS = "Assets/Models/Stages/trash_items.gltf"
IDLE = 2.0
THROW = 1.3
SKIP = (2.6, 1.25, -1.2)  # the skip's mouth
# Loads in throwing order: section name, the items' nodes and where each lies.
LOADS = [
    ("throw_boxes", [("box_a", (-2.2, 0.25, 0.4)), ("box_b", (-1.6, 0.2, 0.9)), ("box_c", (-2.0, 0.68, 0.5))]),
    ("throw_tyres", [("tyre_a", (-0.6, 0.12, 1.4)), ("tyre_b", (-0.5, 0.36, 1.35))]),
    ("throw_cans", [("can_a", (0.3, 0.2, 1.6)), ("can_b", (0.6, 0.2, 1.9)), ("can_c", (0.1, 0.2, 2.1))]),
    ("throw_scrap", [("bumper", (-1.2, 0.08, 2.2)), ("bag", (-2.4, 0.3, 1.8))]),
]


def corner_model(content):
    floor = gltf.Mesh("concrete")
    floor.box((0, -0.05, 5), (16, 0.1, 22))
    stains = gltf.Mesh("stains")
    for x, z, w in ((-1.5, 1.2, 1.3), (0.4, 1.8, 0.9), (-0.6, 2.6, 0.7)):
        stains.box((x, 0.003, z), (w, 0.006, w * 0.7))
    walls = gltf.Mesh("brick")
    walls.box((0, 3, -3.2), (14, 6, 0.3))
    walls.box((-5.2, 3, 0), (0.3, 6, 12))
    planks = gltf.Mesh("shelves")
    for y in (0.9, 1.7, 2.5):
        planks.box((-3.2, y, -2.85), (3.4, 0.06, 0.6))
    for x in (-4.85, -1.55):
        planks.box((x, 1.3, -2.85), (0.08, 2.6, 0.6))
    stuff = gltf.Mesh("jars")
    for k in range(7):
        stuff.box((-4.5 + k * 0.45, 1.02, -2.8), (0.22, 0.2 + (k % 3) * 0.06, 0.22))
        stuff.box((-4.4 + k * 0.42, 1.85, -2.8), (0.26, 0.24, 0.3))
    door = gltf.Mesh("door")
    door.box((4.2, 2.0, -3.02), (3.2, 4.0, 0.08))
    light = gltf.Mesh("daylight")
    light.box((4.2, 2.0, -2.97), (2.9, 3.7, 0.02))
    skip = gltf.Mesh("skip")
    # An open container: floor, four slanted sides, a lip.
    x, z = SKIP[0], SKIP[2]
    skip.box((x, 0.12, z), (1.9, 0.12, 1.3))
    skip.box((x, 0.62, z - 0.7), (2.1, 1.1, 0.08))
    skip.box((x, 0.62, z + 0.7), (2.1, 1.1, 0.08))
    skip.box((x - 1.05, 0.62, z), (0.08, 1.1, 1.4))
    skip.box((x + 1.05, 0.62, z), (0.08, 1.1, 1.4))
    lip = gltf.Mesh("skip_lip")
    lip.box((x, 1.2, z - 0.72), (2.2, 0.08, 0.14))
    lip.box((x, 1.2, z + 0.72), (2.2, 0.08, 0.14))
    lip.box((x, 0.6, z + 0.75), (2.0, 0.12, 0.02))
    beam = gltf.Mesh("beam")
    beam.box((0, 5.2, -0.2), (14, 0.35, 0.35))
    root = gltf.Node("trash_corner", children=[
        gltf.Node("Floor", meshes=[floor, stains]), gltf.Node("Walls", meshes=[walls, door, light, beam]),
        gltf.Node("Shelves", meshes=[planks, stuff]), gltf.Node("Skip", meshes=[skip, lip])])
    mats = {"concrete": rgb("#8e8a84") + (0.0, 0.9), "stains": rgb("#5a5650") + (0.0, 0.95),
            "brick": rgb("#a4553f") + (0.0, 0.95), "shelves": rgb("#7a5a3a") + (0.0, 0.8),
            "jars": rgb("#3f6fd8") + (0.2, 0.5), "door": rgb("#4a5a6a") + (0.5, 0.5),
            "daylight": (1.0, 0.97, 0.88, 1, 0.0, 0.1), "beam": rgb("#2e2e34") + (0.7, 0.4),
            "skip": rgb("#2f8f5a") + (0.5, 0.5), "skip_lip": rgb(P.NEON_AMBER) + (0.3, 0.5)}
    write(os.path.join(content, MODEL), gltf.to_text(root, mats).encode("utf-8"))

    def node(name, meshes):
        return gltf.Node(name, meshes=meshes)

    nodes = []
    for name, size in (("box_a", (0.7, 0.5, 0.55)), ("box_b", (0.55, 0.4, 0.5)), ("box_c", (0.5, 0.36, 0.45))):
        m = gltf.Mesh("cardboard")
        m.box((0, 0, 0), size)
        tape = gltf.Mesh("tape")
        tape.box((0, size[1] / 2 + 0.003, 0), (0.08, 0.006, size[2] + 0.01))
        nodes.append(node(name, [m, tape]))
    for name in ("tyre_a", "tyre_b"):
        m = gltf.Mesh("rubber")
        m.cylinder_x((0, 0, 0), 0.36, -0.12, 0.12, 24, caps=True, inner=0.2)
        nodes.append(node(name, [m]))
    for name in ("can_a", "can_b", "can_c"):
        m = gltf.Mesh("oilcan")
        m.box((0, 0, 0), (0.26, 0.4, 0.14))
        cap = gltf.Mesh("cap")
        cap.box((0.07, 0.23, 0), (0.06, 0.06, 0.06))
        nodes.append(node(name, [m, cap]))
    bumper = gltf.Mesh("scrap")
    bumper.box((0, 0, 0), (1.6, 0.16, 0.26))
    bumper.box((0.75, 0.05, 0.15), (0.12, 0.2, 0.3))
    nodes.append(node("bumper", [bumper]))
    bag = gltf.Mesh("binbag")
    n = 10
    for i in range(n):
        a, b = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        p = lambda ang, r, y: (math.cos(ang) * r, y, math.sin(ang) * r)
        bag.quad(p(a, 0.34, -0.28), p(b, 0.34, -0.28), p(b, 0.3, 0.12), p(a, 0.3, 0.12))
        bag.tri((0, 0.34, 0), p(a, 0.3, 0.12), p(b, 0.3, 0.12))
        bag.tri((0, -0.3, 0), p(b, 0.34, -0.28), p(a, 0.34, -0.28))
    nodes.append(node("bag", [bag]))
    cord = gltf.Mesh("cord")
    cord.box((0, -0.65, 0), (0.03, 1.3, 0.03))
    shade = gltf.Mesh("lamp_shade")
    for i in range(n):
        a, b = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        p = lambda ang, r, y: (math.cos(ang) * r, y, math.sin(ang) * r)
        shade.quad(p(a, 0.08, -1.3), p(b, 0.08, -1.3), p(b, 0.32, -1.6), p(a, 0.32, -1.6))
    bulb = gltf.Mesh("bulb")
    bulb.box((0, -1.55, 0), (0.14, 0.14, 0.14))
    nodes.append(node("work_lamp", [cord, shade, bulb]))
    mats = {"cardboard": rgb("#c49a5c") + (0.0, 0.9), "tape": rgb("#e8dcb8") + (0.0, 0.6),
            "rubber": (0.06, 0.06, 0.07, 1, 0.0, 0.9), "oilcan": rgb("#c8242f") + (0.6, 0.4),
            "cap": rgb("#e2c170") + (0.8, 0.3), "scrap": rgb("#8d96a3") + (0.8, 0.35),
            "binbag": (0.05, 0.05, 0.06, 1, 0.1, 0.3), "cord": (0.05, 0.05, 0.05, 1, 0.0, 0.8),
            "lamp_shade": rgb("#e0b43a") + (0.6, 0.4), "bulb": (1.0, 0.97, 0.85, 1, 0.0, 0.1)}
    write(os.path.join(content, ITEMS), gltf.to_text(gltf.Node("trash_items", children=nodes), mats).encode("utf-8"))


def environment(content):
    corner_model(content)
    s, root = S.environment(MODEL, ("Floor", "Walls", "Shelves", "Skip"))
    s.add(root + "/Sun", [S.light(0, (1.0, 0.95, 0.85, 1), 0.85)], pos=(5, 7, 6), rot=S.look((5, 7, 6), (0, 0, 0)))
    s.add(root + "/Sky", [S.light(0, (0.6, 0.7, 0.9, 1), 0.35)], pos=(-6, 3, 4), rot=S.look((-6, 3, 4), (0, 1, 0)))
    s.add(root + "/Doorway", [S.light(1, (1.0, 0.95, 0.85, 1), 1.0, 8)], pos=(4.0, 2.2, -1.8))
    write(os.path.join(content, ENV), json_text(s.doc()))


def throw_curves(items, t0):
    """Each item of the load arcs into the skip, one after another, and is gone when it lands."""
    curves = []
    for k, (name, (x, y, z)) in enumerate(items):
        a = t0 + k * 0.18
        b = a + THROW - 0.45
        path = "Trash/" + name
        n = 10
        tx, ty, tz = SKIP[0] + (k - 1) * 0.25, SKIP[1] - 0.3, SKIP[2]
        px, py, pz = [], [], []
        for i in range(n + 1):
            f = i / n
            t = a + (b - a) * f
            px.append((t, x + (tx - x) * f))
            pz.append((t, z + (tz - z) * f))
            # A throw: up over the lip and down into the skip.
            py.append((t, y + (ty - y) * f + 2.2 * f * (1 - f)))
        curves += [(path, "Transform.localPosition.x", [(t0, x)] + px),
                   (path, "Transform.localPosition.y", [(t0, y)] + py),
                   (path, "Transform.localPosition.z", [(t0, z)] + pz),
                   (path, "Transform.localEulerAngles.z", [(t0, 0), (a, 0), (b, -160 + 40 * k)]),
                   (path, "GameObject.active", [(t0, 1), (b - 0.01, 1), (b, 0)])]
    return curves


def timeline():
    sections = [S.loop_clip("idle", 0, IDLE, True)]
    swing = [(i * IDLE / 8, 6 * math.sin(2 * math.pi * i / 8)) for i in range(9)]
    tracks_anim = [S.anim_clip("lamp_swing", 0, IDLE, [("Lamp", "Transform.localEulerAngles.z", swing)])]
    end = IDLE + len(LOADS) * THROW
    t = IDLE
    for name, items in LOADS:
        sections.append(S.loop_clip(name, t, THROW, False))
        # The load stays in the skip for the rest of the timeline.
        curves = throw_curves(items, t)
        tracks_anim.append(S.anim_clip(name + "_items", t, end - t + 1.0,
                                       [(p, prop, [(k - t, v) for k, v in pts]) for p, prop, pts in curves]))
        t += THROW
    tracks = [{"type": "LoopTrack", "name": "Sections", "clips": sections}]
    for clip in tracks_anim:
        tracks.append({"type": "Animation", "name": clip["displayName"], "clips": [clip]})
    return {"name": "tl_trash", "tracks": tracks}


def tap_art(content):
    from gen_screen_art import render, svg, SHADOW
    render(content, "Art/minigames/trash_button.png", svg(220, 220,
           '<circle cx="110" cy="116" r="98" fill="#000" opacity="0.4" filter="url(#shadow)"/>'
           '<circle cx="110" cy="110" r="98" fill="url(#g)" stroke="#ffffff" stroke-width="5"/>'
           '<circle cx="110" cy="110" r="84" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3"/>'
           # a bin with a lid, lifted as if something drops in
           '<path d="M76 92 L144 92 L136 164 Q135 172 127 172 L93 172 Q85 172 84 164 Z" fill="#ffffff"/>'
           '<path d="M92 104 L96 160 M110 104 L110 160 M128 104 L124 160" stroke="%s" stroke-width="6" '
           'stroke-linecap="round"/>'
           '<g transform="rotate(-14 80 80)"><rect x="68" y="70" width="84" height="12" rx="6" fill="#ffffff"/>'
           '<rect x="98" y="60" width="24" height="12" rx="5" fill="#ffffff"/></g>'
           '<path d="M150 50 l10 -14 M162 64 l16 -6 M140 40 l0 -16" stroke="#ffffff" stroke-width="5" '
           'stroke-linecap="round"/>' % "#1f8a4e",
           SHADOW + '<radialGradient id="g" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#7dff9a"/>'
           '<stop offset="1" stop-color="#1f8a4e"/></radialGradient>'))
    render(content, "Art/minigames/bar_track.png", svg(360, 28,
           '<rect x="2" y="2" width="356" height="24" rx="12" fill="%s" fill-opacity="0.8" stroke="#ffffff" '
           'stroke-opacity="0.6" stroke-width="2"/>' % P.NIGHT))
    render(content, "Art/minigames/bar_fill.png", svg(352, 20,
           '<rect width="352" height="20" rx="10" fill="url(#g)"/>',
           '<linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#7dff9a"/>'
           '<stop offset="1" stop-color="%s"/></linearGradient>' % P.NEON_CYAN))


def ui(s, root):
    S.canvas(s, root, 6)
    panel = s.add(root + "/TrashPanel", [stretch(), {"type": "UIMinigameTrash", "fields": {
        "_tapButton": ref(root + "/TrashPanel/TrashTap", "Button"),
        "_progressLabel": ref(root + "/TrashPanel/Progress/Count", "Text"),
        "_progressFill": ref(root + "/TrashPanel/Progress/Fill", "Image")}}], active=False)
    s.add(panel + "/Title", [rect((0, 1), (1, 1), pos=(0, -92), size=(-60, 44), pivot=(0.5, 1)),
                             text("CLEAN UP MIRA'S GARAGE", 28, "#ffffff", bold=True), S.loc("MINIGAME_TRASH_TITLE")])
    bar = s.add(panel + "/Progress", [rect((0.5, 1), pos=(0, -146), size=(360, 28), pivot=(0.5, 1)),
                                      image(sprite="Art/minigames/bar_track.png")])
    s.add(bar + "/Fill", [stretch((4, 4, 4, 4)), {"type": "Image", "fields": {
        "color": P.color("#ffffff"), "raycastTarget": False, "sprite": "Art/minigames/bar_fill.png",
        "fillAmount": 0}}])
    s.add(bar + "/Count", [rect((0.5, 0), pos=(0, -34), size=(200, 30), pivot=(0.5, 1)), text("0 / 4", 22, P.NEON_AMBER, bold=True)])
    S.button(s, panel + "/TrashTap", None, (0.5, 0), (0, 110), (220, 220), "Art/minigames/trash_button.png", pivot=(0.5, 0))
    s.add(panel + "/TrashTap/Label", [rect((0.5, 0), pos=(0, -44), size=(320, 34), pivot=(0.5, 1)),
                                 text("TAP TO THROW IT OUT", 24, "#ffffff", bold=True), S.loc("MINIGAME_TRASH_TAP")])
    return panel


def stage_scene(content):
    s = S.StageScene()
    anim = s.add("SceneAnimationRoot", [
        {"type": "EnvironmentSceneLoader", "fields": {"_environmentScene": {"_path": ENV}}},
        {"type": "SceneBackdrop", "fields": {"_sprite": ""}}], tag="SceneAnimationRoot")
    cam = (0.2, 5.6, 11.8)
    s.add(anim + "/MainCamera", [S.camera(50, "#cfd6e0")], tag="MainCamera", pos=cam, rot=S.look(cam, (0.1, 0.2, 0.2)))
    tlc = s.add("TimelineController", [{"type": "TimelinesController", "fields": {}}], tag="TimelineController")
    tl = s.add(tlc + "/tl_trash", [
        {"type": "PlayableDirector", "fields": {"playOnAwake": True, "timeline": timeline()}},
        {"type": "LoopController", "fields": {"sections": [{"name": "idle"}] + [{"name": n} for n, _ in LOADS]}}])
    s.add(tl + "/Trash", [], pos=(0, 0, 0))
    for _, items in LOADS:
        for name, pos in items:
            s.add(tl + "/Trash/" + name, [S.renderer(ITEMS, name)], pos=pos,
                  rot=(0, 90 if name.startswith("tyre") else 0, 0))
    s.add(tl + "/Lamp", [], pos=(1.4, 5.0, 0.4))
    s.add(tl + "/Lamp/Shade", [S.renderer(ITEMS, "work_lamp")], pos=(0, 0, 0))
    s.add(tl + "/Lamp/Bulb", [S.light(1, (1.0, 0.9, 0.7, 1), 0.8, 6)], pos=(0, -1.4, 0))
    s.add("SoundProvider", [{"type": "SceneAudioClipProvider", "fields": {"_clips": []}}], tag="SoundProvider")
    panel = ui(s, "TrashUI")
    s.add("Minigame", [{"type": "MinigameTrash", "fields": {
        "_ui": ref(panel, "UIMinigameTrash"), "_loopController": ref(tl, "LoopController"),
        "_animations": [n for n, _ in LOADS]}}], tag="Minigame")
    write(os.path.join(content, SCENE), json_text(s.doc()))


def trash(content):
    tap_art(content)
    environment(content)
    stage_scene(content)
    return {KEY: SCENE, ENV_KEY: ENV}
