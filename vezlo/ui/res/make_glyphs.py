#!/usr/bin/env python3
"""Draws the planner's tool-bar glyphs (20 x 20, 16 colours) and its icon
(32 x 32, 16 colours) from the little pictures below and writes them as
BMP and ICO files beside this script. Run it again after editing a picture.
"""
import os
import struct

# The standard 16-colour palette; letters pick a colour, '.' is grey
# (the button face).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255)]
COLOURS = {'.': 7, 'k': 0, 'r': 9, 'g': 2, 'G': 10, 'y': 11, 'b': 12, 'B': 4, 'w': 15, 'd': 8,
           'c': 14, 'm': 13, 'o': 3}

GLYPHS = {
    602: [  # new site list: a blank page
        "....................", "....kkkkkkkkk.......", "....kwwwwwwwkk......", "....kwwwwwwwkwk.....",
        "....kwwwwwwwkkkk....", "....kwwwwwwwwwwk....", "....kwwwwwwwwwwk....", "....kwwwwwwwwwwk....",
        "....kwwwwwwwwwwk....", "....kwwwwwwwwwwk....", "....kwwwwwwwwwwk....", "....kwwwwwwwwwwk....",
        "....kwwwwwwwwwwk....", "....kwwwwwwwwwwk....", "....kwwwwwwwwwwk....", "....kwwwwwwwwwwk....",
        "....kkkkkkkkkkkk....", "....................", "....................", "...................."],
    603: [  # open: a folder
        "....................", "....................", "...........kkk......", "..........k...k.k...",
        "...............kk...", "..kkkk........kkk...", ".kyyyyk.............", ".kyyyykkkkkkkk......",
        ".kyyyyyyyyyyyk......", ".kyyyykkkkkkkkkkk...", ".kyyykoooooooooook..", ".kyykoooooooooook...",
        ".kykoooooooooook....", ".kkoooooooooook.....", ".kkkkkkkkkkkkk......", "....................",
        "....................", "....................", "....................", "...................."],
    601: [  # save: a diskette
        "....................", "..kkkkkkkkkkkkkkk...", "..kBkwwwwwwwwwkBk...", "..kBkwwwwwwwwwkBk...",
        "..kBkwwwwwwwwwkBk...", "..kBkwwwwwwwwwkBk...", "..kBkwwwwwwwwwkBk...", "..kBBkkkkkkkkkBBk...",
        "..kBBBBBBBBBBBBBk...", "..kBBkkkkkkkkkBBk...", "..kBBkddkwwwwkBBk...", "..kBBkddkwwwwkBBk...",
        "..kBBkddkwwwwkBBk...", "..kkkkkkkkkkkkkkk...", "....................", "....................",
        "....................", "....................", "....................", "...................."],
    900: [  # sites: a survey mark on a flag pole
        "....................", "......krrrrr........", "......krrrrrrr......", "......krrrrrrrr.....",
        "......krrrrrr.......", "......k.............", "......k.............", "......k.............",
        "......k.............", "......k.............", "......k.............", "......k.............",
        "......k.............", "....kkkkk...........", "..gggggggggggggg....", ".gGGGGGGGGGGGGGGg...",
        "gGGGGGGGGGGGGGGGGg..", "....................", "....................", "...................."],
    333: [  # obstructions: a building against the sky
        "cccccccccccccccccccc", "cccccccccccccccccccc", "cccccccccccccccccccc", "cccccckkkkkkcccccccc",
        "cccccckddddkcccccccc", "cccccckdwdwkcccccccc", "cccccckddddkcccccccc", "cccccckdwdwkcckkkkcc",
        "cccccckddddkcckdddkc", "cccccckdwdwkcckdwdkc", "ckkkkkkddddkcckdddkc", "ckdddkkdwdwkkkkdwdkc",
        "ckdwdkkddddkkddddkkc", "ckdddkkdwdwkkdwdwdkc", "ckdwdkkddddkkddddkkc", "gggggggggggggggggggg",
        "GGGGGGGGGGGGGGGGGGGG", "GGGGGGGGGGGGGGGGGGGG", "....................", "...................."],
    605: [  # visibility: bars on a time axis
        "....................", "....................", "..k.................", "..k..rrrrrrrrr......",
        "..k.................", "..k.....bbbbbbbbbbb.", "..k.................", "..k.gggggg..........",
        "..k.................", "..k.......mmmmmmmm..", "..k.................", "..k.yyyyyyyyyyyy....",
        "..k.................", "..k...oooooooo......", "..k.................", "..kkkkkkkkkkkkkkkkk.",
        "....k...k...k...k...", "....................", "....................", "...................."],
    606: [  # DOP: a curve
        "....................", "..k.................", "..k.................", "..k..........r......",
        "..k.........r.r.....", "..k........r...r....", "..k.......r.....r...", "..krr....r.......r..",
        "..k..r..r..........r", "..k...rr............", "..k.................", "..kbbbbbbbbbbbbbbbb.",
        "..k.................", "..k.................", "..k.................", "..kkkkkkkkkkkkkkkkk.",
        "....................", "....................", "....................", "...................."],
    607: [  # sky plot: horizon circle with satellites
        "....................", ".......kkkkkk.......", ".....kk......kk.....", "....k...........k...",
        "...k.....k.......k..", "..k......k..rr....k.", "..k......k..rr....k.", ".k.......k.........k",
        ".k...bb..k.........k", ".kkkkkkkkkkkkkkkkkkk", ".k...bb..k.........k", ".k.......k...gg....k",
        "..k......k...gg...k.", "..k......k........k.", "...k.....k.......k..", "....k...........k...",
        ".....kk......kk.....", ".......kkkkkk.......", "....................", "...................."],
    461: [  # satellite configuration: a satellite
        "....................", "..bbbb..........bbbb", "..bbbb..........bbbb", "..bbbbk........kbbbb",
        "..bbbb.k......k.bbbb", "........kkkkkk......", "........kyyyyk......", "........kyyyyk......",
        "..bbbb.kkyyyykk.bbbb", "..bbbbk.kkkkkk.kbbbb", "..bbbb..........bbbb", "..bbbb..........bbbb",
        "...........k........", "..........k.k.......", ".........k...k......", "........k.....k.....",
        "....................", "....................", "....................", "...................."],
    527: [  # options: a check list
        "....................", "..kkkkkkkkkkkkkkkk..", "..kwwwwwwwwwwwwwwk..", "..kwkkkwwwwwwwwwwk..",
        "..kwkgkwkkkkkkkwwk..", "..kwkkkwwwwwwwwwwk..", "..kwwwwwwwwwwwwwwk..", "..kwkkkwwwwwwwwwwk..",
        "..kwkgkwkkkkkkwwwk..", "..kwkkkwwwwwwwwwwk..", "..kwwwwwwwwwwwwwwk..", "..kwkkkwwwwwwwwwwk..",
        "..kwkwkwkkkkkkkkwk..", "..kwkkkwwwwwwwwwwk..", "..kwwwwwwwwwwwwwwk..", "..kkkkkkkkkkkkkkkk..",
        "....................", "....................", "....................", "...................."],
}


def rows_4bpp(picture, width):
    rows = []
    for line in picture:
        indices = [COLOURS[ch] for ch in line.ljust(width, '.')[:width]]
        packed = bytes((indices[i] << 4) | (indices[i + 1] if i + 1 < width else 0) for i in range(0, width, 2))
        rows.append(packed + b'\0' * ((4 - len(packed) % 4) % 4))
    return b''.join(reversed(rows))  # bottom-up


def palette_bytes():
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)


def write_bmp(path, picture, size):
    pixels = rows_4bpp(picture, size)
    info = struct.pack('<IiiHHIIiiII', 40, size, size, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    offset = 14 + len(info) + 64
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    with open(path, 'wb') as f:
        f.write(header + info + palette_bytes() + pixels)


def icon_picture():
    # A sky plot: blue sky disc, horizon ring and three satellites.
    picture = []
    for y in range(32):
        line = ''
        for x in range(32):
            d2 = (x - 15.5) ** 2 + (y - 15.5) ** 2
            if d2 <= 14.5 ** 2 and d2 >= 12.5 ** 2:
                ch = 'k'
            elif d2 < 12.5 ** 2:
                ch = 'b'
            else:
                ch = 'w'
            line += ch
        picture.append(line)
    for (cx, cy, ch) in ((10, 10, 'y'), (20, 13, 'r'), (14, 21, 'G')):
        for y in range(cy - 1, cy + 2):
            picture[y] = picture[y][:cx - 1] + ch * 3 + picture[y][cx + 2:]
    return picture


def visibility_icon_picture():
    # The visibility view: rows of coloured bars over a time axis.
    picture = ['w' * 32 for _ in range(32)]
    bars = ((5, 'r', 3, 20), (10, 'G', 9, 28), (15, 'b', 2, 14), (20, 'm', 12, 29))
    for (top, ch, x0, x1) in bars:
        for y in range(top, top + 4):
            picture[y] = picture[y][:x0] + ch * (x1 - x0) + picture[y][x1:]
    picture[26] = 'w' + 'k' * 30 + 'w'
    for x in range(2, 31, 7):
        picture[27] = picture[27][:x] + 'k' + picture[27][x + 1:]
    return picture


def sky_plot_icon_picture():
    # The sky plot view: a white sky in a red cut-off ring, north-south and
    # east-west spokes, two satellite tracks.
    picture = []
    for y in range(32):
        line = ''
        for x in range(32):
            d2 = (x - 15.5) ** 2 + (y - 15.5) ** 2
            if 12.5 ** 2 <= d2 <= 14.5 ** 2:
                ch = 'r'
            elif d2 < 12.5 ** 2 and (x in (15, 16) or y in (15, 16)):
                ch = 'k'
            else:
                ch = 'w'
            line += ch
        picture.append(line)
    for (x, y, ch) in [(6 + i, 20 - i // 2, 'b') for i in range(14)] + [(22, 5 + i, 'G') for i in range(18)]:
        picture[y] = picture[y][:x] + ch + picture[y][x + 1:]
    return picture


def write_ico(path, picture):
    size = 32
    pixels = rows_4bpp(picture, size)
    mask = b'\0' * (size * 4)  # 1 bpp AND mask, rows of 4 bytes: all opaque
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, len(pixels) + len(mask), 0, 0, 16, 0)
    image = info + palette_bytes() + pixels + mask
    header = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, 'wb') as f:
        f.write(header + entry + image)


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for number, picture in GLYPHS.items():
        assert len(picture) == 20, number
        write_bmp(os.path.join(here, 'glyph%d.bmp' % number), picture, 20)
    write_ico(os.path.join(here, 'vezlo.ico'), icon_picture())
    write_ico(os.path.join(here, 'sat_visibility.ico'), visibility_icon_picture())
    write_ico(os.path.join(here, 'sky_plot.ico'), sky_plot_icon_picture())
