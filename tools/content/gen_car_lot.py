"""The car-selection stage: the rental lot behind the docks' warehouse at night (a glTF model with
its lamps and lights), the three rental cars parked in their bays, a camera pose in front of each,
the timeline (a neon sign that flickers while the player chooses, and one "<car>-presentation"
section per car: it drives out of its bay to the front of the lot while the camera swings round
to it), and the selection panel. Called by gen_data.py; returns the scenes' catalog keys."""
import math
import os

import gltf
import palette as P
import stage_scene as S
from content_data import CARS
from gen_art import sh, write
from gen_cars import rgb
from gen_gameui import rect, ref, stretch, image, text
from gen_cars import json_text

KEY, ENV_KEY = "minigame_cars", "car_lot_env"
SCENE = "Assets/Scenes/Story/%s.scene" % KEY
ENV = "Assets/Scenes/Story/%s.scene" % ENV_KEY
MODEL = "Assets/Models/Stages/car_lot.gltf"
ORDER = ["vostok", "sable", "kestrel"]
BAY = 3.6                      # metres between bay centres
SHOWCASE = (0.0, 0.0, 4.2)     # where the chosen car stops, facing the camera side
CHOOSE = 2.0                   # the choosing loop's length
PRESENT = 3.2                  # a presentation's length
WHEEL = "Assets/Models/Wheels/wheels_stock.gltf"


def bay_x(i):
    return (i - 1) * BAY


def lot_model(content):
    ground = gltf.Mesh("asphalt")
    ground.box((0, -0.05, 2), (40, 0.1, 30))
    curb = gltf.Mesh("curb")
    curb.box((0, 0.06, -4.2), (16, 0.12, 0.5))
    lines = gltf.Mesh("lines")
    for i in range(4):
        x = (i - 1.5) * BAY
        lines.box((x, 0.004, -1.2), (0.12, 0.01, 5.6))
    for i in range(3):
        lines.box((bay_x(i), 0.004, 1.6), (BAY - 0.4, 0.01, 0.1))
    stops = gltf.Mesh("wheelstops")
    for i in range(3):
        stops.box((bay_x(i), 0.07, -3.3), (1.5, 0.14, 0.22))
    wall = gltf.Mesh("warehouse")
    wall.box((0, 4, -5.2), (30, 8, 0.4))
    wall.box((0, 8.2, -5.0), (30, 0.4, 1.0))
    for x in (-14.5, 14.5):
        wall.box((x, 4, 4), (0.4, 8, 18))
    doors = gltf.Mesh("doors")
    for x in (-9.5, 9.5):
        for k in range(10):
            doors.box((x, 0.25 + k * 0.46, -4.98), (4.2, 0.4, 0.06))
    trim = gltf.Mesh("trim")
    for x in (-12, -7, -2.4, 2.4, 7, 12):
        trim.box((x, 4, -4.95), (0.3, 8, 0.2))
    sign = gltf.Mesh("sign_board")
    sign.box((0, 5.8, -4.9), (6.4, 1.5, 0.12))
    poles = gltf.Mesh("poles")
    heads = gltf.Mesh("lamp_heads")
    for x in (-6.5, 6.5):
        poles.cylinder_z((x, 0, 0), 0.09, 0, 0.01)  # foot plate
        poles.box((x, 2.6, 1.0), (0.16, 5.2, 0.16))
        poles.box((x * 0.93, 5.15, 1.0), (1.0, 0.1, 0.12))
        heads.box((x * 0.86, 5.05, 1.0), (0.6, 0.1, 0.35))
    props = gltf.Mesh("barrels")
    for x, z in ((-11.5, -3.8), (-10.8, -3.2), (11.2, -3.6)):
        props.cylinder_x((x, 0.45, z), 0.32, -0.45, 0.45, 18, caps=True)
    pallets = gltf.Mesh("pallets")
    for k in range(3):
        pallets.box((10.2, 0.08 + k * 0.16, -3.8), (1.2, 0.12, 1.0))
    cones = gltf.Mesh("cones")
    for x, z in ((-5.6, 2.4), (5.6, 2.4)):
        n = 14
        for i in range(n):
            a, b = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
            cones.tri((x, 0.75, z), (x + math.cos(b) * 0.2, 0.02, z + math.sin(b) * 0.2),
                      (x + math.cos(a) * 0.2, 0.02, z + math.sin(a) * 0.2))
        cones.box((x, 0.02, z), (0.5, 0.04, 0.5))
    root = gltf.Node("car_lot", children=[
        gltf.Node("Ground", meshes=[ground, curb, lines, stops]),
        gltf.Node("Warehouse", meshes=[wall, doors, trim, sign]),
        gltf.Node("Lamps", meshes=[poles, heads]),
        gltf.Node("Props", meshes=[props, pallets, cones])])
    mats = {"asphalt": (0.12, 0.12, 0.14, 1, 0.0, 0.85), "curb": (0.45, 0.45, 0.47, 1, 0.0, 0.9),
            "lines": rgb("#f1e9d2") + (0.0, 0.7), "wheelstops": rgb(P.NEON_AMBER) + (0.0, 0.6),
            "warehouse": rgb("#3b3550") + (0.1, 0.9), "doors": rgb("#5d6478") + (0.6, 0.4),
            "trim": rgb("#262338") + (0.2, 0.7), "sign_board": rgb("#15142f") + (0.2, 0.6),
            "poles": rgb("#2a2c3c") + (0.7, 0.4), "lamp_heads": (1.0, 0.95, 0.8, 1, 0.0, 0.2),
            "barrels": rgb("#b3262e") + (0.4, 0.5), "pallets": rgb("#8a6a44") + (0.0, 0.9),
            "cones": rgb("#ff7a1a") + (0.0, 0.6)}
    write(os.path.join(content, MODEL), gltf.to_text(root, mats).encode("utf-8"))

    neon = gltf.Mesh("neon")
    # "RENT" in tube letters on the sign board.
    # Laid out right to left in x: the lot is seen from +z, where +x is on the screen's left.
    tube = lambda x0, y0, x1, y1: neon.box((-(x0 + x1) / 2, (y0 + y1) / 2, 0), (abs(x1 - x0) + 0.09, abs(y1 - y0) + 0.09, 0.06))
    # R
    tube(-2.3, -0.45, -2.3, 0.45); tube(-2.3, 0.45, -1.8, 0.45); tube(-1.8, 0.45, -1.8, 0.0)
    tube(-2.3, 0.0, -1.8, 0.0); tube(-2.05, 0.0, -1.75, -0.45)
    # E
    tube(-1.25, -0.45, -1.25, 0.45); tube(-1.25, 0.45, -0.75, 0.45); tube(-1.25, 0.0, -0.85, 0.0)
    tube(-1.25, -0.45, -0.75, -0.45)
    # N
    tube(-0.25, -0.45, -0.25, 0.45); tube(0.25, -0.45, 0.25, 0.45)
    for k in range(6):
        y = 0.45 - k * 0.18
        neon.box((0.25 - k * 0.1, y - 0.05, 0), (0.12, 0.14, 0.06))
    # T
    tube(0.75, 0.45, 1.35, 0.45); tube(1.05, -0.45, 1.05, 0.45)
    arrow = gltf.Mesh("neon_arrow")
    arrow.box((-2.1, 0, 0), (0.5, 0.1, 0.06))
    arrow.box((-2.3, 0.12, 0), (0.1, 0.25, 0.06))
    arrow.box((-2.3, -0.12, 0), (0.1, 0.25, 0.06))
    write(os.path.join(content, "Assets/Models/Stages/neon_rent.gltf"), gltf.to_text(
        gltf.Node("neon_rent", meshes=[neon, arrow]),
        {"neon": rgb("#ff4fb8") + (0.0, 0.2), "neon_arrow": rgb(P.NEON_CYAN) + (0.0, 0.2)}).encode("utf-8"))


def environment(content):
    lot_model(content)
    s, root = S.environment(MODEL, ("Ground", "Warehouse", "Lamps", "Props"))
    # Moonlight from behind the camera, a cold fill, warm lamps over the bays and a pink glow by the sign.
    s.add(root + "/Moon", [S.light(0, (0.75, 0.8, 1.0, 1), 0.55)], pos=(6, 9, 9), rot=S.look((6, 9, 9), (0, 0, 0)))
    s.add(root + "/Fill", [S.light(0, (0.45, 0.4, 0.75, 1), 0.3)], pos=(-8, 4, 2), rot=S.look((-8, 4, 2), (0, 1, -2)))
    for i, x in enumerate((-6, 0, 6)):
        s.add(root + "/Lamp%d" % i, [S.light(1, (1.0, 0.85, 0.62, 1), 1.3, 10)], pos=(x, 4.6, 0.8))
    s.add(root + "/SignGlow", [S.light(1, (1.0, 0.35, 0.75, 1), 0.9, 7)], pos=(0, 5.5, -3.8))
    write(os.path.join(content, ENV), json_text(s.doc()))


def car_objects(s, path, car, spec, pos):
    """A rental car as it stands in its bay: body and four stock wheels."""
    L, W = spec["length"], spec["width"]
    wx, wz = W / 2 - 0.12, L / 2 - 0.78
    s.add(path, [], pos=pos, rot=(0, 0, 0))
    s.add(path + "/Body", [S.renderer("Assets/Models/Cars/%s.gltf" % car, "Body")], pos=(0, 0, 0))
    for name, (x, z) in {"fl": (-wx, wz), "fr": (wx, wz), "rl": (-wx, -wz), "rr": (wx, -wz)}.items():
        s.add(path + "/wheel_" + name, [S.renderer(WHEEL, "wheels_stock")], pos=(x, 0.31, z),
              rot=(0, 180 if x > 0 else 0, 0))


def camera_pose(i):
    x = bay_x(i)
    # A three-quarter view from the front, high enough to see over the car to the sign.
    pos = (x + 1.8, 3.0, 10.5)
    return pos, S.look(pos, (x, 0.2, 0.0))


SHOW_POSE = ((2.6, 2.4, 12.0), None)


def presentation_curves(i, car, t0):
    """The chosen car drives out of its bay to the showcase spot; the camera pose swings with it."""
    x0 = bay_x(i)
    t1 = t0 + PRESENT
    mid = t0 + PRESENT * 0.45
    cars = "Cars/" + car
    curves = [(cars, "Transform.localPosition.z", S.smooth(0, SHOWCASE[2] * 0.55, t0, mid) +
               S.smooth(SHOWCASE[2] * 0.55, SHOWCASE[2], mid, t1)[1:])]
    if abs(x0) > 0.01:
        # Out of the bay, a turn toward the middle, and straight again on the spot.
        turn = -32 if x0 > 0 else 32
        curves.append((cars, "Transform.localPosition.x", S.smooth(x0, x0, t0, t0 + 0.5, 2) +
                       S.smooth(x0, SHOWCASE[0], t0 + 0.5, t1 - 0.3)[1:] + [(t1, SHOWCASE[0])]))
        curves.append((cars, "Transform.localEulerAngles.y", S.smooth(0, turn, t0 + 0.3, mid) +
                       S.smooth(turn, 0, mid, t1 - 0.2)[1:] + [(t1, 0)]))
    # The body bobs as it pulls away and settles when it stops.
    curves.append((cars + "/Body", "Transform.localPosition.y",
                   [(t0, 0), (t0 + 0.25, 0.03), (t0 + 0.6, -0.01), (t1 - 0.35, 0.0), (t1 - 0.15, -0.03), (t1, 0)]))
    pos0, rot0 = camera_pose(i)
    end = SHOW_POSE[0]
    rot1 = S.look(end, (SHOWCASE[0], 0.6, SHOWCASE[2]))
    pose = "CameraPoses/cam_" + car
    for axis, a, b in (("x", pos0[0], end[0]), ("y", pos0[1], end[1]), ("z", pos0[2], end[2])):
        curves.append((pose, "Transform.localPosition." + axis, S.smooth(a, b, t0, t1 - 0.4) + [(t1, b)]))
    curves.append((pose, "Transform.localEulerAngles.x", S.smooth(rot0[0], rot1[0], t0, t1 - 0.4) + [(t1, rot1[0])]))
    curves.append((pose, "Transform.localEulerAngles.y", S.smooth(rot0[1], rot1[1], t0, t1 - 0.4) + [(t1, rot1[1])]))
    return curves


def timeline():
    sections = [S.loop_clip("choosing", 0, CHOOSE, True)]
    anim = []
    # The sign flickers twice in each pass of the choosing loop.
    blink = [(0, 1), (0.9, 1), (0.92, 0), (1.0, 0), (1.02, 1), (1.1, 1), (1.12, 0), (1.16, 0), (1.18, 1), (CHOOSE, 1)]
    anim.append(S.anim_clip("flicker", 0, CHOOSE, [("Sign/Neon", "GameObject.active", blink)]))
    t = CHOOSE + 1.0
    for i, car in enumerate(ORDER):
        sections.append(S.loop_clip(car + "-presentation", t, PRESENT, False))
        # Held a little past the section's end, where the player stops, so the car stays put.
        anim.append(S.anim_clip(car + "-drive", t, PRESENT + 0.5,
                                [(p, prop, [(k - t, v) for k, v in pts]) for p, prop, pts in presentation_curves(i, car, t)]))
        t += PRESENT + 1.0
    tracks = [{"type": "LoopTrack", "name": "Sections", "clips": sections}]
    # One animation track per clip: the sign and each car are driven on their own.
    for clip in anim:
        tracks.append({"type": "Animation", "name": clip["displayName"], "clips": [clip]})
    return {"name": "tl_car_lot", "tracks": tracks}


def ui(s, root):
    S.canvas(s, root, 6)
    panel = s.add(root + "/CarSelection", [stretch(), {"type": "UICarSelection", "fields": {
        "_selector": ref(root + "/CarSelection/Card/Selector", "SelectorLR"),
        "_label": ref(root + "/CarSelection/Card/Name", "Text"),
        "_priceCaption": ref(root + "/CarSelection/Card/Caption", "Text"),
        "_selectionButton": ref(root + "/CarSelection/Card/CarSelect", "Button"),
        "_buyNow": ref(root + "/CarSelection/Card/BuyNow", "BuyNowPanel"),
        "_notEnoughCoins": ref(root + "/CarSelection/NotEnoughCoins", "PopupPanel")}}])
    # Under everything of the panel: taps and drags on the cars themselves.
    s.add(panel + "/Stage", [stretch(), image("#000000", 0.0, touch=True), {"type": "CarStageTouch", "fields": {}}])
    s.add(panel + "/Title", [rect((0, 1), (1, 1), pos=(0, -90), size=(-60, 44), pivot=(0.5, 1)),
                             text("CHOOSE YOUR RIDE", 30, P.MOON, bold=True), S.loc("MINIGAME_CARS_TITLE")])
    s.add(panel + "/Subtitle", [rect((0, 1), (1, 1), pos=(0, -140), size=(-60, 52), pivot=(0.5, 1)),
                                text("Swipe or tap a car. Oleg rents by the night.", 19, P.NEON_CYAN),
                                S.loc("MINIGAME_CARS_HINT")])
    card = s.add(panel + "/Card", [rect((0.5, 0), pos=(0, 24), size=(500, 250), pivot=(0.5, 0)),
                                   image(sprite="Art/minigames/panel.png")])
    s.add(card + "/Name", [rect((0, 1), (1, 1), pos=(0, -26), size=(-180, 46), pivot=(0.5, 1)),
                           text("", 32, "#ffffff", bold=True)])
    s.add(card + "/Caption", [rect((0, 1), (1, 1), pos=(0, -74), size=(-180, 28), pivot=(0.5, 1)),
                              text("Free tonight · full tank", 18, P.NEON_AMBER)])
    sel = s.add(card + "/Selector", [rect((0, 1), (1, 1), pos=(0, -16), size=(0, 80), pivot=(0.5, 1)),
                                     {"type": "SelectorLR", "fields": {
                                         "_buttonLeft": ref(card + "/Selector/CarPrevious", "Button"),
                                         "_buttonRight": ref(card + "/Selector/CarNext", "Button")}}])
    S.button(s, sel + "/CarPrevious", "Previous car", (0, 0.5), (20, 0), (72, 72), "Art/minigames/arrow_left.png",
             pivot=(0, 0.5), key="MINIGAME_CARS_PREVIOUS", alpha=0.0)
    S.button(s, sel + "/CarNext", "Next car", (1, 0.5), (-20, 0), (72, 72), "Art/minigames/arrow_right.png",
             pivot=(1, 0.5), key="MINIGAME_CARS_NEXT", alpha=0.0)
    # The two confirmations share one place: a free car is taken, a paid one bought.
    S.button(s, card + "/CarSelect", "SELECT", (0.5, 0), (0, 34), (300, 78), "Art/minigames/select_button.png",
             size_text=28, pivot=(0.5, 0), key="MINIGAME_CARS_SELECT")
    buy = s.add(card + "/BuyNow", [rect((0.5, 0), pos=(0, 34), size=(300, 78), pivot=(0.5, 0)),
                                   {"type": "BuyNowPanel", "fields": {"_priceLabel": ref(card + "/BuyNow/CarBuy/Price", "Text"),
                                                                      "buyNow": ref(card + "/BuyNow/CarBuy", "Button")}}],
                active=False)
    S.button(s, buy + "/CarBuy", None, (0, 0), (0, 0), (0, 0), "Art/minigames/price_button.png")
    s.by_path[buy + "/CarBuy"]["components"][0] = stretch()
    s.add(buy + "/CarBuy/Label", [rect((0, 0), (0.62, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)),
                               text("RENT", 24, P.INK, bold=True, align=5), S.loc("MINIGAME_CARS_RENT")])
    s.add(buy + "/CarBuy/Coin", [rect((0.62, 0.5), pos=(6, 0), size=(40, 40), pivot=(0, 0.5)), image(sprite="Art/ui/coin.png")])
    s.add(buy + "/CarBuy/Price", [rect((0.62, 0), (1, 1), pos=(24, 0), size=(-48, 0), pivot=(0.5, 0.5)),
                               text("", 28, P.INK, bold=True, align=3)])
    S.popup(s, panel + "/NotEnoughCoins", ("MINIGAME_CARS_SHORT_TITLE", "Not enough coins"),
            ("MINIGAME_CARS_SHORT_TEXT", "This one costs more than you have. Pick another car."))
    return panel


def stage_scene(content):
    s = S.StageScene()
    anim = s.add("SceneAnimationRoot", [
        {"type": "EnvironmentSceneLoader", "fields": {"_environmentScene": {"_path": ENV}}},
        {"type": "SceneBackdrop", "fields": {"_sprite": ""}}], tag="SceneAnimationRoot")
    s.add(anim + "/CarRig", [{"type": "CarDummyController", "fields": {}}], pos=SHOWCASE)
    cam_pos, cam_rot = camera_pose(0)
    s.add(anim + "/MainCamera", [S.camera(52, "#07081a")], tag="MainCamera", pos=cam_pos, rot=cam_rot)
    tlc = s.add("TimelineController", [{"type": "TimelinesController", "fields": {}}], tag="TimelineController")
    tl = s.add(tlc + "/tl_car_lot", [
        {"type": "PlayableDirector", "fields": {"playOnAwake": True, "timeline": timeline()}},
        {"type": "LoopController", "fields": {"sections": [{"name": "choosing"}] +
                                               [{"name": c + "-presentation"} for c in ORDER]}}])
    s.add(tl + "/Cars", [], pos=(0, 0, 0))
    for i, car in enumerate(ORDER):
        car_objects(s, tl + "/Cars/" + car, car, CARS[car], (bay_x(i), 0, 0))
    s.add(tl + "/CameraPoses", [], pos=(0, 0, 0))
    for i, car in enumerate(ORDER):
        pos, rot = camera_pose(i)
        s.add(tl + "/CameraPoses/cam_" + car, [], pos=pos, rot=rot)
    s.add(tl + "/Sign", [], pos=(0, 5.8, -4.8))
    s.add(tl + "/Sign/Neon", [S.renderer("Assets/Models/Stages/neon_rent.gltf", "neon_rent")], pos=(0, 0, 0))
    s.add("SoundProvider", [{"type": "SceneAudioClipProvider", "fields": {"_clips": []}}], tag="SoundProvider")
    ui_root = "CarSelectionUI"
    panel = ui(s, ui_root)
    s.add("Minigame", [{"type": "CarSelectionMinigame", "fields": {
        "_ui": ref(panel, "UICarSelection"), "_camera": {"ref": anim + "/MainCamera"}, "_cameraSpeed": 2.0,
        "_positions": [{"ref": tl + "/CameraPoses/cam_" + c} for c in ORDER],
        "_cars": [{"ref": tl + "/Cars/" + c} for c in ORDER],
        "_carInfos": [sh(c) for c in ORDER],
        "_dummy": ref(anim + "/CarRig", "CarDummyController"),
        "_touch": ref(panel + "/Stage", "CarStageTouch")}}], tag="Minigame")
    write(os.path.join(content, SCENE), json_text(s.doc()))


def car_lot(content):
    S.stage_art(content)
    environment(content)
    stage_scene(content)
    return {KEY: SCENE, ENV_KEY: ENV}
