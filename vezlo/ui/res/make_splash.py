#!/usr/bin/env python3
"""Draws the planner's splash picture (246 x 222 pixels, 16 colours): a sky
plot of rings and spokes on dark blue with a few satellites and their
tracks, and writes it as splash616.bmp beside this script."""
import math
import os
import struct

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255)]
WIDTH, HEIGHT = 246, 222
DARK_BLUE, GREY, WHITE, YELLOW, CYAN, RED, GREEN = 4, 8, 15, 11, 14, 9, 10


def picture():
    pixels = [[DARK_BLUE] * WIDTH for _ in range(HEIGHT)]
    cx, cy, radius = WIDTH // 2, HEIGHT // 2, 100

    def put(x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            pixels[y][x] = colour

    for ring in (radius, radius * 2 // 3, radius // 3):  # 0, 30 and 60 degrees of elevation
        for step in range(720):
            a = math.radians(step / 2)
            put(round(cx + ring * math.cos(a)), round(cy + ring * math.sin(a)), GREY if ring < radius else WHITE)
    for spoke in range(0, 360, 30):
        a = math.radians(spoke)
        for r in range(radius):
            put(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)), GREY)
    tracks = [(200, 40, 110, CYAN), (250, 70, 160, YELLOW), (320, 20, 60, GREEN), (30, 50, 100, RED)]
    for start, width, span, colour in tracks:
        last = None
        for k in range(span):
            azimuth = math.radians(start + k * 0.9)
            elevation = width * math.sin(math.pi * k / span)
            r = radius * (90 - elevation) / 90
            last = (round(cx + r * math.sin(azimuth)), round(cy - r * math.cos(azimuth)))
            put(*last, colour)
        for dx in range(-3, 4):
            for dy in range(-3, 4):
                if dx * dx + dy * dy <= 9:
                    put(last[0] + dx, last[1] + dy, colour)
    return pixels


def write_bmp(path, pixels):
    row_bytes = ((WIDTH * 4 + 31) // 32) * 4
    data = bytearray()
    for row in reversed(pixels):  # bottom-up
        line = bytearray()
        for x in range(0, WIDTH, 2):
            high = row[x]
            low = row[x + 1] if x + 1 < WIDTH else 0
            line.append((high << 4) | low)
        data += line + bytes(row_bytes - len(line))
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 4, 0, len(data), 2835, 2835, 16, 16)
    offset = 14 + len(header) + len(palette)
    with open(path, 'wb') as out:
        out.write(b'BM' + struct.pack('<IHHI', offset + len(data), 0, 0, offset))
        out.write(header + palette + data)


if __name__ == '__main__':
    write_bmp(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'splash616.bmp'), picture())
