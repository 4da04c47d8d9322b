"""The night street: a main road with two intersections (traffic lights on every corner, one
cycling by itself, one set by the drive's timeline), a hill between them, pavements, shop fronts with lit
windows, street lamps and clocks, as glTF models and an environment scene; and the story scene
in which the hero's car drives it on a timeline (rolls, brakes at the red light, pulls away, climbs
the hill and turns right) while a car crosses in front of it on the cross street's green and
the clocks show a late hour. Called by gen_data.py; returns the scenes' catalog keys."""
import json
import math
import os
import random

import gltf
from gen_art import write
from gen_cars import euler_looking, json_text

MODEL = "Assets/Models/Street/street.gltf"
PROPS = "Assets/Models/Street/street_props.gltf"
ENV_KEY, SCENE_KEY = "street_env", "street_drive"
ENV = "Assets/Scenes/Story/%s.scene" % ENV_KEY
TRAFFIC_CAR = "Assets/Prefabs/Street/traffic_car.prefab"
SCENE = "Assets/Scenes/Story/%s.scene" % SCENE_KEY
TIMELINE = "tl_street_drive"
GROUND_LAYER = 8

ROAD_HALF, WALK = 6.0, 4.0            # road half width, pavement width
CROSSINGS = (40.0, 130.0)            # z of the cross streets' centres
Z0, Z1 = -70.0, 230.0                # the main street's ends
HILL = (62.0, 112.0, 1.4)            # z from, z to, height


def height(z):
    a, b, h = HILL
    if z <= a or z >= b:
        return 0.0
    return h * math.sin(math.pi * (z - a) / (b - a)) ** 2


def frange(a, b, step):
    n = max(1, int(math.ceil((b - a) / step)))
    return [a + (b - a) * i / n for i in range(n + 1)]


def strip(mesh, x0, x1, z0, z1, lift=0.0, step=1.0):
    """A surface from x0 to x1 along z, following the hill."""
    zs = frange(z0, z1, step)
    for za, zb in zip(zs, zs[1:]):
        ya, yb = height(za) + lift, height(zb) + lift
        mesh.quad((x0, ya, za), (x0, yb, zb), (x1, yb, zb), (x1, ya, za))


def curb(mesh, x, z0, z1, lift, facing):
    """The vertical face of a pavement edge at x, facing -x or +x."""
    zs = frange(z0, z1, 1.0)
    for za, zb in zip(zs, zs[1:]):
        ya, yb = height(za), height(zb)
        if facing > 0:
            mesh.quad((x, ya, zb), (x, ya + lift, zb), (x, ya + lift, za), (x, ya, za), (1, 0, 0))
        else:
            mesh.quad((x, ya, za), (x, ya + lift, za), (x, ya + lift, zb), (x, ya, zb), (-1, 0, 0))


def blocks():
    """The z ranges of the blocks between the cross streets."""
    edges = [Z0] + [e for c in CROSSINGS for e in (c - ROAD_HALF, c + ROAD_HALF)] + [Z1]
    return [(edges[i], edges[i + 1]) for i in range(0, len(edges), 2)]


def street_model(content):
    road = gltf.Mesh("asphalt")
    strip(road, -ROAD_HALF, ROAD_HALF, Z0, Z1)
    for c in CROSSINGS:
        road.quad((-90, 0, c - ROAD_HALF), (-90, 0, c + ROAD_HALF), (90, 0, c + ROAD_HALF), (90, 0, c - ROAD_HALF), (0, 1, 0))
    marks = gltf.Mesh("markings")
    lift = 0.012
    for a, b in blocks():
        z = a + 1.5
        while z + 3 < b - 1.5:
            strip(marks, -0.08, 0.08, z, z + 3, lift, 3)
            z += 6
        for x in (-ROAD_HALF + 0.3, ROAD_HALF - 0.3):
            strip(marks, x - 0.07, x + 0.07, a + 0.5, b - 0.5, lift, 1)
    for c in CROSSINGS:
        for side in (-1, 1):
            edge = c + side * (ROAD_HALF + 0.4)
            # Zebra stripes across the main street, and the stop line before them.
            for i in range(9):
                x = -ROAD_HALF + 0.9 + i * 1.3
                marks.quad((x, lift, edge), (x, lift, edge + side * 2.6), (x + 0.6, lift, edge + side * 2.6),
                           (x + 0.6, lift, edge), (0, 1, 0))
            stop = edge + side * 3.2
            x0, x1 = (0.1, ROAD_HALF - 0.2) if side < 0 else (-ROAD_HALF + 0.2, -0.1)
            marks.quad((x0, lift, stop), (x0, lift, stop + side * 0.4), (x1, lift, stop + side * 0.4), (x1, lift, stop),
                       (0, 1, 0))
            # Dashes down the middle of the cross street.
            for k in range(1, 12):
                x = side * (ROAD_HALF + 4 + k * 6)
                marks.quad((x, lift, c - 0.08), (x, lift, c + 0.08), (x + 3 * side, lift, c + 0.08), (x + 3 * side, lift, c - 0.08),
                           (0, 1, 0))
    walk, edge = gltf.Mesh("pavement"), gltf.Mesh("kerb")
    for a, b in blocks():
        for s in (-1, 1):
            inner, outer = s * ROAD_HALF, s * (ROAD_HALF + WALK)
            strip(walk, min(inner, outer), max(inner, outer), a, b, 0.15)
            curb(edge, inner, a, b, 0.15, -s)
    # Pavements along the cross streets.
    for c in CROSSINGS:
        for s in (-1, 1):
            for x0, x1 in ((-90, -ROAD_HALF - WALK), (ROAD_HALF + WALK, 90)):
                z0, z1 = sorted((c + s * ROAD_HALF, c + s * (ROAD_HALF + WALK)))
                walk.box(((x0 + x1) / 2, 0.075, (z0 + z1) / 2), (x1 - x0, 0.15, z1 - z0))
    ground = gltf.Mesh("ground")
    ground.quad((-200, -0.02, -200), (-200, -0.02, 400), (200, -0.02, 400), (200, -0.02, -200), (0, 1, 0))
    root = gltf.Node("street", children=[
        gltf.Node("Road", meshes=[road]), gltf.Node("Markings", meshes=[marks]),
        gltf.Node("Pavement", meshes=[walk, edge]), gltf.Node("Ground", meshes=[ground])] + buildings())
    mats = {"asphalt": (0.085, 0.09, 0.1, 1, 0.0, 0.7), "markings": (0.85, 0.85, 0.8, 1, 0.0, 0.6),
            "pavement": (0.3, 0.3, 0.31, 1, 0.0, 0.9), "kerb": (0.45, 0.45, 0.46, 1, 0.0, 0.9),
            "ground": (0.05, 0.06, 0.05, 1, 0.0, 1.0)}
    mats.update(BUILDING_MATERIALS)
    write(os.path.join(content, MODEL), gltf.to_text(root, mats).encode("utf-8"))


BUILDING_COLORS = ["#6b4f45", "#55606b", "#7a6a55", "#4c5a52", "#6e5a6b", "#5d5247", "#48505e", "#7b5d4a"]
BUILDING_MATERIALS = {"facade_%d" % i: tuple(round(int(c[k:k + 2], 16) / 255 * 0.8, 4) for k in (1, 3, 5)) + (1, 0.0, 0.9)
                      for i, c in enumerate(BUILDING_COLORS)}
BUILDING_MATERIALS.update({"window_lit": (1.0, 0.85, 0.55, 1, 0.0, 0.3), "window_dark": (0.05, 0.06, 0.08, 1, 0.2, 0.2),
                           "shopfront": (0.9, 0.95, 1.0, 1, 0.0, 0.2), "roof": (0.12, 0.12, 0.13, 1, 0.0, 0.9)})


def buildings():
    """Rows of houses along both pavements: facades with windows, lit and dark, and shop fronts."""
    rnd = random.Random(16)
    facades = {i: gltf.Mesh("facade_%d" % i) for i in range(len(BUILDING_COLORS))}
    lit, dark, shops, roofs = gltf.Mesh("window_lit"), gltf.Mesh("window_dark"), gltf.Mesh("shopfront"), gltf.Mesh("roof")
    front = ROAD_HALF + WALK
    for a, b in blocks():
        for s in (-1, 1):
            z = a + 0.5
            while z < b - 4:
                w = min(rnd.uniform(8, 15), b - 0.5 - z)
                h = rnd.choice([7, 10, 13, 16, 22, 28])
                depth = rnd.uniform(10, 16)
                base = min(height(z), height(z + w)) - 0.5
                x_in = s * front
                cx = s * (front + depth / 2)
                facades[rnd.randrange(len(BUILDING_COLORS))].box((cx, base + (h + 0.5) / 2, z + w / 2), (depth, h + 0.5, w))
                roofs.box((cx, base + h + 0.6, z + w / 2), (depth + 0.3, 0.25, w + 0.3))
                # Shop window on the ground floor, then rows of windows.
                face = x_in - s * 0.02
                shop = rnd.random() < 0.6
                gy = max(height(z + w * 0.2), height(z + w * 0.8)) + 0.4
                if shop:
                    quad_on(shops, face, gy, gy + 2.2, z + 1, z + w - 1, s)
                floors = int((h - 3.5) // 3)
                cols = max(1, int((w - 1.5) // 2.4))
                for f in range(floors):
                    y = base + 4.0 + f * 3
                    for c in range(cols):
                        z0 = z + 1.2 + c * ((w - 2.4) / max(cols, 1)) + 0.3
                        quad_on(lit if rnd.random() < 0.35 else dark, face, y, y + 1.5, z0, z0 + 1.2, s)
                z += w + rnd.uniform(0.0, 0.6)
    nodes = [gltf.Node("Buildings", meshes=[m for m in facades.values() if m.idx] + [roofs]),
             gltf.Node("Windows", meshes=[lit, dark, shops])]
    return nodes


def quad_on(mesh, x, y0, y1, z0, z1, side):
    """A window on a facade at x that faces the road (towards -side)."""
    n = (-side, 0, 0)
    if side > 0:
        mesh.quad((x, y0, z0), (x, y1, z0), (x, y1, z1), (x, y0, z1), n)
    else:
        mesh.quad((x, y0, z1), (x, y1, z1), (x, y1, z0), (x, y0, z0), n)


def props_model(content):
    """Street furniture in node space: a lamp post, a traffic-light post with its head, its three
    lenses and the three lit lamps, a clock post with its face and hands."""
    post = gltf.Mesh("metal")
    vertical(post, 0.09, 0, 6.5)
    post.box((0, 6.45, 0.9), (0.12, 0.1, 1.9))
    lamp_head = gltf.Mesh("lamp_glow")
    lamp_head.box((0, 6.32, 1.7), (0.35, 0.08, 0.55))
    # Traffic light: a post at the kerb and a head facing -z (where its drivers come from).
    tl_post = gltf.Mesh("metal")
    vertical(tl_post, 0.07, 0, 3.2)
    housing = gltf.Mesh("housing")
    housing.box((0, 3.25, 0), (0.42, 1.2, 0.3))
    housing.box((0, 3.25, 0.17), (0.6, 1.4, 0.04))  # backplate
    lenses = gltf.Mesh("lens")
    lamps = {}
    for i, (name, y) in enumerate((("red", 3.62), ("yellow", 3.25), ("green", 2.88))):
        disc(lenses, (0, y, -0.155), 0.14)
        m = gltf.Mesh("lamp_" + name)
        disc(m, (0, y, -0.165), 0.135)
        lamps[name] = m
        housing.box((0, y + 0.16, -0.22), (0.34, 0.03, 0.14))  # visor
    clock_post = gltf.Mesh("metal")
    vertical(clock_post, 0.1, 0, 3.6)
    clock_face = gltf.Mesh("clock_face")
    disc(clock_face, (0, 0, -0.05), 0.5)
    disc(clock_face, (0, 0, 0.05), 0.5, back=True)
    clock_rim = gltf.Mesh("metal")
    clock_rim.cylinder_z((0, 0, 0), 0.55, -0.07, 0.07, 32)
    ticks = gltf.Mesh("hand")
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 0.36 if k % 3 else 0.32
        for zf in (-0.056, 0.056):
            ticks.box((math.sin(a) * (r0 + 0.42) / 2, math.cos(a) * (r0 + 0.42) / 2, zf), (0.03, 0.03, 0.004))
    hands = {}
    # Hands point to twelve (+y) at angle 0; the face is towards -z (the clock's front).
    for name, length, width in (("hour", 0.28, 0.05), ("minute", 0.42, 0.035), ("second", 0.45, 0.012)):
        m = gltf.Mesh("hand_second" if name == "second" else "hand")
        m.box((0, length / 2 - 0.05, -0.07), (width, length, 0.008))
        hands[name] = m
    children = [gltf.Node("LampPost", meshes=[post]), gltf.Node("LampGlow", meshes=[lamp_head]),
                gltf.Node("SignalPost", meshes=[tl_post, housing, lenses]),
                gltf.Node("ClockPost", meshes=[clock_post]), gltf.Node("ClockFace", meshes=[clock_face, clock_rim, ticks])]
    children += [gltf.Node("Lamp_" + n, meshes=[m]) for n, m in lamps.items()]
    children += [gltf.Node("Hand_" + n, meshes=[m]) for n, m in hands.items()]
    mats = {"metal": (0.16, 0.17, 0.18, 1, 0.7, 0.4), "lamp_glow": (1.0, 0.9, 0.7, 1, 0.0, 0.2),
            "housing": (0.05, 0.05, 0.055, 1, 0.2, 0.6), "lens": (0.08, 0.07, 0.06, 1, 0.0, 0.2),
            "lamp_red": (1.0, 0.1, 0.05, 1, 0.0, 0.2), "lamp_yellow": (1.0, 0.7, 0.1, 1, 0.0, 0.2),
            "lamp_green": (0.1, 1.0, 0.5, 1, 0.0, 0.2), "clock_face": (0.92, 0.9, 0.82, 1, 0.0, 0.5),
            "hand": (0.05, 0.05, 0.05, 1, 0.0, 0.5), "hand_second": (0.8, 0.1, 0.08, 1, 0.0, 0.5)}
    write(os.path.join(content, PROPS), gltf.to_text(gltf.Node("street_props", children=children), mats).encode("utf-8"))


def vertical(mesh, r, y0, y1, n=12):
    """A round post along y."""
    for i in range(n):
        a, b = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        pa, pb = (math.cos(a) * r, math.sin(a) * r), (math.cos(b) * r, math.sin(b) * r)
        mesh.quad((pa[0], y0, pa[1]), (pa[0], y1, pa[1]), (pb[0], y1, pb[1]), (pb[0], y0, pb[1]),
                  (math.cos((a + b) / 2), 0, math.sin((a + b) / 2)))


def disc(mesh, c, r, n=20, back=False):
    """A disc in the xy plane at c, facing -z (or +z with back)."""
    for i in range(n):
        a, b = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        pa = (c[0] + math.cos(a) * r, c[1] + math.sin(a) * r, c[2])
        pb = (c[0] + math.cos(b) * r, c[1] + math.sin(b) * r, c[2])
        if back:
            mesh.tri(c, pa, pb)
        else:
            mesh.tri(c, pb, pa)


class Scene:
    """Objects of one scene file with ids and parent links."""

    def __init__(self):
        self.objects = []

    def add(self, name, parent=None, pos=(0, 0, 0), rot=(0, 0, 0), comps=(), active=True, tag=None, layer=0):
        o = {"id": max((x["id"] for x in self.objects), default=0) + 1, "name": name, "active": active, "layer": layer,
             "transform": {"position": [round(c, 4) for c in pos], "rotation": [round(c, 4) for c in rot], "scale": [1, 1, 1]},
             "components": list(comps), "children": []}
        if tag:
            o["tag"] = tag
        self.objects.append(o)
        if parent is not None:
            parent["children"].append(o["id"])
        return o

    def doc(self):
        return {"objects": self.objects}


def mesh(path, node, color=None):
    fields = {"mesh": path, "node": node}
    if color:
        fields["materials"] = [{"name": node.lower(), "color": dict(zip("rgba", color + (1,))), "doubleSided": True}]
    return {"type": "MeshRenderer", "fields": fields}


def ref(o, component=None):
    r = {"ref": o["id"]}
    if component:
        r["component"] = component
    return r


def light(kind, color, intensity, rng=10):
    return {"type": "Light", "fields": {"type": kind, "color": dict(zip("rgba", color + (1,))), "intensity": intensity,
                                        "range": rng}}


# The lit lamps glow brighter than white: the view has no emission, so they are lit by colour.
LAMP_COLORS = {"red": (6.0, 0.35, 0.2), "yellow": (5.0, 3.2, 0.3), "green": (0.5, 5.0, 2.2)}


def signal_head(sc, parent, name, pos, yaw):
    head = sc.add(name, parent, pos, (0, yaw, 0), comps=[mesh(PROPS, "SignalPost")])
    lamps = {n: sc.add(n, head, comps=[mesh(PROPS, "Lamp_" + n, LAMP_COLORS[n])]) for n in ("red", "yellow", "green")}
    head["components"].append({"type": "TrafficLight", "fields": {
        "_red": ref(lamps["red"]), "_yellow": ref(lamps["yellow"]), "_green": ref(lamps["green"])}})
    return head


def intersection(sc, parent, name, zc, main_is_axis0, automatic, color_s, yellow_s):
    """Four heads on the corners, each facing the drivers that stop at it. The intersection's own
    axis (axis 0) is the main street's or the cross street's."""
    yaw = 0 if main_is_axis0 else 90
    x = sc.add(name, parent, (0, 0, zc), (0, yaw, 0))
    k = ROAD_HALF + 0.6
    heads = [
        # (world position, yaw): each head on the near right corner of its drivers, lenses towards them.
        ((k, 0.15, zc - k - 1.5), 0), ((-k, 0.15, zc + k + 1.5), 180),
        ((-k - 1.5, 0.15, zc - k), 90), ((k + 1.5, 0.15, zc + k), 270)]
    axis0, axis1 = [], []
    for i, ((hx, hy, hz), hyaw) in enumerate(heads):
        # Children keep world placement: positions relative to the intersection, turned back by its yaw.
        lx, lz = rotate_y(hx, hz - zc, -yaw)
        h = signal_head(sc, x, "Signal_%d" % i, (lx, hy, lz), hyaw - yaw)
        along_main = hyaw in (0, 180)
        (axis0 if along_main == main_is_axis0 else axis1).append(h)
    x["components"].append({"type": "TrafficLightController", "fields": {
        "_axis0Lights": [ref(h, "TrafficLight") for h in axis0], "_axis1Lights": [ref(h, "TrafficLight") for h in axis1],
        "_colorDuration": color_s, "_yellowDuration": yellow_s, "_isAutomatic": automatic}})
    return x


def rotate_y(x, z, deg):
    """A point turned by `deg` of yaw (the engine's: +90 takes +z to +x)."""
    a = math.radians(deg)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


def clock_post(sc, parent, name, pos, yaw):
    """A post with a two-sided clock: one mechanical clock per face."""
    p = sc.add(name, parent, pos, (0, yaw, 0), comps=[mesh(PROPS, "ClockPost")])
    dial = sc.add("Dial", p, (0, 4.2, 0), comps=[mesh(PROPS, "ClockFace")])
    for side, face_yaw in (("Front", 0), ("Back", 180)):
        face = sc.add(side, dial, rot=(0, face_yaw, 0))
        hands = {n: sc.add(n, face, comps=[mesh(PROPS, "Hand_" + n)]) for n in ("hour", "minute", "second")}
        face["components"].append({"type": "ClockMechanical", "fields": {k: ref(v) for k, v in (
            ("_hour", hands["hour"]), ("_minute", hands["minute"]), ("_second", hands["second"]))}})
    return p


def environment(content):
    street_model(content)
    props_model(content)
    sc = Scene()
    root = sc.add("SceneEnvironmentRoot", tag="SceneEnvironmentRoot",
                  comps=[{"type": "IntersectionsController", "fields": {}}, {"type": "ClocksController", "fields": {}}])
    # The road is the ground the cars settle on: its triangles, on the ground layer.
    sc.add("Road", root, comps=[mesh(MODEL, "Road"), {"type": "MeshCollider", "fields": {}}], layer=GROUND_LAYER)
    sc.add("Markings", root, comps=[mesh(MODEL, "Markings")])
    sc.add("Pavement", root, comps=[mesh(MODEL, "Pavement")])
    sc.add("Ground", root, comps=[mesh(MODEL, "Ground")])
    sc.add("Buildings", root, comps=[mesh(MODEL, "Buildings")])
    win = {"window_lit": (2.6, 2.0, 1.1), "window_dark": (0.05, 0.06, 0.08), "shopfront": (1.7, 1.55, 1.25)}
    sc.add("Windows", root, comps=[{"type": "MeshRenderer", "fields": {"mesh": MODEL, "node": "Windows", "materials": [
        {"name": n, "color": dict(zip("rgba", c + (1,))), "doubleSided": True} for n, c in win.items()]}}])
    lamps = sc.add("StreetLamps", root)
    for i, z in enumerate(range(-60, 230, 24)):
        for s in (-1, 1):
            zz = z + (12 if s > 0 else 0)
            if any(abs(zz - c) < ROAD_HALF + 3 for c in CROSSINGS):
                continue
            yaw = 90 if s < 0 else 270
            sc.add("Lamp_%d_%s" % (i, "l" if s < 0 else "r"), lamps, (s * (ROAD_HALF + 0.5), height(zz) + 0.15, zz), (0, yaw, 0),
                   comps=[mesh(PROPS, "LampPost"), mesh(PROPS, "LampGlow", (5.0, 4.2, 3.0))])
    # A few lamps light the road where the camera looks (the view takes eight lights at most).
    for i, (x, z) in enumerate([(-5.0, 4), (5.0, 16), (-5.0, 28), (5.0, 40), (-5.0, 52), (5.0, 64)]):
        sc.add("LampLight_%d" % i, lamps, (x, 5.9, z), comps=[light(1, (1.0, 0.82, 0.6), 2.0, 17)])
    sc.add("Moon", root, (0, 30, 0), (38, 140, 0), comps=[light(0, (0.55, 0.62, 0.85), 0.55)])
    crossings = sc.add("Intersections", root)
    # The drive's timeline sets the first for the hero's car; the second cycles by itself.
    intersection(sc, crossings, "Intersection_A", CROSSINGS[0], True, False, 5.5, 1.5)
    intersection(sc, crossings, "Intersection_B", CROSSINGS[1], True, True, 10, 2)
    clocks = sc.add("Clocks", root)
    clock_post(sc, clocks, "ClockPost_A", (-ROAD_HALF - 2.2, 0.15, CROSSINGS[0] + ROAD_HALF + 3.5), 90)
    clock_post(sc, clocks, "ClockPost_B", (ROAD_HALF + 2.2, 0.15, CROSSINGS[1] - ROAD_HALF - 3.5), 90)
    # The pool the timeline's traffic cars come from.
    sc.add("Traffic", root, tag="AutoTraffic", comps=[{"type": "ObjectPool", "fields": {}}])
    write(os.path.join(content, ENV), json_text(sc.doc()))


# The drive: the hero's car comes up the main street, stops at the red light of the first
# intersection, pulls away on green, climbs the hill and turns right at the second.
# The traffic car crosses the first intersection eastwards in the cross street's right lane
# while the hero waits at red.
CROSS_PATH = [(-70, 0, CROSSINGS[0] - 3), (0, 0, CROSSINGS[0] - 3), (70, 0, CROSSINGS[0] - 3)]
PATH = [(3, 0, -45), (3, 0, 20), (3, 0, 90), (3, 0, 116), (3.6, 0, 122.5), (7.5, 0, 126.4), (14, 0, 127), (90, 0, 127)]
WHEELBASE, MAX_STEER = 2.9, 35.0
SECONDS = 17.0


def bezier_through(points):
    """The same smooth open path the engine builds through anchors (handles a third of the way to
    the neighbours along the neighbours' chord)."""
    n = len(points)
    at = lambda i: points[max(0, min(n - 1, i))]
    sub = lambda a, b: tuple(a[k] - b[k] for k in range(3))
    add = lambda a, b: tuple(a[k] + b[k] for k in range(3))
    mul = lambda a, s: tuple(a[k] * s for k in range(3))
    unit = lambda a: mul(a, 1 / (math.sqrt(sum(c * c for c in a)) or 1))
    segs = []
    for i in range(n - 1):
        a, b = at(i), at(i + 1)
        span = math.dist(a, b) / 3
        segs.append((a, add(a, mul(unit(sub(at(i + 1), at(i - 1))), span)), sub(b, mul(unit(sub(at(i + 2), at(i))), span)), b))
    return segs


def sample_path():
    """Points along the path with their distance and heading, finely enough for curvature."""
    out, dist = [], 0.0
    prev = None
    for p0, p1, p2, p3 in bezier_through(PATH):
        for i in range(200):
            u = i / 200
            v = 1 - u
            p = tuple(p0[k] * v ** 3 + p1[k] * 3 * v * v * u + p2[k] * 3 * v * u * u + p3[k] * u ** 3 for k in range(3))
            if prev is not None:
                dist += math.dist(prev, p)
            out.append((dist, p))
            prev = p
    return out


def steer_at(samples, d):
    """The steer (-1..1) that makes the front wheels follow the path's curvature at distance d."""
    def heading(x):
        i = min(range(len(samples)), key=lambda k: abs(samples[k][0] - x))
        j = min(i + 1, len(samples) - 1)
        i = j - 1
        (_, a), (_, b) = samples[i], samples[j]
        return math.atan2(b[0] - a[0], b[2] - a[2])
    h0, h1 = heading(d - 1), heading(d + 1)
    curvature = (h1 - h0) / 2
    return max(-1.0, min(1.0, math.degrees(math.atan(WHEELBASE * curvature)) / MAX_STEER))


def motion():
    """Distance, speed and events against time, at 10 keys a second."""
    stop = 40 - ROAD_HALF - 4.0 - 2.3 + 45  # the bumper at the stop line: distance from the start
    keys, t, d, v = [], 0.0, 0.0, 16.0
    dt = 0.1
    brake_from = stop - v * v / (2 * 5.0)
    while t <= SECONDS + 1e-6:
        keys.append((round(t, 2), d, v))
        if t < 7.2:
            if d >= brake_from:
                v = max(0.0, v - 5.0 * dt) if d < stop else 0.0
        else:
            target = 8.0 if 150 < d < 175 else 19.0
            v = min(target, v + 3.6 * dt) if v < target else max(target, v - 6.0 * dt)
        d += v * dt
        t += dt
    return keys


def curve(keys):
    return {"keys": [{"t": t, "v": round(v, 4)} for t, v in keys]}


def anim(prop, keys, path=""):
    return {"path": path, "property": prop, "curve": curve(keys)}


def drive_timeline():
    samples = sample_path()
    keys = motion()
    braking = [(t, 1.0 if t < 7.2 and v < 15.9 else 0.0) for t, _, v in keys]
    prev_v = [keys[0][2]] + [k[2] for k in keys[:-1]]
    accel = [(t, (v - pv) / 0.1) for (t, _, v), pv in zip(keys, prev_v)]
    curves = [
        anim("PathMover._distance", [(t, d) for t, d, _ in keys]),
        anim("CarDummyController._steer", [(t, steer_at(samples, d + 1.4)) for t, d, _ in keys]),
        anim("CarDummyController._dashboardData.speed", [(t, v * 3.6) for t, _, v in keys]),
        anim("CarDummyController._light_brakes", braking),
        # Dive under braking, squat when pulling away.
        anim("CarDummyController._bodyOffsets.front", [(t, max(-0.06, min(0.04, a * 0.012))) for t, a in accel]),
        anim("CarDummyController._bodyOffsets.rear", [(t, max(-0.05, min(0.03, -a * 0.01))) for t, a in accel]),
        anim("CarDummyController._aditionalSpin", [(0, 0), (7.2, 0), (7.3, 25), (8.2, 0)]),
    ]
    # The rig keeps its ground contact, body, lights and headlamps on for the whole drive.
    for flag in ("_roadStickerEnabled", "_bodyControlEnabled", "_lightControllerEnabled", "_light_head"):
        curves.append(anim("CarDummyController." + flag, [(0, 1)]))
    curves.append(anim("CarDummyController._damping", [(0, 0.04)]))
    # The main street's lights for the hero's car: red, red with yellow, green as it pulls away.
    lights = [{"displayName": name, "start": a, "duration": b - a, "data": {"_red": r, "_yellow": y, "_green": g}}
              for name, a, b, r, y, g in (("red", 0.0, 5.5, True, False, False), ("red-yellow", 5.5, 7.0, True, True, False),
                                          ("green", 7.0, 8.0, False, False, True))]
    sections = [{"displayName": "drive", "start": 0, "duration": SECONDS, "data": {"isLoop": False, "continuePlay": False}},
                {"displayName": "idle", "start": SECONDS, "duration": 2.0, "data": {"isLoop": True, "continuePlay": False}}]
    return {"name": TIMELINE, "tracks": [
        {"type": "LoopTrack", "name": "Sections", "clips": sections},
        {"type": "Animation", "name": "Drive", "binding": "CarRig",
         "clips": [{"displayName": "drive", "start": 0, "duration": SECONDS + 2.0, "data": {"curves": curves}}]},
        {"type": "TrafficLightsTrack", "name": "Lights", "binding": "CarRig", "clips": lights},
        {"type": "ClockTrack", "name": "Clocks", "clips": [
            {"displayName": "late", "start": 0, "duration": 1.0, "data": {"_time": {"hour": 23, "minute": 47, "second": 10}, "_coef": 1}}]},
        {"type": "PathTrack", "name": "Traffic", "clips": [
            {"displayName": "crossing", "start": 0.5, "duration": 5.5,
             "data": {"carTemplate": TRAFFIC_CAR, "pathReference": "CrossPath"}}]}]}


def story_scene(content, car_prefab):
    sc = Scene()
    root = sc.add("SceneAnimationRoot", tag="SceneAnimationRoot",
                  comps=[{"type": "EnvironmentSceneLoader", "fields": {"_environmentScene": {"_path": ENV}}},
                         {"type": "SceneBackdrop", "fields": {"_sprite": ""}}])
    # The camera stands in the middle of the street before the first intersection: the car passes
    # it, brakes to the stop line under the signal and pulls away up the hill.
    eye = (-1.8, 2.0, 14.0)
    sc.add("Camera", root, eye, euler_looking(eye, (4.0, 1.0, 38.0)),
           comps=[{"type": "Camera", "fields": {"fieldOfView": 56, "farClipPlane": 400,
                                                "backgroundColor": {"r": 0.04, "g": 0.055, "b": 0.11, "a": 1}}}])
    sc.add("TimelineController", tag="TimelineController", comps=[{"type": "TimelinesController", "fields": {}}])
    tl = sc.objects[-1]
    director = sc.add(TIMELINE, tl, comps=[
        {"type": "PlayableDirector", "fields": {"playOnAwake": False, "timeline": drive_timeline()}},
        {"type": "LoopController", "fields": {"sections": [{"name": "drive"}, {"name": "idle"}]}}])
    # The rig the timeline drives sits under its director (tracks bind to the director's children).
    sc.add("CrossPath", director, comps=[{"type": "PathCreator", "fields": {"anchors": [list(p) for p in CROSS_PATH]}}])
    path = sc.add("DrivePath", director, comps=[{"type": "PathCreator", "fields": {"anchors": [list(p) for p in PATH]}}])
    rig = sc.add("CarRig", director, comps=[{"type": "CarDummyController", "fields": {}},
                                            {"type": "PathMover", "fields": {"_pathCreator": ref(path, "PathCreator")}}])
    inline_car(sc, rig, car_prefab)
    sc.add("SoundProvider", tag="SoundProvider", comps=[{"type": "SceneAudioClipProvider", "fields": {
        "_clips": ["Audio/Story/city_night", "Audio/Story/engine_rev", "Audio/Story/night_drive"]}}])
    write(os.path.join(content, SCENE), json_text(sc.doc()))


def inline_car(sc, parent, prefab_rel):
    """The car's model template copied into the scene under the rig, its wheels mounted (left
    as the template is, right turned outwards)."""
    with open(os.path.join(CONTENT[0], prefab_rel), encoding="utf-8") as f:
        objs = json.load(f)["objects"]
    base = max(o["id"] for o in sc.objects)
    first = len(sc.objects)
    remap = {o["id"]: o["id"] + base for o in objs}

    def fix(v):
        if isinstance(v, dict):
            if set(v) <= {"ref", "component"} and "ref" in v:
                return dict(v, ref=remap[v["ref"]])
            return {k: fix(x) for k, x in v.items()}
        if isinstance(v, list):
            return [fix(x) for x in v]
        return v

    for o in objs:
        c = fix(o)
        c["id"] = remap[o["id"]]
        c["children"] = [remap[i] for i in o["children"]]
        c["components"] = [x for x in c["components"] if x["type"] not in ("CameraPointsGarage",)]
        sc.objects.append(c)
    parent["children"].append(remap[objs[0]["id"]])
    wheel = "Assets/Models/Wheels/wheels_star.gltf"
    for o in list(sc.objects[first:]):
        if o["name"].startswith("wheel_"):
            right = o["transform"]["position"][0] > 0
            sc.add("wheels_star", o, rot=(0, 180 if right else 0, 0), comps=[mesh(wheel, "wheels_star")])


def traffic_car(content, hero_prefab):
    """A template of another car than the hero's, wheels mounted, that only rolls its wheels."""
    folder = os.path.dirname(hero_prefab)
    others = sorted(f for f in os.listdir(os.path.join(content, folder)) if f.endswith(".prefab") and f != os.path.basename(hero_prefab))
    sc = Scene()
    root = sc.add("TrafficCar")
    inline_car(sc, root, os.path.join(folder, others[0]) if others else hero_prefab)
    for o in sc.objects:
        o["components"] = [c for c in o["components"] if c["type"] in ("MeshRenderer", "Wheels", "WheelDriver", "WheelSpinner")]
    write(os.path.join(content, TRAFFIC_CAR), json_text(sc.doc()))


CONTENT = [""]


def street(content, car_prefab):
    """Writes the street's models and scenes; `car_prefab` is the hero car's model template."""
    CONTENT[0] = content
    traffic_car(content, car_prefab)
    environment(content)
    story_scene(content, car_prefab)
    return {ENV_KEY: ENV, SCENE_KEY: SCENE}
