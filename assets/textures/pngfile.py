"""Writes RGBA PNG files for the image scripts under assets/ (no image library needed)."""
import struct
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows, top row first, of (r, g, b, a) floats 0..1."""
    def byte(v):
        return max(0, min(255, round(v * 255)))
    rows = b"".join(b"\x00" + bytes(byte(c) for px in row for c in px) for row in pixels)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))
