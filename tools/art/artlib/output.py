"""Writes generated files under the output folder, creating folders as needed."""
import json
import os


class Output:
    def __init__(self, root):
        self.root = root

    def path(self, relative):
        full = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def write_bytes(self, relative, data):
        with open(self.path(relative), "wb") as f:
            f.write(data)

    def write_json(self, relative, value):
        text = json.dumps(value, indent=1, ensure_ascii=False) + "\n"
        self.write_bytes(relative, text.encode("utf-8"))

    def write_png(self, resource, canvas):
        self.write_bytes(resource + ".png", canvas.to_png())


def seed_of(*parts):
    """A stable seed from names (Python's hash() changes between runs)."""
    import zlib
    return zlib.crc32("/".join(str(p) for p in parts).encode("utf-8"))
