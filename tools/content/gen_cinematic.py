"""The dawn on the Kalvo bridge: a cinematic story scene pair whose timeline drives every effect
track (the chase camera on the car, fog lifting, night sky giving way to sunrise, lamps switching
off, a rumble shaking the camera, exhaust smoke, the car held at full detail, sun glare, a focus pull, a dip to black, and
the colour grading cross-fading from night blue to sunrise warm). Writes the bridge model, the
two scenes, the sky materials, the lookup tables and the post-processing blend material.
Called by gen_data.py; returns the scenes' catalog keys."""
import math
import os

import gltf
import raster
from gen_art import write, write_json
from gen_cars import rgb

SCENE = "Assets/Scenes/Story/bridge_dawn.scene"
ENV = "Assets/Scenes/Story/bridge_dawn_env.scene"
MODEL = "Assets/Models/Bridge/bridge_dawn.gltf"
CAR = "Assets/Models/Cars/kestrel.gltf"
WHEELS = "Assets/Models/Wheels/wheels_star.gltf"
TIMELINE = "tl_bridge_dawn"
PP = "Resources/pp"
LUT_SIZE = 32


def color(h, a=1.0):
    r, g, b, a = rgb(h, a)
    return {"r": r, "g": g, "b": b, "a": a}


def look(pos, target):
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    return [round(-math.degrees(math.atan2(dy, math.hypot(dx, dz))), 3), round(math.degrees(math.atan2(dx, dz)), 3), 0]


def beam(mesh, a, b, w):
    """A square bar of width `w` from point a to point b."""
    d = [b[i] - a[i] for i in range(3)]
    n = math.sqrt(sum(c * c for c in d))
    d = [c / n for c in d]
    up = (0, 1, 0) if abs(d[1]) < 0.9 else (1, 0, 0)
    s = (d[1] * up[2] - d[2] * up[1], d[2] * up[0] - d[0] * up[2], d[0] * up[1] - d[1] * up[0])
    sn = math.sqrt(sum(c * c for c in s))
    s = [c / sn * w / 2 for c in s]
    t = (d[1] * s[2] - d[2] * s[1], d[2] * s[0] - d[0] * s[2], d[0] * s[1] - d[1] * s[0])
    corners = [(1, 1), (-1, 1), (-1, -1), (1, -1)]
    ring = lambda p: [tuple(p[i] + s[i] * u + t[i] * v for i in range(3)) for u, v in corners]
    ra, rb = ring(a), ring(b)
    for k in range(4):
        j = (k + 1) % 4
        mesh.quad(ra[k], ra[j], rb[j], rb[k])


# The bridge runs along +z towards the sunrise; the deck is 12 m wide, two towers carry the cables.
TOWERS = (55, 175)
LAMPS = list(range(-10, 240, 18))


def bridge_model(content):
    deck = gltf.Mesh("asphalt")
    deck.box((0, -0.15, 110), (12, 0.3, 280))
    curb = gltf.Mesh("concrete")
    for x in (-6.3, 6.3):
        curb.box((x, 0.12, 110), (0.6, 0.24, 280))
    curb.box((0, -1.2, 110), (13, 1.8, 280))
    lines = gltf.Mesh("paint_line")
    for z in range(-20, 250, 9):
        lines.box((0, 0.005, z), (0.15, 0.01, 4.5))
    for x in (-5.6, 5.6):
        lines.box((x, 0.005, 110), (0.12, 0.01, 280))
    rails = gltf.Mesh("steel")
    for x in (-6.55, 6.55):
        rails.box((x, 1.0, 110), (0.1, 0.1, 280))
        rails.box((x, 0.6, 110), (0.06, 0.06, 280))
        for z in range(-30, 250, 3):
            rails.box((x, 0.55, z), (0.06, 1.0, 0.06))
    towers = gltf.Mesh("tower")
    cables = gltf.Mesh("cable")
    top = 46
    for tz in TOWERS:
        for x in (-7.4, 7.4):
            towers.box((x, top / 2 - 8, tz), (1.6, top + 16, 2.2))
        for y in (14, 30, top - 1):
            towers.box((0, y, tz), (14.8, 1.4, 1.6))
    # Main cables sag between the towers and run down to anchors; hangers drop to the deck.
    for x in (-7.4, 7.4):
        pts = []
        for i in range(41):
            z = TOWERS[0] + (TOWERS[1] - TOWERS[0]) * i / 40
            u = (z - (TOWERS[0] + TOWERS[1]) / 2) / ((TOWERS[1] - TOWERS[0]) / 2)
            pts.append((x, 12 + (top - 12) * u * u, z))
        for a, b in zip(pts, pts[1:]):
            beam(cables, a, b, 0.35)
        beam(cables, (x, top, TOWERS[0]), (x, 0.5, TOWERS[0] - 60), 0.35)
        beam(cables, (x, top, TOWERS[1]), (x, 0.5, TOWERS[1] + 60), 0.35)
        for p in pts[1:-1:2]:
            beam(cables, (x, 0.9, p[2]), p, 0.08)
    lamps = gltf.Mesh("lamp_pole")
    glow = gltf.Mesh("lamp_glow")
    for z in LAMPS:
        for side in (-1, 1):
            x = side * 6.3
            lamps.box((x, 3.5, z), (0.18, 7, 0.18))
            lamps.box((x - side * 0.7, 7.0, z), (1.5, 0.12, 0.14))
            glow.box((x - side * 1.35, 6.88, z), (0.55, 0.12, 0.3))
    water = gltf.Mesh("water")
    water.box((0, -18, 300), (3000, 0.2, 3000))
    city = gltf.Mesh("skyline")
    windows = gltf.Mesh("window_glow")
    for i in range(46):
        side = -1 if i % 2 else 1
        x = side * (60 + (i * 37) % 260)
        z = 330 + (i * 53) % 260
        h = 18 + (i * 29) % 70
        w = 14 + (i * 7) % 16
        city.box((x, -18 + h / 2, z), (w, h, w))
        for k in range(2 + i % 3):
            windows.box((x - side * w * 0.2, -18 + h * (0.35 + 0.2 * k), z - w / 2 - 0.05), (w * 0.5, 1.2, 0.1))
    root = gltf.Node("bridge_dawn", children=[
        gltf.Node("Deck", meshes=[deck, curb, lines]), gltf.Node("Rails", meshes=[rails]),
        gltf.Node("Towers", meshes=[towers, cables]), gltf.Node("Lamps", meshes=[lamps, glow]),
        gltf.Node("Water", meshes=[water]), gltf.Node("City", meshes=[city, windows])])
    mats = {"asphalt": rgb("#2b2d33") + (0.0, 0.9), "concrete": rgb("#7d7b78") + (0.0, 0.9),
            "paint_line": rgb("#d9d4c4") + (0.0, 0.7), "steel": rgb("#8e949c") + (0.8, 0.4),
            "tower": rgb("#a4473b") + (0.2, 0.6), "cable": rgb("#5c2f2b") + (0.6, 0.5),
            "lamp_pole": rgb("#4a4f57") + (0.6, 0.5), "lamp_glow": rgb("#fff1c9") + (0.0, 0.3),
            "water": rgb("#1b2a3c") + (0.1, 0.2), "skyline": rgb("#262a38") + (0.0, 0.9),
            "window_glow": rgb("#ffd27a") + (0.0, 0.5)}
    write(os.path.join(content, MODEL), gltf.to_text(root, mats).encode("utf-8"))


def lut_png(grade):
    """A 1024 x 32 strip table: red across each 32 x 32 slice, green down it, blue by slice."""
    c = raster.Canvas(LUT_SIZE * LUT_SIZE, LUT_SIZE)
    n = LUT_SIZE - 1
    for g in range(LUT_SIZE):
        for b in range(LUT_SIZE):
            for r in range(LUT_SIZE):
                out = grade(r / n, g / n, b / n)
                i = (g * c.w + b * LUT_SIZE + r) * 4
                c.buf[i:i + 4] = bytes([max(0, min(255, round(v * 255))) for v in out] + [255])
    return c.png()


def mix(a, b, t):
    return a + (b - a) * t


def night_blue(r, g, b):
    """Moonlit: desaturated, cool, shadows lifted towards blue."""
    y = 0.3 * r + 0.59 * g + 0.11 * b
    r, g, b = (mix(c, y, 0.35) for c in (r, g, b))
    return (r * 0.78 + 0.01, g * 0.9 + 0.03, b * 1.0 + 0.1 * (1 - b) + 0.04)


def sunrise_warm(r, g, b):
    """Early sun: warm highlights, a little more contrast, teal-free shadows."""
    s = lambda v: mix(v, v * v * (3 - 2 * v), 0.35)
    r, g, b = s(r), s(g), s(b)
    return (r * 1.08 + 0.04, g * 0.97 + 0.015, b * 0.8)


SKIES = {
    "night": {"name": "night", "zenith": color("#070b22"), "horizon": color("#2b3357"), "ground": color("#06080d"),
              "sun": color("#000000"), "sunDirection": [0.1, 0.05, 1], "sunSize": 0.0, "exponent": 1.2},
    "dawn": {"name": "dawn", "zenith": color("#2f4f86"), "horizon": color("#f59c5c"), "ground": color("#1d1714"),
             "sun": color("#ffe2a8"), "sunDirection": [0.08, 0.035, 1], "sunSize": 0.035, "exponent": 0.9},
}


def resources(content):
    write_json(os.path.join(content, PP, "lut-blit-mat.json"),
               {"name": "lut-blit-mat", "color": {"r": 1, "g": 1, "b": 1, "a": 1}})
    for name, grade in (("night_blue", night_blue), ("sunrise_warm", sunrise_warm)):
        write(os.path.join(content, PP, "luts", name + ".png"), lut_png(grade))
    for key, sky in SKIES.items():
        write_json(os.path.join(content, PP, "sky", key + ".json"), sky)


class Scene:
    """Objects with ids in creation order; `add` returns the id for references."""

    def __init__(self):
        self.objects = []

    def add(self, name, parent=None, pos=(0, 0, 0), rot=(0, 0, 0), comps=(), tag=None, active=True):
        i = len(self.objects) + 1
        o = {"id": i, "name": name, "active": active,
             "transform": {"position": [round(c, 4) for c in pos], "rotation": list(rot), "scale": [1, 1, 1]},
             "components": list(comps), "children": []}
        if tag:
            o["tag"] = tag
        self.objects.append(o)
        if parent:
            self.objects[parent - 1]["children"].append(i)
        return i

    def doc(self):
        return {"objects": self.objects}


def light(kind, col, intensity, rng=10):
    return {"type": "Light", "fields": {"type": kind, "color": color(col), "intensity": intensity, "range": rng}}


def renderer(mesh, node, materials=None):
    f = {"mesh": mesh, "node": node}
    if materials:
        f["materials"] = materials
    return {"type": "MeshRenderer", "fields": f}


def environment(content):
    bridge_model(content)
    s = Scene()
    glow_night = {"name": "lamp_glow", "color": color("#fff1c9"), "doubleSided": True, "emission": color("#ffc46b")}
    windows = {"name": "window_glow", "color": color("#ffd27a"), "doubleSided": True, "emission": color("#c98a2e")}
    root = s.add("SceneEnvironmentRoot", tag="SceneEnvironmentRoot", comps=[
        {"type": "SceneRenderSettings", "fields": {"fog": True, "fogColor": color("#6a6785"), "fogDensity": 0.02,
                                                   "skybox": "pp/sky/night"}}])
    for part in ("Deck", "Rails", "Towers", "Water"):
        s.add(part, root, comps=[renderer(MODEL, part)])
    lamps = s.add("Lamps", root, comps=[renderer(MODEL, "Lamps", [
        {"name": "lamp_pole", "color": color("#4a4f57"), "doubleSided": True}, glow_night])])
    city = s.add("City", root, comps=[renderer(MODEL, "City", [
        {"name": "skyline", "color": color("#262a38"), "doubleSided": True}, windows])])
    s.objects[0]["components"].append({"type": "EmissionController", "fields": {"_meshes": [
        {"hash": {"_str": "bridge_lamps"}, "meshRenderer": {"ref": lamps, "component": "MeshRenderer"},
         "emissiveMaterial": glow_night},
        {"hash": {"_str": "city_windows"}, "meshRenderer": {"ref": city, "component": "MeshRenderer"},
         "emissiveMaterial": windows}]}})
    # The low sun ahead, a cool fill from behind the camera, and warm lamp pools by the car.
    s.add("Sun", root, (0, 12, 160), look((0, 12, 160), (0, 0, 0)), [light(0, "#ffc89a", 1.0)])
    s.add("Fill", root, (6, 6, -20), look((6, 6, -20), (0, 0, 10)), [light(0, "#8aa0d8", 0.45)])
    for z in (8, 26):
        s.add("LampLight%d" % z, root, (-4.9, 6.6, z), comps=[light(1, "#ffc46b", 0.9, 14)])
    write_json(os.path.join(content, ENV), s.doc())


def in_frame(p, origin, yaw):
    """World point p in the frame of an object at `origin` turned `yaw` degrees about y."""
    x, y, z = (p[i] - origin[i] for i in range(3))
    a = math.radians(-yaw)
    return (round(x * math.cos(a) + z * math.sin(a), 4), round(y, 4), round(-x * math.sin(a) + z * math.cos(a), 4))


def clip(name, start, duration, data=None, ease_in=0, ease_out=0):
    c = {"displayName": name, "start": start, "duration": duration}
    if ease_in:
        c["easeIn"] = ease_in
    if ease_out:
        c["easeOut"] = ease_out
    if data is not None:
        c["data"] = data
    return c


def track(kind, name, clips, binding="", data=None):
    t = {"type": kind, "name": name, "binding": binding, "clips": clips}
    if data is not None:
        t["data"] = data
    return t


# Seconds of the timeline: the sunrise plays once, then the morning idles in a loop.
SUNRISE, IDLE = 14.0, 4.0


def dawn_timeline():
    end = SUNRISE + IDLE
    shake = {"config": {"maxAmplitude": [0.05, 0.035, 0.0], "frequency": 7, "affectRotation": True,
                        "rotationAmount": 0.8, "rotationFrequency": 5}}
    tracks = [
        track("LoopTrack", "Sections", [clip("sunrise", 0, SUNRISE, {"isLoop": False, "continuePlay": True}),
                                        clip("idle", SUNRISE, IDLE, {"isLoop": True, "continuePlay": False})]),
        track("FadeScreenTrack", "Dip", [clip("blink", 9.2, 1.6, {}, 0.8, 0.8)]),
        track("SkyboxTrack", "Sky", [clip("night", 0, 4.5, {"_skyboxMaterial": "pp/sky/night"}),
                                     clip("dawn", 4.5, end - 4.5, {"_skyboxMaterial": "pp/sky/dawn"})]),
        track("FogTrack", "Mist", [clip("night mist", 0, 7, {"_density": 0.03}, 0, 4),
                                   clip("morning haze", 3, end - 3, {"_density": 0.008}, 4, 0)]),
        track("LutControlTrack", "Grading", [
            clip("night blue", 0, 8, {"_lutTexture": "pp/luts/night_blue", "_contribution": 1}, 0, 4),
            clip("sunrise warm", 4, end - 4, {"_lutTexture": "pp/luts/sunrise_warm", "_contribution": 0.9}, 4, 0)]),
        track("EmissionTrack", "Lamps", [
            clip("lamps on", 0, 6, {"_meshHash": {"_str": "bridge_lamps"}, "_enabled": True}),
            clip("lamps off", 6, end - 6, {"_meshHash": {"_str": "bridge_lamps"}, "_enabled": False}),
            clip("windows", 0, 8.5, {"_meshHash": {"_str": "city_windows"}, "_enabled": True}),
            clip("windows dark", 8.5, end - 8.5, {"_meshHash": {"_str": "city_windows"}, "_enabled": False})]),
        track("ShakeTrack", "Rumble", [clip("truck passing", 1.0, 3.0, shake, 1.0, 1.2)], "CameraRig/MainCamera"),
        track("ParticleControlTrack", "Exhaust", [clip("idle smoke", 0.5, end - 0.5, {})], "Car/Exhaust",
              {"_controlChildren": True}),
        track("CameraFollowerTrack", "Chase", [clip("on the car", 0, end, {
            "followTransform": "Car", "lookatTransform": "Car/LookTarget"})], "ChaseCam"),
        track("LodTrack", "Car detail", [clip("hero car", 0, end, {})], "Car"),
        track("BloomTrack", "Glare", [clip("sun glare", 5, end - 5, {"setup": {"intensity": 1.1}}, 3, 0)],
              data={"trackThreshold": 0.72}),
        track("DOFControlTrack", "Focus", [clip("focus on the car", 11, 3, {"setup": {
            "focus": 0.82, "maxFocusDistance": 10, "focalLength": 70, "aperture": 2.2}})]),
    ]
    return {"name": TIMELINE, "duration": end, "tracks": tracks}


def story_scene(content):
    s = Scene()
    root = s.add("SceneAnimationRoot", tag="SceneAnimationRoot", comps=[
        {"type": "EnvironmentSceneLoader", "fields": {"_environmentScene": {"_path": ENV}}},
        {"type": "SceneBackdrop", "fields": {"_sprite": ""}}])
    tl_root = s.add("TimelineController", tag="TimelineController", comps=[{"type": "TimelinesController", "fields": {}}])
    timeline = dawn_timeline()
    # What the tracks drive sits below the timeline's player, where their bindings are looked up.
    player = s.add(TIMELINE, tl_root, comps=[
        {"type": "PlayableDirector", "fields": {"playOnAwake": True, "timeline": timeline}},
        {"type": "LoopController", "fields": {"sections": [{"name": c["displayName"]} for c in timeline["tracks"][0]["clips"]]}}])
    eye, target = (-0.3, 1.45, -7.5), (-0.55, 2.6, 30)
    # The brain on the rig takes the shot of the chase camera, which the timeline points at the car.
    rig = s.add("CameraRig", player, eye, look(eye, target), [{"type": "CameraBrain", "fields": {}}])
    s.add("MainCamera", rig, tag="MainCamera", comps=[
        {"type": "Camera", "fields": {"fieldOfView": 46, "nearClipPlane": 0.1, "farClipPlane": 900,
                                      "backgroundColor": color("#0b0f1e")}},
        {"type": "Shake", "enabled": False, "fields": {}}])
    car_pos, car_yaw = (-1.35, 0, 3.6), -3.0
    car = s.add("Car", player, car_pos, (0, car_yaw, 0))
    s.add("LookTarget", car, in_frame(target, car_pos, car_yaw))
    s.add("ChaseCam", player, eye, look(eye, target), [{"type": "VirtualCamera", "fields": {
        "priority": 10, "followOffset": list(in_frame(eye, car_pos, car_yaw))}}])
    body = s.add("Body", car, comps=[renderer(CAR, "Body")])
    wheels = []
    wx, wz = 1.75 / 2 - 0.12, 4.0 / 2 - 0.78
    for k, (x, z) in {"fl": (-wx, wz), "fr": (wx, wz), "rl": (-wx, -wz), "rr": (wx, -wz)}.items():
        wheels.append(s.add("wheel_" + k, car, (x, 0.31, z), (0, 180 if x < 0 else 0, 0), [renderer(WHEELS, "")]))
    exhaust = s.add("Exhaust", car, (0.35, 0.3, -2.05), (0, 180, 0), [{"type": "ParticleSystem", "fields": {
        "looping": True, "startLifetime": 2.6, "startSpeed": 0.9, "startSize": 0.14, "endSize": 1.3,
        "startColor": color("#a9a7b2", 0.22), "endColor": color("#9c9aa8", 0.0), "gravity": -0.2,
        "rateOverTime": 12, "angle": 22, "radius": 0.04, "maxParticles": 120, "seed": 7, "additive": False}}])
    s.add("Sparkle", exhaust, comps=[{"type": "ParticleSystem", "fields": {
        "looping": True, "startLifetime": 0.5, "startSpeed": 1.4, "startSize": 0.05, "endSize": 0.02,
        "startColor": color("#ffb35c", 0.9), "endColor": color("#ff6a2a", 0.0), "gravity": 3,
        "rateOverTime": 2, "angle": 30, "radius": 0.03, "maxParticles": 20, "seed": 11, "additive": True}}])
    # Far out the car is its body alone; the cinematic holds it at full detail.
    s.objects[car - 1]["components"].append({"type": "LODGroup", "fields": {"lods": [
        {"distance": 35, "objects": [{"ref": body}] + [{"ref": w} for w in wheels]},
        {"distance": 400, "objects": [{"ref": body}]}]}})
    s.add("PostProcess", player, tag="PostProccessRoot", comps=[{"type": "PostProcessVolume", "fields": {
        "weight": 1, "priority": 0, "profile": {"name": "bridge_dawn"}}}])
    s.add("SoundProvider", tag="SoundProvider", comps=[{"type": "SceneAudioClipProvider", "fields": {
        "_clips": ["Audio/Story/sunrise_theme", "Audio/Story/bridge_wind"]}}])
    write_json(os.path.join(content, SCENE), s.doc())


def scenes(content):
    resources(content)
    environment(content)
    story_scene(content)
    return {"bridge_dawn": SCENE, "bridge_dawn_env": ENV}
