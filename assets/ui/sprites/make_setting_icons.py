#!/usr/bin/env python3
"""Draws the settings menu's icons into this folder: gear.png, sound_on.png, sound_off.png,
vibration_on.png and vibration_off.png (128 x 128, white on transparent, tinted by the images
that use them).

    python3 assets/ui/sprites/make_setting_icons.py [OUT_DIR]

Each pixel's alpha is the share of 4 x 4 sample points inside the shape, so edges are smooth.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4


def png(path, alpha, color=(255, 255, 255)):
    png_rgba(path, [[(*color, a) for a in row] for row in alpha])


def png_rgba(path, pixels):
    """pixels: rows of (r, g, b, a), SIZE x SIZE."""
    rows = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def render(inside):
    """inside(x, y) with x right and y up, both -0.5..0.5 across the icon."""
    out = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE - 0.5
                    y = 0.5 - (py + (sy + 0.5) / SAMPLES) / SIZE
                    hits += inside(x, y)
            row.append(round(255 * hits / SAMPLES ** 2))
        out.append(row)
    return out


def segment(x, y, ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) <= half_width


def gear(x, y):
    r = math.hypot(x, y)
    if r < 0.15:
        return False
    if r <= 0.33:
        return True
    # Eight teeth, slightly narrower at their tips.
    angle = math.atan2(y, x) % (2 * math.pi / 8) - math.pi / 8
    half = 0.085 - 0.03 * (r - 0.33) / 0.13
    return r <= 0.46 and abs(math.sin(angle) * r) <= half


def speaker(x, y):
    if -0.36 <= x <= -0.2 and abs(y) <= 0.1:
        return True
    # The cone widens from the body to the front.
    return -0.2 <= x <= 0.0 and abs(y) <= 0.1 + (x + 0.2) * 1.2


def waves(x, y):
    r = math.hypot(x - 0.0, y)
    if x <= 0.02 or abs(math.atan2(y, x)) > math.radians(50):
        return False
    return abs(r - 0.17) <= 0.035 or abs(r - 0.31) <= 0.035


def sound_on(x, y):
    return speaker(x, y) or waves(x, y)


def sound_off(x, y):
    cross = segment(x, y, 0.12, -0.12, 0.36, 0.12, 0.04) or segment(x, y, 0.12, 0.12, 0.36, -0.12, 0.04)
    return speaker(x, y) or cross


def phone(x, y):
    outer = abs(x) <= 0.14 and abs(y) <= 0.3
    inner = abs(x) <= 0.08 and abs(y) <= 0.2
    return outer and not inner


def buzz(x, y):
    # Zigzags on either side of the phone.
    for side in (-1, 1):
        for ax, ay, bx, by in ((0.24, 0.16, 0.3, 0.06), (0.3, 0.06, 0.24, -0.04), (0.24, -0.04, 0.3, -0.14),
                               (0.36, 0.1, 0.42, 0.0), (0.42, 0.0, 0.36, -0.1)):
            if segment(x, y, side * ax, ay, side * bx, by, 0.025):
                return True
    return False


def vibration_on(x, y):
    return phone(x, y) or buzz(x, y)


def vibration_off(x, y):
    slash = segment(x, y, -0.36, -0.36, 0.36, 0.36, 0.04)
    gap = segment(x, y, -0.36, -0.36, 0.36, 0.36, 0.085)
    return slash or ((phone(x, y) or buzz(x, y)) and not gap)


ICONS = {"gear": gear, "sound_on": sound_on, "sound_off": sound_off, "vibration_on": vibration_on,
         "vibration_off": vibration_off}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    for name, shape in ICONS.items():
        png(os.path.join(out_dir, name + ".png"), render(shape))


if __name__ == "__main__":
    main()
