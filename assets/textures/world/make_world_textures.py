#!/usr/bin/env python3
"""Draws the stage's small textures into this folder:

  rope_strands.png  32 x 16 grey strands of a twisted rope (u along the rope, v across it),
                    tinted by the rope material and tiled along the rope's length.
  spark.png         64 x 64 round particle: a white core, a darker rim so bursts read on light
                    backdrops, a soft transparent edge. Tinted by the effect's colours.
  ring.png          64 x 64 thin bright ring with soft edges, for the knock's flash.

    python3 assets/textures/world/make_world_textures.py [OUT_DIR]
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing cached beside the assets
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pngfile import write_png  # noqa: E402


def smoothstep(a, b, x):
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def rope_strands():
    # Two strands per tile lean across the rope; each is brightest along its middle with a dark
    # groove where it meets the next. The pattern wraps in u so the tiles join without a seam.
    width, height = 32, 16
    rows = []
    for py in range(height):
        v = 1.0 - (py + 0.5) / height
        row = []
        for px in range(width):
            u = (px + 0.5) / width
            phase = (2.0 * u + v) % 1.0
            ridge = math.sin(math.pi * phase)
            grey = 0.6 + 0.4 * ridge ** 0.6
            row.append((grey, grey, grey, 1.0))
        rows.append(row)
    return width, height, rows


def radial(size, shade):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            x = (px + 0.5) / size * 2 - 1
            y = (py + 0.5) / size * 2 - 1
            row.append(shade(math.hypot(x, y)))
        rows.append(row)
    return size, size, rows


def spark(r):
    alpha = 1.0 - smoothstep(0.82, 1.0, r)
    grey = 1.0 - 0.55 * smoothstep(0.45, 0.8, r)
    return (grey, grey, grey, alpha)


def ring(r):
    alpha = smoothstep(0.62, 0.8, r) * (1.0 - smoothstep(0.86, 1.0, r))
    return (1.0, 1.0, 1.0, alpha)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "rope_strands.png"), *rope_strands())
    write_png(os.path.join(out, "spark.png"), *radial(64, spark))
    write_png(os.path.join(out, "ring.png"), *radial(64, ring))


if __name__ == "__main__":
    main()
