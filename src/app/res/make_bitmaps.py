#!/usr/bin/env python3
"""Draws the program's image strips as 24-bit .bmp files, olive (0x808000 as RGB) transparent.

Run from this folder: python3 make_bitmaps.py. The output files are committed; the script only
needs to run again when a picture changes. Pure Python, no packages.

  SmallImages.bmp   7 cells of 16x16  tree images of the resource viewer
  LargeImages.bmp   7 cells of 32x32  the same for the list view's icon mode
                    (0 folder, 1 open folder, 2 data, 3 cursor, 4 icon, 5 bitmap, 6 text)
  Wait_CLOCK.bmp    8 cells of 32x32  a clock whose hand goes round
  Wait_Mincer.bmp   8 cells of 32x32  a mincer whose crank turns
  CHECK_IMAGES.bmp  96x39: rows check, radio, yes; columns empty, enabled, not enabled,
                    and the same three on a dark (negative) ground; 16x13 cells
"""
import math
import struct

OLIVE = (128, 128, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
YELLOW = (255, 224, 64)
DARK_YELLOW = (192, 160, 32)
GREEN = (0, 160, 0)
RED = (200, 0, 0)
DARK = (32, 32, 64)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[OLIVE] * width for _ in range(height)]

    def put(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):  # inclusive corners
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        half = (width - 1) / 2
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            for dy in range(-int(half), int(math.ceil(half)) + 1):
                for dx in range(-int(half), int(math.ceil(half)) + 1):
                    self.put(x + dx, y + dy, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, colour, thickness=1.0):
        for y in range(int(cy - r) - 2, int(cy + r) + 3):
            for x in range(int(cx - r) - 2, int(cx + r) + 3):
                d = math.hypot(x - cx, y - cy)
                if r - thickness < d <= r:
                    self.put(x, y, colour)

    def save(self, name):
        row = (self.width * 3 + 3) & ~3
        data = bytearray()
        for y in range(self.height - 1, -1, -1):
            line = bytearray()
            for r, g, b in self.pixels[y]:
                line += bytes((b, g, r))
            data += line + b"\0" * (row - len(line))
        header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(name, "wb") as f:
            f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 54) + header + data)


class Cell:
    """Drawing in a cell of a strip, in units of 1/16 of the cell's width."""

    def __init__(self, canvas, left, top, size):
        self.c, self.left, self.top, self.k = canvas, left, top, size / 16

    def p(self, x, y):
        return self.left + x * self.k, self.top + y * self.k

    def fill(self, x0, y0, x1, y1, colour):
        a, b = self.p(x0, y0)
        c, d = self.p(x1, y1)
        self.c.fill(int(a), int(b), int(c + self.k - 1), int(d + self.k - 1), colour)

    def frame(self, x0, y0, x1, y1, colour):
        a, b = self.p(x0, y0)
        c, d = self.p(x1, y1)
        self.c.frame(int(a), int(b), int(c + self.k - 1), int(d + self.k - 1), colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        a, b = self.p(x0, y0)
        c, d = self.p(x1, y1)
        self.c.line(a, b, c, d, colour, max(1, int(width * self.k)))


# --- tree and list images ---

def folder(cell, open_):
    cell.fill(1, 3, 6, 4, DARK_YELLOW)
    cell.fill(1, 4, 14, 13, DARK_YELLOW if open_ else YELLOW)
    if open_:
        cell.fill(3, 6, 15, 13, YELLOW)
    cell.frame(1, 4, 14 if not open_ else 15, 13, BLACK)


def page(cell, lines=True):
    cell.fill(3, 1, 12, 14, WHITE)
    cell.frame(3, 1, 12, 14, BLACK)
    if lines:
        for y in range(4, 13, 2):
            cell.line(5, y, 10, y, GREY)


def cursor_image(cell):
    page(cell, False)
    cell.line(6, 3, 6, 12, BLACK, 1.5)
    cell.line(6, 3, 11, 8, BLACK, 1.5)
    cell.line(6, 12, 8, 10, BLACK, 1.5)
    cell.line(8, 10, 11, 8, BLACK, 1.5)


def icon_image(cell):
    page(cell, False)
    cell.fill(5, 4, 10, 11, BLUE)
    cell.fill(6, 5, 9, 7, YELLOW)
    cell.frame(5, 4, 10, 11, NAVY)


def bitmap_image(cell):
    page(cell, False)
    cell.fill(4, 3, 11, 8, (96, 160, 255))
    cell.fill(4, 9, 11, 12, GREEN)
    cell.fill(8, 4, 9, 5, YELLOW)


def text_image(cell):
    page(cell, False)
    for y in (4, 6, 8, 10, 12):
        cell.line(5, y, 10 if y % 4 else 8, y, NAVY)


def data_image(cell):
    page(cell, False)
    for i, y in enumerate((4, 7, 10)):
        for x in (5, 8):
            cell.fill(x, y, x + 1 + (i + x) % 2, y + 1, GREY)


TREE_IMAGES = [lambda c: folder(c, False), lambda c: folder(c, True), data_image, cursor_image,
               icon_image, bitmap_image, text_image]


def strip(size, drawers, name):
    canvas = Canvas(size * len(drawers), size)
    for i, draw in enumerate(drawers):
        draw(Cell(canvas, i * size, 0, size))
    canvas.save(name)


# --- wait animations ---

def clock(frame, frames):
    def draw(cell):
        c = cell.c
        cx, cy = cell.left + 15.5, cell.top + 15.5
        c.disc(cx, cy, 14, WHITE)
        c.ring(cx, cy, 14.5, NAVY, 2)
        for h in range(12):
            a = h * math.pi / 6
            c.line(cx + 11 * math.sin(a), cy - 11 * math.cos(a), cx + 12.5 * math.sin(a), cy - 12.5 * math.cos(a), NAVY)
        a = frame * 2 * math.pi / frames
        c.line(cx, cy, cx + 10 * math.sin(a), cy - 10 * math.cos(a), RED, 2)
        c.line(cx, cy, cx + 6 * math.sin(a / 12 + 1), cy - 6 * math.cos(a / 12 + 1), BLACK, 2)
        c.disc(cx, cy, 1.5, BLACK)
    return draw


def mincer(frame, frames):
    def draw(cell):
        c = cell.c
        x, y = cell.left, cell.top
        c.fill(x + 4, y + 12, x + 21, y + 21, SILVER)         # body
        c.frame(x + 4, y + 12, x + 21, y + 21, BLACK)
        c.fill(x + 8, y + 4, x + 17, y + 11, SILVER)           # funnel
        c.frame(x + 8, y + 4, x + 17, y + 11, BLACK)
        c.fill(x + 9, y + 22, x + 16, y + 29, GREY)            # foot
        c.frame(x + 9, y + 22, x + 16, y + 29, BLACK)
        hx, hy = x + 24.5, y + 16.5                            # crank hub
        c.line(x + 21, hy, hx, hy, BLACK, 2)
        a = frame * 2 * math.pi / frames
        ex, ey = hx + 6 * math.sin(a), hy - 6 * math.cos(a)
        c.line(hx, hy, ex, ey, NAVY, 2)
        c.disc(ex, ey, 2, RED)
        c.disc(hx, hy, 1.5, BLACK)
    return draw


# --- check images: rows check, radio, yes; columns empty, enabled, not enabled, negatives ---

def check_cell(canvas, row, column):
    left, top = column * 16, row * 13
    negative = column >= 3
    mode = column % 3            # 0 empty, 1 enabled (marked), 2 not enabled (marked, greyed)
    ground = DARK if negative else WHITE
    ink = WHITE if negative else BLACK
    if mode == 2:
        ink = GREY
    x0, y0 = left + 1, top
    if row == 0:
        canvas.fill(x0, y0, x0 + 12, y0 + 12, ground)
        canvas.frame(x0, y0, x0 + 12, y0 + 12, GREY if mode == 2 else ink)
        if mode:
            canvas.line(x0 + 3, y0 + 6, x0 + 5, y0 + 9, ink, 2)
            canvas.line(x0 + 5, y0 + 9, x0 + 9, y0 + 3, ink, 2)
    elif row == 1:
        canvas.disc(x0 + 6, y0 + 6, 6, ground)
        canvas.ring(x0 + 6, y0 + 6, 6.2, GREY if mode == 2 else ink, 1.2)
        if mode:
            canvas.disc(x0 + 6, y0 + 6, 2.5, ink)
    else:
        if negative:
            canvas.fill(x0, y0, x0 + 12, y0 + 12, DARK)
        if mode:
            tick = GREY if mode == 2 else GREEN
            canvas.line(x0 + 1, y0 + 6, x0 + 4, y0 + 10, tick, 3)
            canvas.line(x0 + 4, y0 + 10, x0 + 11, y0 + 2, tick, 3)
        else:
            canvas.frame(x0 + 2, y0 + 2, x0 + 10, y0 + 10, GREY)


def main():
    strip(16, TREE_IMAGES, "SmallImages.bmp")
    strip(32, TREE_IMAGES, "LargeImages.bmp")
    strip(32, [clock(i, 8) for i in range(8)], "Wait_CLOCK.bmp")
    strip(32, [mincer(i, 8) for i in range(8)], "Wait_Mincer.bmp")
    checks = Canvas(96, 39)
    for row in range(3):
        for column in range(6):
            check_cell(checks, row, column)
    checks.save("CHECK_IMAGES.bmp")


if __name__ == "__main__":
    main()
