"""glTF 2.0 writing with the buffer embedded as a data: URI."""
import base64
import json
import struct


class Node:
    def __init__(self, name, mesh=None, material=None, translation=None, children=None, rotation=None,
                 scale=None):
        self.name = name
        self.rotation = rotation  # quaternion (x, y, z, w)
        self.scale = scale
        self.mesh = mesh
        self.material = material
        self.translation = translation
        self.children = children or []


def _pad(data, align=4):
    return data + b"\x00" * ((-len(data)) % align)


def encode(root, materials, see_through=False):
    """root: Node tree; materials: ordered {name: (r, g, b, a) 0..1 floats}. Returns the JSON text.
    A mesh with a `colors` list (RGBA 0..255 per vertex) gets COLOR_0; with see_through, materials
    whose alpha is below 1 are marked for blending."""
    buffer = bytearray()
    views, accessors, meshes, nodes = [], [], [], []
    material_names = list(materials)

    def add_view(data, target):
        offset = len(buffer)
        buffer.extend(_pad(data))
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(data), "target": target})
        return len(views) - 1

    def add_accessor(view, component, count, kind, lo=None, hi=None):
        acc = {"bufferView": view, "componentType": component, "count": count, "type": kind}
        if lo is not None:
            acc["min"], acc["max"] = lo, hi
        accessors.append(acc)
        return len(accessors) - 1

    def add_mesh(name, mesh, material):
        pos = b"".join(struct.pack("<3f", *p) for p in mesh.positions)
        nor = b"".join(struct.pack("<3f", *n) for n in mesh.normals)
        uv = b"".join(struct.pack("<2f", *u) for u in mesh.uvs)
        big = len(mesh.positions) > 65535
        idx = b"".join(struct.pack("<I" if big else "<H", i) for i in mesh.indices)
        lo = [min(p[k] for p in mesh.positions) for k in range(3)]
        hi = [max(p[k] for p in mesh.positions) for k in range(3)]
        a_pos = add_accessor(add_view(pos, 34962), 5126, len(mesh.positions), "VEC3", lo, hi)
        a_nor = add_accessor(add_view(nor, 34962), 5126, len(mesh.normals), "VEC3")
        a_uv = add_accessor(add_view(uv, 34962), 5126, len(mesh.uvs), "VEC2")
        a_idx = add_accessor(add_view(idx, 34963), 5125 if big else 5123, len(mesh.indices), "SCALAR")
        attributes = {"POSITION": a_pos, "NORMAL": a_nor, "TEXCOORD_0": a_uv}
        colors = getattr(mesh, "colors", None)
        if colors:
            col = b"".join(struct.pack("<4B", *c) for c in colors)
            attributes["COLOR_0"] = add_accessor(add_view(col, 34962), 5121, len(colors), "VEC4")
            accessors[-1]["normalized"] = True
        meshes.append({"name": name, "primitives": [{
            "attributes": attributes,
            "indices": a_idx, "material": material_names.index(material)}]})
        return len(meshes) - 1

    def add_node(node):
        entry = {"name": node.name}
        nodes.append(entry)
        index = len(nodes) - 1
        if node.translation:
            entry["translation"] = [float(c) for c in node.translation]
        if node.rotation:
            entry["rotation"] = [float(c) for c in node.rotation]
        if node.scale:
            entry["scale"] = [float(c) for c in node.scale]
        if node.mesh is not None:
            entry["mesh"] = add_mesh(node.name, node.mesh, node.material)
        if node.children:
            entry["children"] = [add_node(c) for c in node.children]
        return index

    root_index = add_node(root)
    doc = {
        "asset": {"version": "2.0", "generator": "zofzof tools/art"},
        "scene": 0,
        "scenes": [{"name": root.name, "nodes": [root_index]}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": [_material(n, materials[n], see_through) for n in material_names],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(buffer),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(buffer)).decode("ascii")}],
    }
    return json.dumps(doc, separators=(",", ":"))


def _material(name, rgba, see_through):
    out = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": list(rgba), "metallicFactor": 0.0,
                                                  "roughnessFactor": 0.6}}
    if see_through and rgba[3] < 1:
        out["alphaMode"] = "BLEND"
    return out


def decode_buffer(doc):
    uri = doc["buffers"][0]["uri"]
    return base64.b64decode(uri.split(",", 1)[1])


def read_floats(doc, data, accessor_index):
    acc = doc["accessors"][accessor_index]
    view = doc["bufferViews"][acc["bufferView"]]
    width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[acc["type"]]
    fmt = {5126: "f", 5123: "H", 5125: "I", 5121: "B"}[acc["componentType"]]
    size = struct.calcsize("<" + fmt)
    out = []
    base = view["byteOffset"] + acc.get("byteOffset", 0)
    for i in range(acc["count"]):
        vals = struct.unpack_from("<%d%s" % (width, fmt), data, base + i * width * size)
        out.append(vals if width > 1 else vals[0])
    return out
