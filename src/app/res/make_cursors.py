#!/usr/bin/env python3
"""Draws the program's cursors (.cur, animated .ani) and its sounds (.wav).

Run from this folder: python3 make_cursors.py. The output files are committed; the script
only needs to run again when a picture or a sound changes. Pure Python, no packages.

Cursors are 32x32, 32 bits with alpha: a light body with a vertical shade, a dark outline and a
soft shadow down and to the right, so they look raised ("3D").
"""
import math
import struct
import wave

SIZE = 32
SUB = 4  # supersampling per pixel edge
HI = SIZE * SUB


# --- shapes: functions (x, y) -> bool in cursor pixels (floats) ---

def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y):
                cross = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
                if x < cross:
                    hit = not hit
        return hit
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def thick_line(x0, y0, x1, y1, half):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half * half
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# --- painting ---

def mask_of(shape):
    return [[shape((i + 0.5) / SUB, (j + 0.5) / SUB) for i in range(HI)] for j in range(HI)]


def dilate(mask, r):
    out = [[False] * HI for _ in range(HI)]
    offsets = [(dx, dy) for dx in range(-r, r + 1) for dy in range(-r, r + 1) if dx * dx + dy * dy <= r * r]
    for j in range(HI):
        row = mask[j]
        for i in range(HI):
            if row[i]:
                for dx, dy in offsets:
                    x, y = i + dx, j + dy
                    if 0 <= x < HI and 0 <= y < HI:
                        out[y][x] = True
    return out


def shift(mask, d):
    return [[mask[j - d][i - d] if j >= d and i >= d else False for i in range(HI)] for j in range(HI)]


def paint(layers):
    """layers: list of (shape, top colour, bottom colour). Returns 32x32 RGBA rows."""
    fills = [(mask_of(s), top, bottom) for s, top, bottom in layers]
    body = [[any(f[0][j][i] for f in fills) for i in range(HI)] for j in range(HI)]
    outline = dilate(body, SUB)
    shadow = shift(outline, 2 * SUB)
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied r, g, b, a
            for sj in range(SUB):
                for si in range(SUB):
                    j, i = y * SUB + sj, x * SUB + si
                    colour = None
                    for m, top, bottom in reversed(fills):
                        if m[j][i]:
                            t = j / HI
                            colour = tuple(top[k] + (bottom[k] - top[k]) * t for k in range(3)) + (1.0,)
                            break
                    if colour is None and outline[j][i]:
                        colour = (16, 16, 24, 1.0)
                    if colour is None and shadow[j][i]:
                        colour = (0, 0, 0, 0.35)
                    if colour:
                        a = colour[3]
                        acc = [acc[0] + colour[0] * a, acc[1] + colour[1] * a, acc[2] + colour[2] * a, acc[3] + a]
            n = SUB * SUB
            a = acc[3] / n
            if a <= 0.02:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[k] / acc[3])) for k in range(3)) + (int(round(a * 255)),))
        pixels.append(row)
    return pixels


def cur_bytes(pixels, hot):
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):
        for r, g, b, a in pixels[y]:
            xor += bytes((b, g, r, a))
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if pixels[y][x][3] == 0 else 0)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hot[0], hot[1], len(image), 22)
    return directory + image


def chunk(tag, data):
    return tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def ani_bytes(frames, hot, jiffies):
    anih = struct.pack("<9I", 36, len(frames), len(frames), 0, 0, 0, 0, jiffies, 1)  # 1: frames are .cur data
    fram = b"fram" + b"".join(chunk(b"icon", cur_bytes(f, hot)) for f in frames)
    body = b"ACON" + chunk(b"anih", anih) + chunk(b"LIST", fram)
    return b"RIFF" + struct.pack("<I", len(body)) + body


# --- the pictures ---

WHITE_SHADE = ((255, 255, 255), (190, 200, 215))
GOLD = ((255, 236, 140), (214, 150, 20))
AQUA = ((200, 255, 255), (0, 160, 200))
SKIN = ((255, 235, 210), (226, 170, 120))

ARROW = polygon([(1, 1), (1, 22), (6, 17), (10, 26), (13.5, 24.5), (9.5, 16), (16, 16)])


def hand():
    finger = union(rect(9, 2, 13, 16), circle(11, 2.5, 2))
    fingers = union(rect(13, 10, 16.5, 17), rect(16.5, 11, 20, 18), rect(20, 12, 23.5, 19),
                    circle(14.75, 10.5, 1.75), circle(18.25, 11.5, 1.75), circle(21.75, 12.5, 1.75))
    thumb = polygon([(9, 16), (4, 12.5), (2.5, 14.5), (8, 22)])
    palm = union(rect(8, 15, 23.5, 25), polygon([(8, 25), (23.5, 25), (21, 29), (10, 29)]))
    return union(finger, fingers, thumb, palm)


def magnifier():
    return union(ring(12, 12, 6.5, 9.5), thick_line(18.5, 18.5, 27, 27, 2.4))


def lens():
    return circle(12, 12, 6.6)


def four_way(scale=1.0):
    c, a, s, w = 15.5, 13.5 * scale, 4.5 * scale, 1.6 * scale
    arms = union(rect(c - w, c - a + s, c + w, c + a - s), rect(c - a + s, c - w, c + a - s, c + w))
    heads = union(polygon([(c, c - a), (c - s, c - a + s), (c + s, c - a + s)]),
                  polygon([(c, c + a), (c - s, c + a - s), (c + s, c + a - s)]),
                  polygon([(c - a, c), (c - a + s, c - s), (c - a + s, c + s)]),
                  polygon([(c + a, c), (c + a - s, c - s), (c + a - s, c + s)]))
    return union(arms, heads)


def double_arrow(vertical, spread=0.0):
    c, a, s, w = 15.5, 12.5 + spread, 5.0, 1.6
    shaft = rect(c - w, c - a + s, c + w, c + a - s)
    heads = union(polygon([(c, c - a), (c - s, c - a + s), (c + s, c - a + s)]),
                  polygon([(c, c + a), (c - s, c + a - s), (c + s, c + a - s)]))
    shape = union(shaft, heads)
    return shape if vertical else (lambda x, y: shape(y, x))


def hourglass(sand, turn=0.0):
    """sand: 0 (all on top) .. 1 (all below); turn: rotation in turns."""
    glass = polygon([(8, 5), (24, 5), (17.5, 16), (24, 27), (8, 27), (14.5, 16)])
    frame = union(rect(6, 2, 26, 5), rect(6, 27, 26, 30))
    top_level = 6 + 9 * sand
    bottom_level = 26 - 9 * sand
    sand_top = lambda x, y: glass(x, y) and top_level <= y < 15.5
    sand_bottom = lambda x, y: glass(x, y) and bottom_level <= y
    stream = rect(15.2, 15, 16.8, 26) if 0 < sand < 1 else (lambda x, y: False)
    angle = turn * 2 * math.pi
    cos, sin = math.cos(angle), math.sin(angle)

    def rotated(shape):
        return lambda x, y: shape(16 + (x - 16) * cos + (y - 16) * sin, 16 - (x - 16) * sin + (y - 16) * cos)
    return [(rotated(union(frame, glass)), (150, 110, 70), (90, 55, 25)),
            (rotated(minus(glass, union(sand_top, sand_bottom, stream))), (235, 245, 255), (180, 200, 230)),
            (rotated(union(sand_top, sand_bottom, stream)), (255, 220, 90), (220, 150, 20))]


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)
    print(f"{name}: {len(data)} bytes")


def tone(name, notes, rate=11025, volume=0.5):
    """notes: (frequency, seconds) in turn; each with a short attack and an exponential fade."""
    samples = []
    for freq, seconds in notes:
        count = int(rate * seconds)
        for n in range(count):
            t = n / rate
            envelope = min(1.0, n / (rate * 0.005)) * math.exp(-4.0 * t / seconds)
            value = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
            samples.append(int(max(-1.0, min(1.0, value * envelope * volume / 1.3)) * 32767))
    with wave.open(name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))
    with open(name, "rb") as f:
        print(f"{name}: {len(f.read())} bytes")


def main():
    write("Cur3DArrow.cur", cur_bytes(paint([(ARROW, *WHITE_SHADE)]), (1, 1)))
    write("Cur3DHand.cur", cur_bytes(paint([(hand(), *SKIN)]), (11, 1)))
    write("CurImgView.cur", cur_bytes(paint([(magnifier(), (90, 90, 110), (20, 20, 40)), (lens(), *AQUA)]), (12, 12)))
    write("CurImgMove.cur", cur_bytes(paint([(four_way(), *AQUA)]), (15, 15)))
    # Still pictures of the animated cursors, used when an animation cannot be loaded.
    write("Cur3DWait.cur", cur_bytes(paint(hourglass(0.5)), (16, 16)))
    write("Cur3DMove.cur", cur_bytes(paint([(four_way(), *GOLD)]), (15, 15)))
    write("Cur3DSizeNS.cur", cur_bytes(paint([(double_arrow(True), *GOLD)]), (15, 15)))
    write("Cur3DSizeWE.cur", cur_bytes(paint([(double_arrow(False), *GOLD)]), (15, 15)))
    # The animations: sand runs down, then the glass turns over.
    wait_frames = [paint(hourglass(s / 5)) for s in range(6)] + [paint(hourglass(1.0, 0.25))]
    write("Cur3DWait.ani", ani_bytes(wait_frames, (16, 16), 10))
    write("Cur3DMove.ani", ani_bytes([paint([(four_way(k), *GOLD)]) for k in (1.0, 0.9, 0.8, 0.9)], (15, 15), 8))
    write("Cur3DSizeNS.ani", ani_bytes([paint([(double_arrow(True, d), *GOLD)]) for d in (0, -1.5, -3, -1.5)], (15, 15), 8))
    write("Cur3DSizeWE.ani", ani_bytes([paint([(double_arrow(False, d), *GOLD)]) for d in (0, -1.5, -3, -1.5)], (15, 15), 8))
    # Start sound: a rising two-note chime. Close question: a low falling pair.
    tone("ZeltMessage.wav", [(784, 0.16), (1175, 0.28)])
    tone("ZeltIncorrec.wav", [(330, 0.14), (247, 0.24)], volume=0.6)
    tone("ZeltAlarm.wav", [(880, 0.12), (660, 0.12), (880, 0.12), (660, 0.2)], volume=0.6)


if __name__ == "__main__":
    main()
