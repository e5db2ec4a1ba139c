#!/usr/bin/env python3
"""Draws the gold coin the wallet, payouts and prices show: coin.png, 128 x 128, in its own colours
(images using it keep a white tint).

    python3 assets/ui/sprites/make_coin.py [OUT_DIR]

A darker milled rim, a face lit from the upper left, a sunken ring and a raised star in the middle.
Each pixel averages 4 x 4 samples, so edges are smooth.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing cached beside the assets
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../textures"))
from pngfile import write_png  # noqa: E402

SIZE = 128
SAMPLES = 4

RIM = (0.80, 0.50, 0.08)
FACE_LIGHT = (1.00, 0.88, 0.35)
FACE_DARK = (0.96, 0.66, 0.12)
GROOVE = (0.78, 0.48, 0.06)
STAR = (1.00, 0.94, 0.55)
OUTLINE = (0.55, 0.32, 0.04)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def star_corners(outer, inner):
    """Five-pointed star, one point up, centred at the origin: its ten corners in order."""
    corners = []
    for i in range(10):
        angle = math.pi * i / 5
        r = outer if i % 2 == 0 else inner
        corners.append((r * math.sin(angle), r * math.cos(angle)))
    return corners


STAR_CORNERS = star_corners(0.22, 0.095)


def inside(x, y, polygon):
    hit = False
    for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def sample(x, y):
    """Colour and coverage at x right, y up, both -0.5..0.5 across the image."""
    r = math.hypot(x, y)
    if r > 0.48:
        return None
    if r > 0.455:
        return OUTLINE
    if r > 0.40:
        # The rim: milled notches around it.
        notch = 0.5 + 0.5 * math.cos(math.atan2(y, x) * 36)
        return mix(RIM, OUTLINE, 0.25 * notch)
    light = max(0.0, min(1.0, 0.5 + (y - x) * 1.1))
    face = mix(FACE_DARK, FACE_LIGHT, light)
    if 0.31 < r < 0.34:
        return GROOVE
    if inside(x, y, STAR_CORNERS):
        # Raised: its lower right edge in shade.
        return mix(STAR, FACE_DARK, 0.35 * max(0.0, x - y) * 4)
    # A glint on the upper left of the face.
    glint = math.hypot(x + 0.17, y - 0.2)
    if glint < 0.05:
        return mix(face, (1, 1, 1), 0.8 * (1 - glint / 0.05))
    return face


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE - 0.5
                    y = 0.5 - (py + (sy + 0.5) / SAMPLES) / SIZE
                    c = sample(x, y)
                    if c is None:
                        continue
                    hits += 1
                    for i in range(3):
                        acc[i] += c[i]
            if hits:
                row.append(tuple(a / hits for a in acc) + (hits / SAMPLES ** 2,))
            else:
                row.append((0.0, 0.0, 0.0, 0.0))
        rows.append(row)
    write_png(os.path.join(out, "coin.png"), SIZE, SIZE, rows)


if __name__ == "__main__":
    main()
