#!/usr/bin/env python3
"""Draws the download program's four animation clips and writes them beside
this script, under clips/, as uncompressed AVI files (one video stream of
4-bit frames with the 16 standard colours; no compressor needed to play
them). The top-left pixel of every frame is magenta, the colour that a
transparent animation control leaves out.

- copying.avi (resource 149, the progress dialog): a page travels from a
  receiver to a folder;
- connecting.avi (145): dots run along the cable between a PC and a
  receiver;
- listing.avi (192): a magnifier moves over a list of files;
- mounting.avi (202): a memory card fills segment by segment.

Run it again after changing a picture.
"""
import math
import os
import struct

COLOURS = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
    (0, 255, 255), (255, 255, 255)]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(16)


class Frame:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[MAGENTA] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, colour)

    def box(self, x0, y0, x1, y1, colour, inside=None):
        if inside is not None:
            self.fill(x0, y0, x1, y1, inside)
        for x in range(x0, x1 + 1):
            self.dot(x, y0, colour)
            self.dot(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, colour)
            self.dot(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for n in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * n / steps), round(y0 + (y1 - y0) * n / steps), colour)

    def disc(self, cx, cy, r, colour, edge=None):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = math.hypot(x - cx, y - cy)
                if d <= r + 0.3:
                    self.dot(x, y, edge if edge is not None and d > r - 1 else colour)


def page(f, x, y):
    f.box(x, y, x + 11, y + 14, BLACK, WHITE)
    for row in range(3, 13, 3):
        f.line(x + 2, y + row, x + 9, y + row, GREY)


def folder(f, x, y):
    f.box(x, y + 3, x + 23, y + 19, BLACK, YELLOW)
    f.box(x, y, x + 8, y + 3, BLACK, YELLOW)
    f.line(x + 1, y + 4, x + 22, y + 4, WHITE)


def receiver(f, x, y):
    f.disc(x + 10, y + 4, 4, SILVER, BLACK)
    f.fill(x + 9, y + 8, x + 11, y + 11, BLACK)
    f.box(x, y + 12, x + 20, y + 22, BLACK, SILVER)
    f.fill(x + 3, y + 15, x + 12, y + 19, TEAL)
    f.dot(x + 16, y + 17, LIME)


def pc(f, x, y):
    f.box(x, y, x + 22, y + 16, BLACK, SILVER)
    f.fill(x + 3, y + 3, x + 19, y + 13, NAVY)
    f.fill(x + 8, y + 17, x + 14, y + 18, GREY)
    f.box(x + 3, y + 19, x + 19, y + 21, BLACK, SILVER)


def copying(n, count):
    f = Frame(160, 40)
    receiver(f, 6, 12)
    folder(f, 128, 14)
    t = n / (count - 1)
    x = round(24 + t * (116 - 24))
    y = round(18 - math.sin(t * math.pi) * 16)
    page(f, x, y)
    return f


def connecting(n, count):
    f = Frame(96, 40)
    pc(f, 4, 10)
    receiver(f, 70, 9)
    f.line(27, 30, 70, 30, BLACK)
    for k in range(3):
        x = 30 + ((n * 3 + k * 13) % 38)
        f.fill(x, 29, x + 1, 31, RED)
    return f


def listing(n, count):
    f = Frame(64, 48)
    f.box(6, 4, 44, 43, BLACK, WHITE)
    for row in range(4):
        y = 8 + row * 9
        f.fill(9, y, 14, y + 5, YELLOW if row == 0 else SILVER)
        f.line(17, y + 3, 40, y + 3, GREY)
    t = n / count * 2 * math.pi
    cx = round(30 + math.cos(t) * 10)
    cy = round(22 + math.sin(t) * 10)
    f.line(cx + 6, cy + 6, cx + 12, cy + 12, OLIVE)
    f.line(cx + 7, cy + 6, cx + 13, cy + 12, OLIVE)
    f.disc(cx, cy, 7, CYAN, BLACK)
    return f


def mounting(n, count):
    f = Frame(64, 48)
    f.box(14, 4, 49, 43, BLACK, NAVY)
    for k in range(4):
        f.fill(18 + k * 7, 6, 21 + k * 7, 12, YELLOW)
    f.box(18, 20, 45, 38, WHITE, NAVY)
    filled = n * 6 // (count - 1)
    for k in range(6):
        f.fill(20 + k * 4, 22, 22 + k * 4, 36, LIME if k < filled else NAVY)
    return f


def packed(row, stride):
    line = bytearray(stride)
    for x, colour in enumerate(row):
        line[x // 2] |= colour << (4 if x % 2 == 0 else 0)
    return bytes(line)


def write_avi(path, frames, microseconds):
    width, height = frames[0].width, frames[0].height
    stride = ((width * 4 + 31) // 32) * 4
    size = stride * height
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in COLOURS)
    bih = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, size, 0, 0, 16, 16) + colours

    def chunk(fourcc, data):
        return fourcc + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")

    def riff_list(kind, fourcc, data):
        return kind + struct.pack("<I", len(data) + 4) + fourcc + data

    avih = struct.pack("<IIIIIIIIII4I", microseconds, size * 1000000 // microseconds, 0, 0x10, len(frames), 0, 1,
                       size, width, height, 0, 0, 0, 0)
    strh = b"vids" + b"DIB " + struct.pack("<IHHIIIIIIIIhhhh", 0, 0, 0, 0, microseconds, 1000000, 0, len(frames),
                                           size, 0xFFFFFFFF, 0, 0, 0, width, height)
    strl = riff_list(b"LIST", b"strl", chunk(b"strh", strh) + chunk(b"strf", bih))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + strl)
    movi_data = b""
    index = b""
    for frame in frames:
        pixels = b"".join(packed(row, stride) for row in reversed(frame.pixels))
        index += b"00db" + struct.pack("<III", 0x10, 4 + len(movi_data), len(pixels))
        movi_data += chunk(b"00db", pixels)
    movi = riff_list(b"LIST", b"movi", movi_data)
    with open(path, "wb") as f:
        f.write(riff_list(b"RIFF", b"AVI ", hdrl + movi + chunk(b"idx1", index)))


def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "clips")
    os.makedirs(here, exist_ok=True)
    for name, draw, count, microseconds in [("copying", copying, 12, 100000), ("connecting", connecting, 13, 80000),
                                            ("listing", listing, 12, 100000), ("mounting", mounting, 7, 250000)]:
        write_avi(os.path.join(here, name + ".avi"), [draw(n, count) for n in range(count)], microseconds)


if __name__ == "__main__":
    main()
