"""A small glTF 2.0 writer: meshes of triangles with normals, materials with a base colour, and a
node tree. Geometry is given in the game's left-handed axes (x right, y up, z forward); the file is
written right-handed as glTF wants it (x mirrored, so +X is the asset's left), with one embedded
buffer, so the output is one self-contained .gltf file."""
import base64
import json
import math
import struct


class Mesh:
    """Triangles of one material: positions, normals, indices (counter-clockwise seen from outside
    in the game's axes)."""

    def __init__(self, material):
        self.material = material
        self.pos, self.nrm, self.idx = [], [], []

    def vertex(self, p, n):
        self.pos.append(tuple(float(c) for c in p))
        self.nrm.append(tuple(float(c) for c in n))
        return len(self.pos) - 1

    def quad(self, a, b, c, d, n=None):
        if n is None:
            n = normal(a, b, c)
        i = [self.vertex(p, n) for p in (a, b, c, d)]
        self.idx += [i[0], i[1], i[2], i[0], i[2], i[3]]

    def tri(self, a, b, c):
        n = normal(a, b, c)
        i = [self.vertex(p, n) for p in (a, b, c)]
        self.idx += i

    def box(self, center, size):
        cx, cy, cz = center
        hx, hy, hz = (s / 2 for s in size)
        x0, x1, y0, y1, z0, z1 = cx - hx, cx + hx, cy - hy, cy + hy, cz - hz, cz + hz
        self.quad((x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1), (1, 0, 0))
        self.quad((x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0), (-1, 0, 0))
        self.quad((x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (0, 1, 0))
        self.quad((x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (0, -1, 0))
        self.quad((x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1), (0, 0, 1))
        self.quad((x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0), (0, 0, -1))

    def cylinder_x(self, center, radius, x0, x1, segments=24, caps=True, inner=0.0):
        """A cylinder along x from x0 to x1 (relative to center), smooth sides; an inner radius
        makes the caps rings."""
        cx, cy, cz = center
        ring = [(math.cos(2 * math.pi * i / segments), math.sin(2 * math.pi * i / segments)) for i in range(segments)]
        for i in range(segments):
            (ca, sa), (cb, sb) = ring[i], ring[(i + 1) % segments]
            a0 = (cx + x0, cy + sa * radius, cz + ca * radius)
            a1 = (cx + x1, cy + sa * radius, cz + ca * radius)
            b0 = (cx + x0, cy + sb * radius, cz + cb * radius)
            b1 = (cx + x1, cy + sb * radius, cz + cb * radius)
            i0 = self.vertex(a0, (0, sa, ca))
            i1 = self.vertex(a1, (0, sa, ca))
            i2 = self.vertex(b1, (0, sb, cb))
            i3 = self.vertex(b0, (0, sb, cb))
            self.idx += [i0, i1, i2, i0, i2, i3]
            if caps:
                for x, sign in ((x0, -1), (x1, 1)):
                    o = (cx + x, cy + sa * inner, cz + ca * inner)
                    p = (cx + x, cy + sb * inner, cz + cb * inner)
                    q = (cx + x, cy + sb * radius, cz + cb * radius)
                    r = (cx + x, cy + sa * radius, cz + ca * radius)
                    if sign > 0:
                        self.quad(o, r, q, p, (1, 0, 0))
                    else:
                        self.quad(o, p, q, r, (-1, 0, 0))

    def cylinder_z(self, center, radius, z0, z1, segments=16):
        """A pipe along z (exhausts)."""
        cx, cy, cz = center
        ring = [(math.cos(2 * math.pi * i / segments), math.sin(2 * math.pi * i / segments)) for i in range(segments)]
        for i in range(segments):
            (ca, sa), (cb, sb) = ring[i], ring[(i + 1) % segments]
            i0 = self.vertex((cx + ca * radius, cy + sa * radius, cz + z0), (ca, sa, 0))
            i1 = self.vertex((cx + cb * radius, cy + sb * radius, cz + z0), (cb, sb, 0))
            i2 = self.vertex((cx + cb * radius, cy + sb * radius, cz + z1), (cb, sb, 0))
            i3 = self.vertex((cx + ca * radius, cy + sa * radius, cz + z1), (ca, sa, 0))
            self.idx += [i0, i1, i2, i0, i2, i3]

    def extrude_x(self, outline, x0, x1):
        """A side outline [(z, y), ...] (convex, counter-clockwise seen from +x) extruded from x0 to x1."""
        n = len(outline)
        for i in range(n):
            (za, ya), (zb, yb) = outline[i], outline[(i + 1) % n]
            self.quad((x0, ya, za), (x0, yb, zb), (x1, yb, zb), (x1, ya, za))
        for x, sign in ((x1, 1), (x0, -1)):
            pts = [(x, y, z) for z, y in outline]
            c = tuple(sum(p[k] for p in pts) / n for k in range(3))
            for i in range(n):
                a, b = pts[i], pts[(i + 1) % n]
                if sign > 0:
                    self.tri(c, b, a)
                else:
                    self.tri(c, a, b)


def normal(a, b, c):
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    # Left-handed axes: the cross product of counter-clockwise edges points inwards.
    n = (-n[0], -n[1], -n[2])
    m = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / m for x in n)


class Node:
    def __init__(self, name, translation=(0, 0, 0), yaw=0.0, meshes=(), children=()):
        self.name, self.translation, self.yaw = name, translation, yaw
        self.meshes, self.children = list(meshes), list(children)


def to_text(root, materials, one_sided=()):
    """`materials`: name -> (r, g, b, a, metallic, roughness); `root`: a Node tree whose nodes
    hold lists of Mesh (one glTF mesh per node, one primitive per Mesh). Materials are two-sided
    but those in `one_sided` (glass: seen through from inside)."""
    mat_names = list(materials)
    blob = bytearray()
    doc = {"asset": {"version": "2.0", "generator": "kalvo tools/content/gltf.py"},
           "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [], "meshes": [], "accessors": [],
           "bufferViews": [], "materials": []}
    for name in mat_names:
        r, g, b, a, metal, rough = materials[name]
        doc["materials"].append({"name": name, "doubleSided": name not in one_sided, "pbrMetallicRoughness": {
            "baseColorFactor": [r, g, b, a], "metallicFactor": metal, "roughnessFactor": rough}})

    def view(data, target):
        while len(blob) % 4:
            blob.append(0)
        doc["bufferViews"].append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(doc["bufferViews"]) - 1

    def accessor(values, kind):
        if kind == "VEC3":
            flat = [c for v in values for c in v]
            bv = view(struct.pack("<%df" % len(flat), *flat), 34962)
            acc = {"bufferView": bv, "componentType": 5126, "count": len(values), "type": "VEC3",
                   "min": [min(v[i] for v in values) for i in range(3)],
                   "max": [max(v[i] for v in values) for i in range(3)]}
        else:
            bv = view(struct.pack("<%dI" % len(values), *values), 34963)
            acc = {"bufferView": bv, "componentType": 5125, "count": len(values), "type": "SCALAR"}
        doc["accessors"].append(acc)
        return len(doc["accessors"]) - 1

    def mirror(v):
        return (-v[0], v[1], v[2])

    def add(node):
        index = len(doc["nodes"])
        entry = {"name": node.name}
        doc["nodes"].append(entry)
        if any(node.translation):
            entry["translation"] = [round(c, 5) for c in mirror(node.translation)]
        if node.yaw:
            h = math.radians(node.yaw) / 2
            # A turn about y in the game's axes is the opposite turn in the mirrored file.
            entry["rotation"] = [0, round(-math.sin(h), 6), 0, round(math.cos(h), 6)]
        if node.meshes:
            prims = []
            for m in node.meshes:
                tris = [(m.idx[i], m.idx[i + 2], m.idx[i + 1]) for i in range(0, len(m.idx), 3)]
                prims.append({"attributes": {"POSITION": accessor([mirror(p) for p in m.pos], "VEC3"),
                                             "NORMAL": accessor([mirror(n) for n in m.nrm], "VEC3")},
                              "indices": accessor([i for t in tris for i in t], "SCALAR"),
                              "material": mat_names.index(m.material)})
            doc["meshes"].append({"name": node.name, "primitives": prims})
            entry["mesh"] = len(doc["meshes"]) - 1
        kids = [add(c) for c in node.children]
        if kids:
            entry["children"] = kids
        return index

    add(root)
    doc["buffers"] = [{"byteLength": len(blob),
                       "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}]
    return json.dumps(doc, separators=(",", ":")) + "\n"
