#!/usr/bin/env python3
"""Writes the gimmick test stages: one stage per family of gimmicks, each played by a pointer script
of the same name under tests/scripts/gimmick/.

    python3 assets/stages/test/make_gimmick_stages.py           # writes them
    python3 assets/stages/test/make_gimmick_stages.py --check   # are the committed ones up to date?

They use the shipped stage parts (blocks, pins, balls, ropes) of make_stages.py and the gimmick
templates under assets/templates/gimmick/. Positions are relative to the stage, as in make_stages.py.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from make_stages import FLOOR_TOP, Stage, write  # noqa: E402

G = "templates/gimmick/"


class GimmickStage(Stage):
    def __init__(self):
        super().__init__()
        self.gimmicks = []

    def gimmick(self, name, template, x, y, rot=0.0, scale=None):
        node = {"template": G + template + ".json", "name": name, "position": [x, y, 0],
                "rotation": [0, 0, rot]}
        if scale:
            node["scale"] = scale
        self.gimmicks.append(node)
        return node

    def template(self):
        t = super().template()
        t["children"][3:3] = [{"name": "Gimmicks", "children": self.gimmicks}]
        return t


def fields(node, component, **values):
    """Overrides serialised fields of one component of a gimmick's root."""
    node.setdefault("components", []).append({"type": component, "fields": values})
    return node


def blocks():
    """A wooden crate bridges a gap: the ball breaks it and falls on pins standing on a bounce block."""
    s = GimmickStage()
    s.block(-6.1, 1.5, 3.6)
    s.block(0.1, 1.5, 3.6)
    s.gimmick("Crate", "wooden_box", -3, 3.0, scale=[3, 2, 2])
    s.gimmick("Bouncer", "bounce_block", -3, FLOOR_TOP - 0.5, scale=[5, 1, 2])
    s.block(3.5, FLOOR_TOP - 0.5, 7)
    s.hang(-3, 8)
    s.pin_row(-3, FLOOR_TOP, ["pin", "pin", "pin"])
    return s


def explosion():
    """The ball sets off a box of explosives standing among the pins; a loose crate is blown away."""
    s = GimmickStage()
    s.floor(w=15)
    top = s.block(0, -5, 8)
    s.gimmick("Explosive", "explosion_box", 0, top + 0.8)
    s.gimmick("Crate", "box", -3.2, top + 0.7)
    s.pin_row(-1.9, top, ["pin"])
    s.pin_row(2.1, top, ["pin", "pin"])
    s.hang(0, 8)
    return s


STAGES = {"gimmick_blocks": blocks, "gimmick_explosion": explosion}


def main():
    if "--check" in sys.argv:
        # The committed stages are what this script makes.
        stale = []
        for name, fn in STAGES.items():
            path = os.path.join(HERE, name + ".json")
            with open(path) as f:
                if json.load(f) != json.loads(json.dumps(fn().template())):
                    stale.append(path)
        for path in stale:
            print("out of date: %s (run this script)" % path)
        sys.exit(1 if stale else 0)
    for name, fn in STAGES.items():
        write("stages/test/%s.json" % name, fn().template())


if __name__ == "__main__":
    main()
