#!/usr/bin/env python3
"""Draws the download program's tool-bar bitmap (16 images of 16 x 15
pixels side by side, in the buttons' order) from the pictures below and
writes it as toolbar.bmp beside this script, an 8-bit BMP whose colour table
holds the 16 standard colours, so that the system maps its black, greys and
white to the button colours. Run it again after editing a picture.
"""
import os
import struct

# Letter -> colour; '.' is the light grey button face (transparent).
COLOUR_OF = {
    'k': (0, 0, 0), 'R': (128, 0, 0), 'g': (0, 128, 0), 'o': (128, 128, 0), 'B': (0, 0, 128),
    'M': (128, 0, 128), 'C': (0, 128, 128), '.': (192, 192, 192), 'd': (128, 128, 128), 'r': (255, 0, 0),
    'G': (0, 255, 0), 'y': (255, 255, 0), 'b': (0, 0, 255), 'm': (255, 0, 255), 'c': (0, 255, 255),
    'w': (255, 255, 255)}
LETTERS = list(COLOUR_OF)

PICTURES = [
    ("connect via cable", [
        "................", "..kkkkkkkkkkk...", "..kwwwwwwwwwk...", "...kwkwkwkwk....", "...kwwwwwwwk....",
        "....kkkkkkk.....", ".......k........", ".......k........", ".......k........", "........k.......",
        ".........kk.....", "...........k....", "...........k....", "...........k....", "................"]),
    ("connect via USB", [
        ".......k........", "......kkk.......", ".....k.k.k......", ".......k..kk....", "...kk..k..kk....",
        "...kk..k...k....", "....k..k...k....", "....k..k..k.....", ".....k.k.k......", "......kkk.......",
        ".......k........", "......kkk.......", "......kkk.......", "................", "................"]),
    ("connect via IR", [
        "................", "..........r.....", "...........r....", "......r.....r...", ".......r....r...",
        "...RR...r...r...", "..RrrR..r...r...", "..RrrR..r...r...", "...RR...r...r...", ".......r....r...",
        "......r.....r...", "...........r....", "..........r.....", "................", "................"]),
    ("switch data source", [
        "................", "....k...........", "...kk...........", "..kbkkkkkkkk....", ".kbbbbbbbbbk....",
        "..kbkkkkkkkk....", "...kk...........", "....k.....k.....", "..........kk....", "....kkkkkkkrk...",
        "....krrrrrrrrk..", "....kkkkkkkrk...", "..........kk....", "..........k.....", "................"]),
    ("change pane", [
        "................", ".kkkkkkkkkkkkkk.", ".kBBBBBBkBBBBBk.", ".kkkkkkkkkkkkkk.", ".kwwwwwwkwwwwwk.",
        ".kwwwwwwkwwwwwk.", ".kwwwkwwkwwwwwk.", ".kwwwkkwkwwwwwk.", ".kkkkkkkkwwwwwk.", ".kwwwkkwkwwwwwk.",
        ".kwwwkwwkwwwwwk.", ".kwwwwwwkwwwwwk.", ".kkkkkkkkkkkkkk.", "................", "................"]),
    ("session information", [
        "................", ".....kkkkkk.....", "...kkbbbbbbkk...", "..kbbbbwwbbbbk..", "..kbbbbwwbbbbk..",
        ".kbbbbbbbbbbbbk.", ".kbbbbwwwbbbbbk.", ".kbbbbbwwbbbbbk.", ".kbbbbbwwbbbbbk.", "..kbbbbwwbbbbk..",
        "..kbbbwwwwbbbk..", "...kkbbbbbbkk...", ".....kkkkkk.....", "................", "................"]),
    ("select", [
        "................", "..kkkkkkk.......", "..kwwwwwkk......", "..kwwwwwkwk.....", "..kwwwwwkkkk....",
        "..kwwwwwwwwk....", "..kwwwwwwggg....", "..kwwwwwwggg....", "..kwwwwggggggg..", "..kwwwwggggggg..",
        "..kwwwwwwggg....", "..kkkkkkkggg....", "................", "................", "................"]),
    ("copy to", [
        "kkkkkk..........", "kwwwwkk.........", "kwbbwkwk........", "kwwwwkkkk.......", "kwbbbbbwk.......",
        "kwwwkkkkkk......", "kwbbkwwwwkk.....", "kwwwkwbbwkwk....", "kkkkkwwwwkkkk...", "....kwbbbbbwk...",
        "....kwwwwwwwk...", "....kwbbbbbwk...", "....kwwwwwwwk...", "....kkkkkkkkk...", "................"]),
    ("move to", [
        "................", "..kkkkkk........", "..kwwwwkk.......", "..kwwwwkwk......", "..kwwwwkkkk.....",
        "..kwwwwwwwk..k..", "..kwwwwwwwk..kk.", "..kwwwkkkkkkkGk.", "..kwwwkGGGGGGGGk", "..kwwwkkkkkkkGk.",
        "..kwwwwwwwk..kk.", "..kwwwwwwwk..k..", "..kkkkkkkkk.....", "................", "................"]),
    ("delete", [
        "................", "..rr........rr..", "..rrr......rrr..", "...rrr....rrr...", "....rrr..rrr....",
        ".....rrrrrr.....", "......rrrr......", "......rrrr......", ".....rrrrrr.....", "....rrr..rrr....",
        "...rrr....rrr...", "..rrr......rrr..", "..rr........rr..", "................", "................"]),
    ("new directory", [
        "..........y.....", "........y.y.y...", ".........yyy....", "........yyyyy...", ".kkkkk...yyy....",
        "kyyyyyk.y.y.y...", "kyyyyyykkkyk....", "kyyyyyyyyyyk....", "kyyyyyyyyyyk....", "kyyyyyyyyyyk....",
        "kyyyyyyyyyyk....", "kyyyyyyyyyyk....", "kkkkkkkkkkkk....", "................", "................"]),
    ("free space", [
        "................", "................", "..kkkkkkkkkkkk..", ".kddddddddddddk.", ".kwwwwwwwwwwwwk.",
        ".kddddddddddddk.", ".kkkkkkkkkkkkkk.", ".kddddddddddGdk.", ".kddddddddddddk.", ".kkkkkkkkkkkkkk.",
        "................", "..GGGGGGGdddd...", "..GGGGGGGdddd...", "................", "................"]),
    ("brief", [
        "................", ".kk.kkkk.kk.kkk.", "................", ".kk.kkkkk.kk.kk.", "................",
        ".kk.kkk..kk.kkkk", "................", ".kk.kkkk.kk.kk..", "................", ".kk.kk...kk.kkk.",
        "................", ".kk.kkkkk.kk.kk.", "................", "................", "................"]),
    ("full", [
        "................", ".kk.kkkk..kk.kk.", "................", ".kk.kkkkk.kkk.kk", "................",
        ".kk.kkk...k..kkk", "................", ".kk.kkkk..kk.kk.", "................", ".kk.kk....kkk.kk",
        "................", ".kk.kkkkk.k..kkk", "................", "................", "................"]),
    ("help topics", [
        "................", "..kkkkkkkkkkk...", "..kBBBBBBBBBBk..", "..kBBBwwwBBBBk..", "..kBBwBBBwBBBk..",
        "..kBBBBBBwBBBk..", "..kBBBBBwBBBBk..", "..kBBBBwBBBBBk..", "..kBBBBwBBBBBk..", "..kBBBBBBBBBBk..",
        "..kBBBBwBBBBBk..", "..kBBBBBBBBBBk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................"]),
    ("context help", [
        "k...............", "kk.......kkkk...", "kwk.....kk..kk..", "kwwk.........kk.", "kwwwk.......kk..",
        "kwwwwk.....kk...", "kwwwwwk...kk....", "kwwkkkk...kk....", "kwk.kwk.........", "kk...kwk..kk....",
        "k....kwk..kk....", "......kwk.......", "......kk........", "................", "................"]),
]


def write_bitmap(path, pictures, width=16, height=15):
    strip = [''.join(picture[row] for _, picture in pictures) for row in range(height)]
    total = width * len(pictures)
    stride = (total + 3) // 4 * 4
    pixels = b''.join(bytes(LETTERS.index(ch) for ch in strip[row]) + b'\0' * (stride - total)
                      for row in reversed(range(height)))  # rows bottom-up
    table = b''.join(bytes((b, g, r, 0)) for (r, g, b) in COLOUR_OF.values())
    info = struct.pack('<IiiHHIIiiII', 40, total, height, 1, 8, 0, len(pixels), 0, 0, len(LETTERS), 0)
    start = 14 + len(info) + len(table)
    with open(path, 'wb') as out:
        out.write(b'BM' + struct.pack('<IHHI', start + len(pixels), 0, 0, start) + info + table + pixels)


if __name__ == '__main__':
    for name, picture in PICTURES:
        assert len(picture) == 15 and all(len(row) == 16 for row in picture), name
    write_bitmap(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'toolbar.bmp'), PICTURES)
