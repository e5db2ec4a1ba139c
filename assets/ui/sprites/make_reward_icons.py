#!/usr/bin/env python3
"""Draws the reward icons into this folder, 128 x 128 on transparent: key_on.png (a held chest key,
gold) and key_off.png (a missing one, slate) for the key rows, and gift.png (a lucky box with its
bow, white, tinted by the image that shows it) for the play screen, and glow.png (soft rays fading
outwards, white) for the glow that turns behind prizes.

    python3 assets/ui/sprites/make_reward_icons.py [OUT_DIR]

Drawn the same way as the settings icons (make_setting_icons.py), with its rasteriser.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_setting_icons import png, render, segment  # noqa: E402


def key(x, y):
    # A round bow with a hole at the upper left, the shaft down to the lower right, two teeth.
    bx, by = -0.2, 0.2
    r = math.hypot(x - bx, y - by)
    if 0.075 <= r <= 0.19:
        return True
    if segment(x, y, -0.08, 0.08, 0.36, -0.36, 0.055):
        return True
    # The teeth stand off the shaft at right angles, towards the lower left.
    for t in (0.6, 0.82):
        ax, ay = -0.08 + 0.44 * t, 0.08 - 0.44 * t
        if segment(x, y, ax, ay, ax - 0.1, ay - 0.1, 0.045):
            return True
    return False


def gift(x, y):
    # The box and its lid with a gap between them, a ribbon cut out of both, a bow on top.
    body = abs(x) <= 0.3 and -0.4 <= y <= 0.05
    lid = abs(x) <= 0.36 and 0.09 <= y <= 0.22
    ribbon = abs(x) <= 0.05
    if (body or lid) and not ribbon:
        return True
    if ribbon and (-0.4 <= y <= 0.22):
        return abs(x) <= 0.035
    for side in (-1, 1):
        cx, cy = side * 0.12, 0.32
        if ((x - cx) / 0.13) ** 2 + ((y - cy) / 0.08) ** 2 <= 1.0 and not (
                ((x - cx) / 0.07) ** 2 + ((y - cy) / 0.035) ** 2 <= 1.0):
            return True
    return math.hypot(x, y - 0.28) <= 0.05


def glow(x, y):
    # Six broad rays over a soft halo, fading to nothing at the rim; the value is coverage.
    r = math.hypot(x, y) / 0.5
    if r >= 1.0:
        return 0.0
    ray = max(0.0, math.cos(6 * math.atan2(y, x))) ** 3
    fade = (1.0 - r) ** 1.5
    return min(1.0, (0.75 * ray + 0.35 * (1.0 - r) ** 2) * fade + 0.25 * max(0.0, 1.0 - r / 0.35))


ICONS = {"key_on": (key, (255, 204, 51)), "key_off": (key, (88, 96, 128)), "gift": (gift, (255, 255, 255)),
         "glow": (glow, (255, 255, 255))}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    for name, (shape, color) in ICONS.items():
        png(os.path.join(out_dir, name + ".png"), render(shape), color)


if __name__ == "__main__":
    main()
