"""Reads the sectioned text files that hold pixel maps and their settings.

A file is a list of sections; a section starts with a line "[name]", then optional
"key: value" lines, then the map rows (any line that holds no ':' and is not blank).
Lines starting with ';' are comments."""


import re

_PROPERTY = re.compile(r"^([a-z_]+): ?(.*)$")


class Section:
    def __init__(self, name):
        self.name = name
        self.props = {}
        self.rows = []

    def get(self, key, default=None):
        return self.props.get(key, default)


def parse(text):
    sections = []
    current = None
    for raw in text.splitlines():
        line = raw.rstrip()
        if not line.strip() or line.lstrip().startswith(";"):
            continue
        if line.startswith("[") and line.endswith("]"):
            current = Section(line[1:-1].strip())
            sections.append(current)
            continue
        if current is None:
            raise ValueError("text outside a section: %r" % line)
        match = _PROPERTY.match(line)
        if match and not current.rows:
            key, value = match.group(1), match.group(2)
            current.props[key.strip()] = value.strip()
        else:
            current.rows.append(line)
    return sections


def load(path):
    with open(path, encoding="utf-8") as f:
        return parse(f.read())


def by_name(sections):
    return {s.name: s for s in sections}
