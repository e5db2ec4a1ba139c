#!/usr/bin/env python3
"""Draws the in-play HUD's sprites into this folder: ring.png (a stage still open), crown.png (the
level's last stage) and finger.png (the hand of the cut hint), 128 x 128, white on transparent,
tinted by the images that use them.

    python3 assets/ui/sprites/make_hud_icons.py [OUT_DIR]
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no cache folder among the sprites
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_setting_icons import png, png_rgba, render, segment  # noqa: E402

OUTLINE = 0.035  # of the icon's width
OUTLINE_RGB = (40, 44, 64)


def outlined(shape):
    """The shape, and its outline: points within OUTLINE of it (eight directions) but outside."""
    steps = [(math.cos(a * math.pi / 4) * OUTLINE, math.sin(a * math.pi / 4) * OUTLINE) for a in range(8)]
    return lambda x, y: shape(x, y) or any(shape(x + dx, y + dy) for dx, dy in steps)


def png_two_tone(path, fill, whole):
    """White where `fill` covers, the outline colour over the rest of `whole`."""
    def pixel(f, w):
        if w == 0:
            return (255, 255, 255, 0)
        share = f / w
        return tuple(round(255 * share + c * (1 - share)) for c in OUTLINE_RGB) + (w,)
    png_rgba(path, [[pixel(f, w) for f, w in zip(fr, wr)] for fr, wr in zip(fill, whole)])


def ring(x, y):
    return abs(math.hypot(x, y) - 0.38) <= 0.07


def inside_polygon(x, y, points):
    inside = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


CROWN = [(-0.38, -0.28), (0.38, -0.28), (0.38, 0.2), (0.19, 0.0), (0.0, 0.3), (-0.19, 0.0), (-0.38, 0.2)]


def crown(x, y):
    tips = any(math.hypot(x - tx, y - ty) <= 0.06 for tx, ty in ((-0.38, 0.24), (0.0, 0.34), (0.38, 0.24)))
    return tips or inside_polygon(x, y, CROWN)


def finger(x, y):
    # The pointing finger, its tip at the top centre, over a fist with three curled fingers.
    if segment(x, y, -0.02, -0.05, -0.02, 0.38, 0.075):
        return True
    for kx in (0.09, 0.2, 0.3):
        if segment(x, y, kx, -0.12, kx, 0.02, 0.058):
            return True
    if segment(x, y, -0.13, -0.16, -0.2, -0.02, 0.06):  # the thumb
        return True
    return inside_polygon(x, y, [(-0.16, -0.12), (0.35, -0.12), (0.3, -0.3), (0.2, -0.45), (-0.08, -0.45),
                                 (-0.16, -0.3)])


ICONS = {"ring": ring, "crown": crown}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    for name, shape in ICONS.items():
        png(os.path.join(out_dir, name + ".png"), render(shape))
    png_two_tone(os.path.join(out_dir, "finger.png"), render(finger), render(outlined(finger)))


if __name__ == "__main__":
    main()
