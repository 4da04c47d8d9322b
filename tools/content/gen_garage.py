"""The garage: its special scene (the garage manager, the camera rig with fly-over and free orbit,
the garage screen) and its environment (a workshop stand with a turntable, walls, light strips and
props, as a glTF model with its lights). Called by gen_data.py; returns the scenes' catalog keys."""
import math
import os

import gltf
import palette as P
from content_data import PERFORMANCE
from gen_art import write
from gen_cars import json_text, obj, renderer, rgb
from gen_gameui import GOLD, W, H, Scene, fit, ref, rect, stretch, text, image, text_button
from gen_wardrobe import ART as WARDROBE_ART, category_button, customization_screen

SCENE = "Assets/Scenes/Special/Garage.scene"
ENV = "Assets/Scenes/Special/garage_stand_env.scene"
MODEL = "Assets/Models/Garage/garage_stand.gltf"
CATEGORY_BUTTON = "Assets/Prefabs/Customization/GarageCategoryButton.prefab"
STAGES = len(PERFORMANCE)  # the level views of the performance panel: every stage a filter may offer


def stand_model(content):
    floor = gltf.Mesh("floor")
    floor.box((0, -0.05, 0), (40, 0.1, 40))
    disc = gltf.Mesh("turntable")
    n = 48
    for i in range(n):
        a, b = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        top = 0.03
        p = lambda ang, r=3.2: (math.cos(ang) * r, top, math.sin(ang) * r)
        disc.tri((0, top, 0), p(b), p(a))
        disc.quad(p(a), p(b), (p(b)[0], 0, p(b)[2]), (p(a)[0], 0, p(a)[2]))
    ring = gltf.Mesh("ring")
    for i in range(n):
        a, b = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        q = lambda ang, r: (math.cos(ang) * r, 0.035, math.sin(ang) * r)
        ring.quad(q(a, 3.2), q(a, 3.35), q(b, 3.35), q(b, 3.2), (0, 1, 0))
    walls = gltf.Mesh("walls")
    walls.box((0, 3, -9), (24, 6, 0.3))
    walls.box((-11, 3, 0), (0.3, 6, 24))
    walls.box((11, 3, 0), (0.3, 6, 24))
    walls.box((0, 3, 12), (24, 6, 0.3))
    door = gltf.Mesh("door")
    for y in range(8):
        door.box((0, 0.25 + y * 0.5, 11.8), (7, 0.42, 0.08))
    stripes = gltf.Mesh("stripes")
    for x in range(-10, 11, 4):
        stripes.box((x, 0.8, -8.8), (2.0, 0.12, 0.05))
    lamps = gltf.Mesh("lamps")
    for z in (-4, 0, 4):
        lamps.box((0, 5.6, z), (6, 0.08, 0.4))
    props = gltf.Mesh("cabinets")
    for z in (-6.5, -4.5):
        props.box((-10.2, 0.9, z), (1.0, 1.8, 1.8))
    tires = gltf.Mesh("tires")
    for i, (x, z) in enumerate([(7.5, -7.5), (8.4, -7.2), (7.9, -6.4)]):
        for k in range(3 - i % 2):
            tires.cylinder_x((x, 0.12 + k * 0.24, z), 0.34, -0.12, 0.12, 20, caps=True, inner=0.2)
    root = gltf.Node("garage_stand", children=[
        gltf.Node("Floor", meshes=[floor]), gltf.Node("Turntable", meshes=[disc, ring]),
        gltf.Node("Walls", meshes=[walls, stripes, door]), gltf.Node("Lamps", meshes=[lamps]),
        gltf.Node("Props", meshes=[props, tires])])
    mats = {"floor": (0.22, 0.23, 0.25, 1, 0.0, 0.8), "turntable": (0.12, 0.12, 0.14, 1, 0.3, 0.5),
            "ring": rgb("#c8242f") + (0.0, 0.5), "walls": (0.33, 0.35, 0.39, 1, 0.0, 0.9),
            "stripes": rgb("#e0b43a") + (0.0, 0.6), "door": rgb("#8d96a3") + (0.5, 0.4), "lamps": (1.0, 1.0, 0.95, 1, 0.0, 0.2),
            "cabinets": rgb("#b3262e") + (0.4, 0.4), "tires": (0.05, 0.05, 0.06, 1, 0.0, 0.9)}
    write(os.path.join(content, MODEL), gltf.to_text(root, mats).encode("utf-8"))


def environment(content):
    stand_model(content)
    parts = ["Floor", "Turntable", "Walls", "Lamps", "Props"]
    objects = [obj(1, "SceneEnvironmentRoot", children=list(range(2, 2 + len(parts))) + [10, 11, 12, 13])]
    objects[0]["tag"] = "SceneEnvironmentRoot"
    for i, p in enumerate(parts):
        objects.append(obj(2 + i, p, comps=[renderer(MODEL, p)]))
    light = lambda kind, color, intensity, rng=10: {"type": "Light", "fields": {
        "type": kind, "color": dict(zip("rgba", color)), "intensity": intensity, "range": rng}}
    # A key light from above the front, a cool fill, and two warm lamps over the stand.
    objects.append(obj(10, "KeyLight", (4, 6, 5), look(( 4, 6, 5), (0, 0, 0)), [light(0, (1, 0.97, 0.9, 1), 0.9)]))
    objects.append(obj(11, "FillLight", (-6, 3, -2), look((-6, 3, -2), (0, 0.5, 0)), [light(0, (0.6, 0.7, 0.9, 1), 0.35)]))
    objects.append(obj(12, "LampA", (0, 5.2, -3), comps=[light(1, (1, 0.9, 0.75, 1), 0.8, 9)]))
    objects.append(obj(13, "LampB", (0, 5.2, 3), comps=[light(1, (1, 0.9, 0.75, 1), 0.8, 9)]))
    write(os.path.join(content, ENV), json_text({"objects": objects}))


def look(pos, target):
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    return [round(-math.degrees(math.atan2(dy, math.hypot(dx, dz))), 3), round(math.degrees(math.atan2(dx, dz)), 3), 0]


def curve(points):
    return {"keys": [{"t": t, "v": v} for t, v in points]}


def ease(n=8):
    """Smoothstep as keys (the flight's blend of height, angle and look-at)."""
    return curve([(i / n, round((i / n) ** 2 * (3 - 2 * i / n), 4)) for i in range(n + 1)])


def screen(s, path):
    """The shared customization screen as the garage's, with the performance panel in place of the
    parts, the switch between them, the interior zoom and the car's card."""
    hide_on_zoom = ["Categories", "Stepper", "Play", "Title", "BuyNow", "Card", "Switch"]
    customization_screen(s, path, "GarageUI", {
        "_zoomButton": ref(path + "/Zoom", "Button"), "_partsButton": ref(path + "/Switch/Parts", "Button"),
        "_performanceButton": ref(path + "/Switch/Performance", "Button"),
        "_hideOnZoom": [ref(path + "/" + n, "GameObject") for n in hide_on_zoom],
        "_modificationPanel": ref(path + "/Switch/Modification", "ModificationPanel"),
        "_customizationPanel": [ref(path + "/Categories", "GameObject"), ref(path + "/Stepper", "GameObject")],
        "_description": ref(path + "/Card/Text", "Text"), "_notice": ref(path + "/Notice", "Text")},
        button_template=CATEGORY_BUTTON)
    text_button(s, path + "/Zoom", "Interior", (-16, -80), (120, 52), amin=(1, 1), color=P.NEON_CYAN_DEEP)
    # The car and its parts, on a card under the coins.
    # It grows down with its text: long part names wrap.
    s.add(path + "/Card", [rect((0, 1), pos=(16, -84), size=(268, 146), pivot=(0, 1)), image(P.NIGHT, 0.6, sprite="Art/ui/popup.png"),
                           fit(path + "/Card/Text")])
    s.add(path + "/Card/Text", [stretch((14, 8, 10, 8)), text("", 15, P.MOON, align=0)])
    s.add(path + "/Notice", [rect((0.5, 0.5), pos=(0, 120), size=(460, 80)), text("", 26, "#ffffff", bold=True)])
    sw = path + "/Switch"
    s.add(sw, [stretch()])
    text_button(s, sw + "/Performance", "Performance", (14, 318), (170, 60), amin=(0, 0), color=P.NEON_CYAN_DEEP, active=False)
    text_button(s, sw + "/Parts", "Parts", (14, 318), (170, 60), amin=(0, 0), color=P.NEON_CYAN_DEEP, active=False)
    mp = sw + "/Modification"
    s.add(mp, [rect((0.5, 0), pos=(0, 14), size=(460, 196), pivot=(0.5, 0)), image(P.NIGHT, 0.72, sprite="Art/ui/popup.png"),
               {"type": "ModificationPanel", "fields": {
                   "_stageButtonL": ref(mp + "/Down", "Button"), "_stageButtonR": ref(mp + "/Up", "Button"),
                   "_levelViews": [ref(mp + "/Levels/Stage%d" % i, "PerformanceLevelView") for i in range(1, STAGES + 1)],
                   "_labelTitle": ref(mp + "/Title", "Text")}}], active=False)
    s.add(mp + "/Title", [rect((0, 1), (1, 1), pos=(0, -14), size=(-40, 34), pivot=(0.5, 1)), text("Performance", 26, "#ffffff", bold=True)])
    s.add(mp + "/Levels", [rect((0.5, 0), pos=(0, 34), size=(300, 104), pivot=(0.5, 0))])
    for i, perf in enumerate(PERFORMANCE, start=1):
        lv = mp + "/Levels/Stage%d" % i
        s.add(lv, [stretch(), {"type": "PerformanceLevelView", "fields": {"_perfHash": {"_str": perf}}}], active=i == 1)
        s.add(lv + "/Name", [rect((0, 1), (1, 1), pos=(0, 0), size=(0, 28), pivot=(0.5, 1)), text("Stage %d" % i, 20, GOLD, bold=True)])
        for k in range(STAGES):
            x = (k - (STAGES - 1) / 2) * 66
            lit = k < i
            # Rising bars, the stage's own and those below it lit.
            s.add(lv + "/Bar%d" % (k + 1), [rect((0.5, 0), pos=(x, 0), size=(54, 20 + 14 * k), pivot=(0.5, 0)),
                                             image(GOLD if lit else "#3a3f4a", 1.0 if lit else 0.8)])
    for name, x, pivot, art in (("Down", 0, 0, "arrow_left"), ("Up", 1, 1, "arrow_right")):
        s.add(mp + "/" + name, [rect((x, 0), pos=(16 if x == 0 else -16, 40), size=(64, 64), pivot=(pivot, 0)),
                                image(sprite=WARDROBE_ART + art + ".png", touch=True), {"type": "Button", "fields": {"hitPadding": 8}}])


def special_scene(content):
    start = (6.3, 3.1, 6.6)
    s = Scene()
    s.add("GarageRoot", [{"type": "GarageManager", "fields": {}},
                         {"type": "SpecialSceneLoader", "fields": {"_environmentScene": {"_path": ENV}}}],
          tag="SceneAnimationRoot")  # where the scene loader looks for the environment it names
    s.add("CameraRig", [
        {"type": "GarageCameraController", "fields": {
            "_garageManager": ref("GarageRoot", "GarageManager"), "_camera": {"ref": "MainCamera"},
            "_tmp": {"ref": "CameraTarget"},
            "_curveDist1": curve([(0, 0), (0.5, 0.7), (1, 1)]), "_curveDist2": curve([(0, 0), (0.5, 0.3), (1, 1)]),
            "_curveAng": ease(), "_duration": 1.6, "_camDistance": 8.0}},
        {"type": "CameraRotation", "fields": {"_camera": {"ref": "MainCamera"}, "_targetDistance": 8.5,
                                              "_targetLookAt": [0, 0.6, 0], "_lookAt": [0, 0.6, 0], "_distance": 8.5}}])
    s.add("MainCamera", [{"type": "Camera", "fields": {
        "fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 80,
        "backgroundColor": {"r": 0.05, "g": 0.055, "b": 0.07, "a": 1}}}], tag="MainCamera")
    s.by_path["MainCamera"]["transform"] = obj(0, "", start, look(start, (0, 0.55, 0)))["transform"]
    s.add("CameraTarget")
    # Not called "UIRoot": the story's backdrop looks its game screen up by that name.
    root = "GarageUIRoot"
    s.add(root, [stretch(), {"type": "Canvas", "fields": {"referenceWidth": W, "referenceHeight": H, "fit": True,
                                                          "sortingOrder": 10}}], tag="UIRoot")
    screen(s, root + "/Screen")
    s.add("EventSystem", [{"type": "EventSystem", "fields": {}}])
    write(os.path.join(content, SCENE), json_text(s.doc()))


def garage(content):
    environment(content)
    category_button(content, rel=CATEGORY_BUTTON, wardrobe=False)
    special_scene(content)
    # The start scene's garage field names this scene: its file name is its catalog key.
    return {"Garage": SCENE, "garage_stand_env": ENV}
