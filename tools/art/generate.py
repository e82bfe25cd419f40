#!/usr/bin/env python3
"""Regenerates every generated asset: python3 tools/art/generate.py [--out DIR] [--only FAMILY...]"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artlib.output import Output  # noqa: E402

FAMILIES = ["creatures", "eggs", "icons", "font", "sounds", "music", "devices", "items", "avatar",
            "deviceparts", "backgrounds", "ui", "controllers", "backgroundscenes", "devicescenes",
            "avatartemplates", "hudtemplates", "itemrowtemplates", "splash", "title", "modaltemplates",
            "avatarfigure", "introscene", "phonetemplates",
            "phonesettingsapps", "roomtemplate", "phoneavatar", "camerasocialtemplates", "phoneshops",
            "phonecatalogue"]


DATA = os.path.join(HERE, "data")


def _run(task):
    import importlib
    family, part, out_dir = task
    module = importlib.import_module("makers." + family)
    if part is None:
        module.make(Output(out_dir), DATA)
    else:
        module.make(Output(out_dir), DATA, part=part)
    return family


def _tasks(families, out_dir):
    """Families that take long split into parts that run side by side; output is the same."""
    import importlib
    tasks = []
    for family in families:
        module = importlib.import_module("makers." + family)
        if hasattr(module, "parts"):
            tasks += [(family, p, out_dir) for p in module.parts(DATA)]
        else:
            tasks.append((family, None, out_dir))
    # the slowest first, so the pool stays busy to the end
    order = {"music": 0, "backgrounds": 1, "avatar": 1, "devices": 2, "ui": 2, "creatures": 3, "sounds": 3}
    tasks.sort(key=lambda t: order.get(t[0], 9))
    return tasks


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    parser.add_argument("--only", nargs="*", choices=FAMILIES)
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    args = parser.parse_args(argv)
    families = args.only or FAMILIES
    available = list(families)
    out_dir = os.path.abspath(args.out)
    tasks = _tasks(available, out_dir)
    if args.jobs <= 1:
        for t in tasks:
            _run(t)
    else:
        with ProcessPoolExecutor(max_workers=args.jobs) as pool:
            for _ in pool.map(_run, tasks):
                pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
