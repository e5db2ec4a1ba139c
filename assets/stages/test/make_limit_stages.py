#!/usr/bin/env python3
"""Writes two stages that reach the game's stage limits (StageLimits: 200 bodies, 200 joints,
20 nodes per rope, 50 units from the origin) without passing them:

    python3 assets/stages/test/make_limit_stages.py [OUT_FOLDER]

limits_ropes.json: nine ropes of 20 nodes whose balls start out to the side and swing through the
pins; limits_pins.json: 180 pins stacked ten high, which fall into one heap, and a ball that swings
into it. The tests load them to show the limits accept them; pincut-bench times them.
OUT_FOLDER (default: beside this script) is where they go, so a test can compare.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from make_stages import FLOOR_TOP, HOOK_Y, Stage  # noqa: E402


ROPE_NODES = 20
ROPES = 9


def ropes():
    s = Stage()
    s.floor(w=60)
    # Each ball starts level with the rope's middle, out to the side, ROPE_NODES - 0.5 units from its
    # hook: the most nodes a rope may have.
    length = ROPE_NODES - 0.5
    dx = round(length * 0.7, 3)
    dy = round((length * length - dx * dx) ** 0.5, 3)
    for r in range(ROPES):
        hook_x = -24.0 + 3.0 * r
        body = s.ball(hook_x + dx, HOOK_Y - dy)
        s.rope(body, hook_x)
    s.pin_row(0, FLOOR_TOP, ["pin"] * (200 - ROPES * (ROPE_NODES + 1)), gap=1.5)
    return s


def pins():
    s = Stage()
    s.floor(w=40)
    for layer in range(10):
        for column in range(18):
            s.pin(round(-4.05 + 0.45 * column, 3), round(FLOOR_TOP + 1.25 * layer, 3))
    s.hang(-14.0, 0.0, hook_x=-6.0)
    return s


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(out, exist_ok=True)
    for name, fn in (("limits_ropes", ropes), ("limits_pins", pins)):
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(fn().template(), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
