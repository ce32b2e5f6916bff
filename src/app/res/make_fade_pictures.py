#!/usr/bin/env python3
"""Draws the two pictures of the image conversion window as 24-bit .bmp files, 400x540.

Run from this folder: python3 make_fade_pictures.py, then store them compressed with the
program's own console tool:
  zelt image save FadeFirst.bmp FadeFirst.jpg --quality 88
  zelt image save FadeLast.bmp FadeLast.jpg --quality 88
Only the .jpg files are committed. Pure Python, no packages.

  FadeFirst  a day: a blue sky over green hills with a yellow sun
  FadeLast   a night: a dark sky with a pale moon and stars over dark hills
"""
import math
import struct

W, H = 400, 540


def write_bmp(name, pixel):
    row_size = (W * 3 + 3) & ~3
    rows = []
    for y in range(H - 1, -1, -1):
        row = bytearray()
        for x in range(W):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + data)


def hill(x):
    return 360 + 40 * math.sin(x / 57.0) + 25 * math.sin(x / 23.0 + 1.0)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def day(x, y):
    if y > hill(x):
        return mix((60, 170, 60), (20, 90, 30), (y - 300) / 240.0)
    if (x - 290) ** 2 + (y - 120) ** 2 < 45 ** 2:
        return (255, 220, 40)
    return mix((120, 190, 255), (220, 240, 255), y / 400.0)


def night(x, y):
    if y > hill(x):
        return mix((20, 40, 30), (5, 15, 10), (y - 300) / 240.0)
    if (x - 110) ** 2 + (y - 100) ** 2 < 38 ** 2:
        return (235, 235, 210)
    if ((x * 73856093) ^ (y * 19349663)) % 1201 == 0:
        return (255, 255, 255)
    return mix((5, 10, 40), (30, 40, 90), y / 400.0)


write_bmp("FadeFirst.bmp", day)
write_bmp("FadeLast.bmp", night)
