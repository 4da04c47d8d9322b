"""The garage: its special scene (the garage manager, the camera rig with fly-over and free orbit,
the garage screen) and its environment (a workshop stand with a turntable, walls, light strips and
props, as a glTF model with its lights). Called by gen_data.py; returns the scenes' catalog keys."""
import math
import os

import gltf
from gen_cars import json_text, obj, renderer, rgb
from gen_art import write

SCENE = "Assets/Scenes/Special/Garage.scene"
ENV = "Assets/Scenes/Special/garage_stand_env.scene"
MODEL = "Assets/Models/Garage/garage_stand.gltf"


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


def special_scene(content):
    start = (6.3, 3.1, 6.6)
    stretch = {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    objects = [
        obj(1, "GarageRoot", comps=[{"type": "GarageManager", "fields": {}},
                                    {"type": "SpecialSceneLoader", "fields": {"_environmentScene": {"_path": ENV}}}]),
        obj(2, "CameraRig", comps=[
            {"type": "GarageCameraController", "fields": {
                "_garageManager": {"ref": 1, "component": "GarageManager"}, "_camera": {"ref": 3}, "_tmp": {"ref": 4},
                "_curveDist1": curve([(0, 0), (0.5, 0.7), (1, 1)]), "_curveDist2": curve([(0, 0), (0.5, 0.3), (1, 1)]),
                "_curveAng": ease(), "_duration": 1.6, "_camDistance": 8.0}},
            {"type": "CameraRotation", "fields": {"_camera": {"ref": 3}, "_targetDistance": 8.5,
                                                  "_targetLookAt": [0, 0.6, 0], "_lookAt": [0, 0.6, 0],
                                                  "_distance": 8.5}}]),
        obj(3, "MainCamera", start, look(start, (0, 0.55, 0)), [{"type": "Camera", "fields": {
            "fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 80,
            "backgroundColor": {"r": 0.05, "g": 0.055, "b": 0.07, "a": 1}}}]),
        obj(4, "CameraTarget"),
        obj(5, "UIRoot", comps=[stretch, {"type": "Canvas", "fields": {"referenceWidth": 540, "referenceHeight": 960,
                                                                        "fit": True, "sortingOrder": 10}}],
            children=[6]),
        obj(6, "GarageScreen", comps=[stretch, {"type": "GarageScreen", "fields": {}}]),
        obj(7, "EventSystem", comps=[{"type": "EventSystem", "fields": {}}]),
    ]
    # The dynamic root: the scene loader finds the environment's name on it.
    objects[0]["tag"] = "SceneAnimationRoot"
    objects[2]["tag"] = "MainCamera"
    objects[4]["tag"] = "UIRoot"
    write(os.path.join(content, SCENE), json_text({"objects": objects}))


def garage(content):
    environment(content)
    special_scene(content)
    # The start scene's garage field names this scene: its file name is its catalog key.
    return {"Garage": SCENE, "garage_stand_env": ENV}
