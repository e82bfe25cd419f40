"""Sprite sheets: frames packed in a grid (one row per state) plus the JSON sidecar."""
from .canvas import Canvas


def pack_states(states, pixels_per_unit=1, pivot=(0.5, 0.0)):
    """states: ordered list of (state name, [canvas...], fps, loop). All frames share one size.
    Returns (sheet canvas, sidecar dict). Frames are named "<state>_<index>"."""
    fw = states[0][1][0].width
    fh = states[0][1][0].height
    columns = max(len(frames) for _, frames, _, _ in states)
    sheet = Canvas(fw * columns, fh * len(states))
    frames_json = []
    states_json = {}
    for row, (name, frames, fps, loop) in enumerate(states):
        for i, frame in enumerate(frames):
            x, y = i * fw, row * fh
            sheet.blit(frame, x, y)
            frames_json.append({"name": "%s_%d" % (name, i), "rect": [x, y, fw, fh],
                                "pivot": [pivot[0], pivot[1]]})
        states_json[name] = {"frames": len(frames), "fps": fps, "loop": loop}
    return sheet, {"pixelsPerUnit": pixels_per_unit, "frames": frames_json, "states": states_json}


def pack_named(frames, pixels_per_unit=1, columns=8, pivot=(0.5, 0.5)):
    """Frames of differing sizes in rows: [(name, canvas)]. Returns (sheet, sidecar)."""
    rows = []
    for i in range(0, len(frames), columns):
        rows.append(frames[i:i + columns])
    width = max(sum(c.width + 1 for _, c in r) for r in rows)
    height = sum(max(c.height for _, c in r) + 1 for r in rows)
    sheet = Canvas(width, height)
    out = []
    y = 0
    for r in rows:
        x = 0
        for name, c in r:
            sheet.blit(c, x, y)
            out.append({"name": name, "rect": [x, y, c.width, c.height], "pivot": list(pivot)})
            x += c.width + 1
        y += max(c.height for _, c in r) + 1
    return sheet, {"pixelsPerUnit": pixels_per_unit, "frames": out}


def write(output, resource, sheet, sidecar):
    output.write_png(resource, sheet)
    output.write_json(resource + ".sheet.json", sidecar)


# The engine samples the pictures in a folder (and below it) as the folder's "texture_settings.json"
# says; LCD pixel art is sampled nearest so every pixel stays a whole block when drawn larger.
POINT_SAMPLED = {"filterMode": 0}


def write_point_sampled(output, folder):
    output.write_json(folder + "/texture_settings.json", POINT_SAMPLED)
