"""Builders for layout (.csb) and particle (.plist) files in the pack's JSON formats."""

FPS = 60


def node(name, children=None, type="node", **fields):
    n = {"type": type, "name": name}
    n.update(fields)
    if children:
        n["children"] = children
    return n


def sprite(name, picture, position, children=None, **fields):
    return node(name, children, type="sprite", picture=picture, position=list(position), **fields)


def button(name, picture, position, **fields):
    return node(name, None, type="button", picture=picture, position=list(position), **fields)


def particle(name, file, position, **fields):
    return node(name, None, type="particle", file=file, position=list(position), **fields)


def instance(name, file, position, **fields):
    return node(name, None, type="layout", file=file, position=list(position), **fields)


def key(frame, value, ease=None):
    k = {"frame": frame, "value": value}
    if ease:
        k["ease"] = ease
    return k


def track(node_path, prop, keys):
    return {"node": node_path, "property": prop, "keys": sorted(keys, key=lambda k: k["frame"])}


def layout(root, animations=None, tracks=None):
    """A layout document; a timeline is added when there are animations or tracks."""
    doc = {"format": "dawnmeadow-layout", "version": 1, "root": root}
    if animations or tracks:
        tracks = tracks or []
        animations = animations or []
        last = max([a["end"] for a in animations] + [k["frame"] for t in tracks for k in t["keys"]] + [0])
        doc["timeline"] = {
            "fps": FPS,
            "duration": last,
            "animations": animations,
            "tracks": tracks,
        }
    return doc


def animation(name, start, end):
    return {"name": name, "start": start, "end": end}


def emitter(texture, **fields):
    """A particle emitter; every field of the format must be given by the caller."""
    doc = {"format": "dawnmeadow-particles", "texture": texture}
    doc.update(fields)
    return doc
