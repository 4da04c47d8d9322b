"""The player cars as 3D assemblies: a glTF file per car, wheel, exhaust and flame effect, and the
model templates (scene-format prefabs) that put those meshes together with the customizers: the
body on a lowering mount with its paint slot, wheels in left and right containers, an exhaust
mount with a flame container, and the garage camera's framed views per category and "interior".
Called by gen_data.py, which writes the car info assets around them."""
import math
import os

import gltf
from gen_art import sh, write

CATEGORIES = ["wheels", "exhaust", "colors", "lowering", "performance"]


def rgb(h, a=1.0):
    h = h.lstrip("#")
    return tuple(round(int(h[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)) + (a,)


def color_field(h, a=1.0):
    r, g, b, a = rgb(h, a)
    return {"r": r, "g": g, "b": b, "a": a}


def euler_looking(pos, target):
    """The prefab rotation (degrees, x then y) that looks from `pos` at `target`."""
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 3), round(yaw, 3), 0]


def body_meshes(car, spec):
    """Shell (the paint slot), glass, trim and lamps of a car, in body space: ground at y = 0,
    front towards +z."""
    L, W, H = spec["length"], spec["width"], spec["height"]
    hl, hw = L / 2, W / 2
    low, belt = 0.22, H * 0.58
    style = spec.get("style", "coupe")
    shell = gltf.Mesh("paint_" + car)
    # Side outline of the lower body (z, y), counter-clockwise seen from +x.
    nose = 0.10 if style != "wagon" else 0.16
    shell.extrude_x([(-hl, low + 0.08), (-hl + 0.05, low), (hl - 0.08, low), (hl, low + 0.1),
                     (hl, belt - nose), (hl - 0.35, belt), (-hl + 0.15, belt), (-hl, belt - 0.06)], -hw, hw)
    # Cabin: roof line depends on the body style.
    roof = H
    if style == "wagon":
        cab = [(-hl + 0.25, belt), (hl * 0.45, belt), (hl * 0.05, roof), (-hl + 0.3, roof)]
    elif style == "saloon":
        cab = [(-hl * 0.55, belt), (hl * 0.5, belt), (hl * 0.12, roof), (-hl * 0.35, roof)]
    else:
        cab = [(-hl * 0.62, belt), (hl * 0.42, belt), (hl * 0.02, roof), (-hl * 0.3, roof - 0.02)]
    cw = hw * 0.86
    glass = gltf.Mesh("glass")
    glass.extrude_x(cab, -cw, cw)
    # Roof panel in paint, a little above the glass.
    (zb0, _), (zb1, _), (zt1, _), (zt0, _) = cab
    shell.box((0, roof + 0.012, (zt0 + zt1) / 2), (cw * 2 + 0.02, 0.03, abs(zt1 - zt0) + 0.06))
    trim = gltf.Mesh("trim")
    trim.box((0, low + 0.06, hl + 0.015), (W * 0.96, 0.14, 0.05))   # front bumper
    trim.box((0, low + 0.06, -hl - 0.015), (W * 0.96, 0.14, 0.05))  # rear bumper
    trim.box((0, belt - 0.2, hl + 0.01), (W * 0.45, 0.1, 0.03))     # grille
    for x in (-hw - 0.005, hw + 0.005):                               # side skirts
        trim.box((x, low + 0.03, 0), (0.03, 0.08, L * 0.55))
    # Inside: a dashboard and two front seats, seen through the glass from the interior view.
    for x in (-cw * 0.5, cw * 0.5):
        trim.box((x, belt + 0.05, -0.5), (0.5, 0.12, 0.5))
        trim.box((x, belt + 0.28, -0.8), (0.5, 0.5, 0.1))
    trim.box((0, belt + 0.08, zb1 - 0.25), (cw * 1.9, 0.16, 0.35))
    # The driver's steering wheel (a ring of short bars) and the lit gauges behind it.
    sx, sy, sz, sr = -cw * 0.5, belt + 0.3, zb1 - 0.5, 0.17
    for i in range(24):
        a = 2 * math.pi * i / 24
        trim.box((sx + math.cos(a) * sr, sy + math.sin(a) * sr, sz), (0.03 + abs(math.sin(a)) * 0.02, 0.03 + abs(math.cos(a)) * 0.02, 0.03))
    trim.box((sx, sy, sz + 0.08), (0.05, 0.05, 0.16))
    lamps = gltf.Mesh("lamps")
    for dx in (-0.09, 0.09):
        lamps.box((sx + dx, belt + 0.17, zb1 - 0.43), (0.12, 0.07, 0.01))
    for x in (-hw * 0.7, hw * 0.7):
        lamps.box((x, belt - 0.14, hl + 0.012), (0.32, 0.09, 0.03))
    tail = gltf.Mesh("taillights")
    for x in (-hw * 0.72, hw * 0.72):
        tail.box((x, belt - 0.1, -hl - 0.012), (0.3, 0.07, 0.03))
    return [shell, glass, trim, lamps, tail]


BODY_MATERIALS = {"glass": (0.08, 0.11, 0.15, 1, 0.0, 0.1), "trim": (0.06, 0.06, 0.07, 1, 0.0, 0.6),
                  "lamps": (0.95, 0.95, 0.85, 1, 0.0, 0.2), "taillights": (0.75, 0.06, 0.06, 1, 0.0, 0.3)}


# Lit lamps: brighter than white, so they glow in the 3D view; each group is its own node that the
# light controller shows and hides.
GLOWS = {"HeadGlow": ("head_glow", (4.0, 3.9, 3.3)), "TailGlow": ("tail_glow", (1.6, 0.08, 0.06)),
         "BrakeGlow": ("brake_glow", (5.0, 0.25, 0.15))}


def glow_meshes(spec):
    L, W, H = spec["length"], spec["width"], spec["height"]
    hl, hw, belt = L / 2, W / 2, H * 0.58
    head, tail, brake = gltf.Mesh("head_glow"), gltf.Mesh("tail_glow"), gltf.Mesh("brake_glow")
    for x in (-hw * 0.7, hw * 0.7):
        head.box((x, belt - 0.14, hl + 0.03), (0.30, 0.08, 0.01))
    for x in (-hw * 0.72, hw * 0.72):
        tail.box((x, belt - 0.1, -hl - 0.03), (0.28, 0.06, 0.01))
        brake.box((x, belt - 0.1, -hl - 0.04), (0.28, 0.06, 0.01))
    brake.box((0, H - 0.06, -hl * 0.3 - 0.02), (0.5, 0.03, 0.02))  # the high brake light
    return {"HeadGlow": head, "TailGlow": tail, "BrakeGlow": brake}


def wheel_geometry(wid, radius=0.31, width=0.22):
    """A wheel centred at its origin, axle along x, its face towards -x (the left side)."""
    spokes, rim_color = {"wheels_stock": (5, "#9aa0a6"), "wheels_star": (5, "#d9dde2"),
                         "wheels_mesh": (12, "#c9a24a"), "wheels_deep": (6, "#2a2d33")}[wid]
    hx = width / 2
    tire = gltf.Mesh("tire")
    tire.cylinder_x((0, 0, 0), radius, -hx, hx, 28, caps=True, inner=radius * 0.68)
    rim = gltf.Mesh("rim_" + wid)
    depth = 0.05 if wid == "wheels_deep" else 0.02
    rim.cylinder_x((0, 0, 0), radius * 0.68, -hx + depth, hx - 0.02, 24, caps=True, inner=radius * 0.16)
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        r = radius * 0.42
        s = 0.05 if spokes < 8 else 0.025
        rim.box((-hx + depth - 0.005, math.sin(a) * r, math.cos(a) * r), (0.03, s + abs(math.cos(a)) * radius * 0.45,
                                                                           s + abs(math.sin(a)) * radius * 0.45))
    hub = gltf.Mesh("hub")
    hub.cylinder_x((0, 0, 0), radius * 0.16, -hx + depth - 0.02, hx - 0.02, 12)
    mats = {"tire": (0.05, 0.05, 0.055, 1, 0.0, 0.9), "rim_" + wid: rgb(rim_color) + (0.8, 0.3),
            "hub": (0.3, 0.3, 0.32, 1, 0.8, 0.4)}
    return [tire, rim, hub], mats


EXHAUSTS = {
    # id -> pipe tips (x, y) relative to the mount at the rear bumper's centre
    "exhaust_stock": [(0.45, 0.0)],
    "exhaust_twin": [(0.38, 0.0), (0.52, 0.0)],
    "exhaust_side": [(-0.5, 0.0), (0.5, 0.0)],
}


def write_gltf(content, rel, root, materials):
    write(os.path.join(content, rel), gltf.to_text(root, materials, one_sided=("glass",)).encode("utf-8"))


def prefab(objects):
    return {"objects": objects}


def obj(i, name, pos=(0, 0, 0), rot=(0, 0, 0), comps=(), children=(), active=True):
    return {"id": i, "name": name, "active": active,
            "transform": {"position": [round(c, 4) for c in pos], "rotation": list(rot), "scale": [1, 1, 1]},
            "components": list(comps), "children": list(children)}


def renderer(mesh, node):
    return {"type": "MeshRenderer", "fields": {"mesh": mesh, "node": node}}


def wheel_model(content, wid):
    meshes, mats = wheel_geometry(wid)
    model = "Assets/Models/Wheels/%s.gltf" % wid
    write_gltf(content, model, gltf.Node(wid, meshes=meshes), mats)
    rel = "Assets/Prefabs/Wheels/%s.prefab" % wid
    write(os.path.join(content, rel), json_text(prefab([obj(1, wid, comps=[renderer(model, wid)])])))
    return rel


def flame_model(content):
    """The flame effect: a short cone along +z (it burns backwards once placed at a pipe's tip)."""
    m = gltf.Mesh("flame")
    n = 12
    for i in range(n):
        a, b = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        m.tri((0, 0, 0.28), (math.cos(b) * 0.04, math.sin(b) * 0.04, 0), (math.cos(a) * 0.04, math.sin(a) * 0.04, 0))
    model = "Assets/Models/Effects/exhaust_flame.gltf"
    write_gltf(content, model, gltf.Node("exhaust_flame", meshes=[m]), {"flame": (1.0, 0.55, 0.15, 1, 0.0, 0.5)})
    rel = "Assets/Prefabs/Effects/exhaust_flame.prefab"
    # Off until something revs the engine: the garage shows a parked car.
    write(os.path.join(content, rel), json_text(prefab([obj(1, "exhaust_flame", comps=[renderer(model, "exhaust_flame")],
                                                              active=False)])))
    return rel


def exhaust_model(content, eid):
    if eid not in EXHAUSTS:
        return ""
    pipe = gltf.Mesh("pipe")
    tips = EXHAUSTS[eid]
    for x, y in tips:
        r = 0.045 if eid != "exhaust_twin" else 0.038
        pipe.cylinder_z((x, y, 0), r, -0.35, 0.0)
    model = "Assets/Models/Exhausts/%s.gltf" % eid
    # Flame points face backwards (-z), at each pipe's open end.
    points = [gltf.Node("flame_%d" % i, translation=(x, y, -0.36), yaw=180) for i, (x, y) in enumerate(tips)]
    write_gltf(content, model, gltf.Node(eid, meshes=[pipe], children=points), {"pipe": (0.75, 0.75, 0.78, 1, 0.9, 0.25)})
    objects = [obj(1, eid, comps=[renderer(model, eid)], children=list(range(2, 2 + len(tips))))]
    for i, (x, y) in enumerate(tips):
        objects.append(obj(2 + i, "Flame_%d" % i, (x, y, -0.36), (0, 180, 0)))
    rel = "Assets/Prefabs/Exhausts/%s.prefab" % eid
    write(os.path.join(content, rel), json_text(prefab(objects)))
    return rel


# The stage is a portrait phone (9:16): its pose is authored, and the 4:3 pose the camera blends
# from lies on the same line, so that wider screens come closer (and a 4:3 one 23% closer).
PORTRAIT_K = 540 / 960 - 4 / 3
CLOSER = 0.3  # the wider-screen pose: this share of the way from the 4:3 pose to the target


def view_points(spec):
    """Framed views (portrait position, look-at) per category and "interior"."""
    L, W, H = spec["length"], spec["width"], spec["height"]
    hl = L / 2
    return {
        # The front wheel from ahead of the car's corner, low enough to see under the body's line.
        "wheels": ((-W / 2 - 3.4, 0.8, hl + 2.6), (-W / 2 + 0.1, 0.3, hl - 0.75)),
        "exhaust": ((2.0, 1.05, -hl - 4.4), (0.15, 0.4, -hl)),
        "colors": ((5.4, 2.7, 6.2), (0, 0.55, 0)),
        "lowering": ((8.2, 0.9, 0.8), (0, 0.4, 0)),  # above the orbit's lowest elevation
        "performance": ((1.6, 1.5, hl + 5.6), (0, 0.55, 0.4)),
        # The driver's eyes, over the steering wheel and out through the windscreen.
        "interior": ((-W * 0.12, H * 0.58 + 0.42, -0.7), (-W * 0.2, H * 0.58 + 0.12, hl * 0.42 + 1.2)),
    }


def pose_pair(pos, target):
    """The 4:3 pose and the wider one whose blend by PORTRAIT_K gives `pos`."""
    # pos = a + k * CLOSER * (target - a)  =>  a = (pos - k * CLOSER * target) / (1 - k * CLOSER)
    f = PORTRAIT_K * CLOSER
    a = tuple((pos[i] - f * target[i]) / (1 - f) for i in range(3))
    b = tuple(a[i] + CLOSER * (target[i] - a[i]) for i in range(3))
    return a, b


def json_text(doc):
    import json
    return (json.dumps(doc, indent=1, ensure_ascii=False) + "\n").encode("utf-8")


def motion_parts(ids, refs):
    """What makes an animated car look driven: wheels that roll, steering, a body that pitches,
    ground contact, lights and flames. Body and ground contact start off: a car rig switches them
    on (a garage stand must not move the lowered body back)."""
    one = lambda n: {"ref": ids[n]}
    return [
        {"type": "Wheels", "fields": {}},
        {"type": "WheelDriver", "fields": {}},
        {"type": "CarTurner", "fields": {"maxSteer": 35}},
        {"type": "BodyControl", "enabled": False, "fields": {"_body": one("Body")}},
        {"type": "RoadSticker", "enabled": False, "fields": {"_raycastOffset": 10, "_maxWheelOffset": 0.12}},
        {"type": "EmptyPositions", "fields": {"fl": one("fl"), "fr": one("fr"), "rl": one("rl"), "rr": one("rr"),
                                              "driver": one("driver"), "passenger": one("passenger")}},
        {"type": "LightController", "enabled": False, "fields": {
            "_head": {"_light": refs(["HeadGlow"])}, "_tail": {"_light": refs(["TailGlow"])},
            "_brakes": {"_light": refs(["BrakeGlow"])}}},
        {"type": "FlamesController", "enabled": False, "fields": {"_flames": one("Flames")}},
    ]


def car_model(content, car, spec, flame):
    """The glTF assembly of one car and its model template; returns the template's path."""
    L, W = spec["length"], spec["width"]
    wx, wz = W / 2 - 0.12, L / 2 - 0.78
    wheels = {"fl": (-wx, wz), "fr": (wx, wz), "rl": (-wx, -wz), "rr": (wx, -wz)}
    model = "Assets/Models/Cars/%s.gltf" % car
    mats = dict(BODY_MATERIALS)
    mats["paint_" + car] = rgb(spec["factory"]) + (0.3, 0.35)
    glows = glow_meshes(spec)
    for name, (mat, _) in GLOWS.items():
        mats[mat] = (1.0, 1.0, 1.0, 1, 0.0, 0.2)
    nodes = [gltf.Node("Body", meshes=body_meshes(car, spec), children=[
        gltf.Node("ExhaustMount", translation=(0, 0.3, -L / 2 - 0.02)),
        gltf.Node("Flames", translation=(0, 0.3, -L / 2 - 0.02))] + [gltf.Node(n, meshes=[m]) for n, m in glows.items()])]
    nodes += [gltf.Node("wheel_" + k, translation=(x, 0.31, z)) for k, (x, z) in wheels.items()]
    write_gltf(content, model, gltf.Node(car, children=nodes), mats)

    ids = {"Body": 2, "ExhaustMount": 3, "Flames": 4, "HeadGlow": 5, "TailGlow": 6, "BrakeGlow": 7,
           "fl": 10, "fr": 11, "rl": 12, "rr": 13, "driver": 14, "passenger": 15, "CameraPoints": 30}
    refs = lambda names: [{"ref": ids[n]} for n in names]
    points = view_points(spec)
    point_objs, view_fields, next_id = [], [], 31
    for cat, (pos, target) in points.items():
        pos, closer = pose_pair(pos, target)
        a, b = next_id, next_id + 1
        next_id += 2
        point_objs.append(obj(a, "cam_%s_a" % cat, pos, euler_looking(pos, target)))
        point_objs.append(obj(b, "cam_%s_b" % cat, closer, euler_looking(closer, target)))
        view_fields.append({"hash": sh(cat), "point": {"a": {"ref": a}, "b": {"ref": b}}})
    objects = [obj(1, car, comps=[
        {"type": "WheelCustomizer", "fields": {"wheel_radius": 0.31, "leftWheelContainers": refs(["fl", "rl"]),
                                               "rightWheelContainers": refs(["fr", "rr"])}},
        {"type": "ExhaustCustomizer", "fields": {"body": {"ref": ids["ExhaustMount"]}, "flames": {"ref": ids["Flames"]},
                                                 "flamesModel": flame}},
        {"type": "ColorCustomizer", "fields": {"_paintMeshRenderers": refs(["Body"]), "_paintMaterial": "paint_" + car,
                                               "_secondaryColors": [
                                                   {"hash": sh("trim"), "color": color_field("#1a1a1a"), "smoothness": 0.3},
                                                   {"hash": sh("scenery_teal"), "color": color_field("#2f8f8a"),
                                                    "smoothness": 0.5}]}},
        {"type": "LoweringCustomizer", "fields": {"lowering": {"ref": ids["Body"]}, "_bodyControl": {"ref": 1}}},
        {"type": "CameraPointsGarage", "fields": {"_points": view_fields}},
    ] + motion_parts(ids, refs), children=[2, 10, 11, 12, 13, 14, 15, 30])]
    objects.append(obj(2, "Body", comps=[renderer(model, "Body")], children=[3, 4, 5, 6, 7]))
    for name, (mat, (r, g, b)) in GLOWS.items():
        glow = renderer(model, name)
        glow["fields"]["materials"] = [{"name": mat, "color": {"r": r, "g": g, "b": b, "a": 1}, "doubleSided": True}]
        # Head and brake lights wait for the rig to switch them on; the tail lights burn.
        objects.append(obj(ids[name], name, comps=[glow], active=name == "TailGlow"))
    objects.append(obj(3, "ExhaustMount", (0, 0.3, -L / 2 - 0.02)))
    objects.append(obj(4, "Flames", (0, 0.3, -L / 2 - 0.02)))
    for k, (x, z) in wheels.items():
        spinner = {"type": "WheelSpinner", "fields": {"_wheelRadius": 0.31, "_isDriving": k in ("rl", "rr")}}
        objects.append(obj(ids[k], "wheel_" + k, (x, 0.31, z), comps=[spinner]))
    objects.append(obj(ids["driver"], "seat_driver", (-wx * 0.45, 0.55, -0.35)))
    objects.append(obj(ids["passenger"], "seat_passenger", (wx * 0.45, 0.55, -0.35)))
    objects.append(obj(30, "CameraPoints", children=[o["id"] for o in point_objs]))
    objects += point_objs
    rel = "Assets/Prefabs/Cars/%s.prefab" % car
    write(os.path.join(content, rel), json_text(prefab(objects)))
    return rel
