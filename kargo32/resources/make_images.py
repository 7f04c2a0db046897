#!/usr/bin/env python3
"""Draws the download program's icons and the drive/source bitmap from the
pictures below and writes them beside this script, under images/:

- entry_NN.ico: the file list's 19 icons (16 x 16), resources 177 to 195,
  one per kind of list entry in the order of the kinds (up-directory entry,
  directory, other file, almanac, iono file, geodetic session, three
  kinematic sessions, raw files A to E, N, photogrammetry, S, O and T);
- program.ico, overwrite.ico, switch_source.ico: resources 128, 173 and
  198, 32 x 32 (each pixel of the picture doubled) and 16 x 16;
- drives.bmp: resource 199, six 16 x 16 images side by side on magenta
  (the transparent colour): floppy, fixed disk, CD-ROM, network drive, RAM
  (a receiver's memory), flash disk (a receiver's card);
- banner.bmp: resource 200, 56 x 20 on magenta, a satellite over a
  receiver's antenna: the main window's tool bar repeats it embossed behind
  its empty part.

Icons are 4-bit with the 16 standard colours and a mask ('.' is
transparent). Run it again after editing a picture.
"""
import os
import struct

COLOUR_OF = {
    'k': (0, 0, 0), 'R': (128, 0, 0), 'g': (0, 128, 0), 'o': (128, 128, 0), 'B': (0, 0, 128),
    'M': (128, 0, 128), 'C': (0, 128, 128), 's': (192, 192, 192), 'd': (128, 128, 128), 'r': (255, 0, 0),
    'G': (0, 255, 0), 'y': (255, 255, 0), 'b': (0, 0, 255), 'm': (255, 0, 255), 'c': (0, 255, 255),
    'w': (255, 255, 255)}
LETTERS = list(COLOUR_OF)

PAGE = [
    "..kkkkkkkkk.....", "..kwwwwwwwkk....", "..kwwwwwwwkwk...", "..kwwwwwwwkkkk..", "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..",
    "................"]

# 5 x 7 letters for the raw-file icons.
GLYPHS = {
    'A': [".kkk.", "k...k", "k...k", "kkkkk", "k...k", "k...k", "k...k"],
    'B': ["kkkk.", "k...k", "k...k", "kkkk.", "k...k", "k...k", "kkkk."],
    'C': [".kkk.", "k...k", "k....", "k....", "k....", "k...k", ".kkk."],
    'D': ["kkkk.", "k...k", "k...k", "k...k", "k...k", "k...k", "kkkk."],
    'E': ["kkkkk", "k....", "k....", "kkkk.", "k....", "k....", "kkkkk"],
    'N': ["k...k", "kk..k", "k.k.k", "k.k.k", "k..kk", "k...k", "k...k"],
    'S': [".kkkk", "k....", "k....", ".kkk.", "....k", "....k", "kkkk."],
    'O': [".kkk.", "k...k", "k...k", "k...k", "k...k", "k...k", ".kkk."],
    'T': ["kkkkk", "..k..", "..k..", "..k..", "..k..", "..k..", "..k.."],
    '1': ["..k..", ".kk..", "..k..", "..k..", "..k..", "..k..", ".kkk."],
    '2': [".kkk.", "k...k", "....k", "...k.", "..k..", ".k...", "kkkkk"],
    '4': ["...k.", "..kk.", ".k.k.", "k..k.", "kkkkk", "...k.", "...k."],
}


def overlay(picture, rows, left, top, colour=None):
    grid = [list(row) for row in picture]
    for y, row in enumerate(rows):
        for x, letter in enumerate(row):
            if letter != '.':
                grid[top + y][left + x] = colour or letter
    return ["".join(row) for row in grid]


def lettered_page(letter, colour, left=5):
    return overlay(PAGE, GLYPHS[letter], left, 5, colour)


FOLDER = [
    "................", "................", "..kkkk..........", ".kyyyyk.........", ".kyyyyykkkkkkk..",
    ".kywywywywywyyk.", ".kwyyyyyyyyyywk.", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", ".kkkkkkkkkkkkkk.", "................",
    "................"]

KINEMATIC_PATH = ["r...", ".r..", "..rr", "...r"]

ENTRY_ICONS = [
    ("up-directory entry", overlay(FOLDER, [
        "...k...", "..kkk..", ".kkkkk.", "...k...", "...k...", "...kkkk"], 5, 6)),
    ("directory", FOLDER),
    ("other file", overlay(PAGE, ["kkkkkkk", ".......", "kkkkk..", ".......", "kkkkkk.", ".......", "kkkk..."], 4, 5, 'd')),
    ("almanac file", overlay(PAGE, [
        "..b....", ".bbb...", "bbbbb..", ".bbb...", "..b..c.", ".....cc", "....ccc"], 4, 5)),
    ("iono file", overlay(PAGE, [
        "g......", ".g...g.", "..g.g.g", "...g...", ".......", "ggggggg", "......."], 4, 5)),
    ("geodetic session", overlay(PAGE, [
        "...r...", "..rrr..", ".rr.rr.", "rr...rr", "rrrrrrr", ".......", "..kkk.."], 4, 5)),
    ("kinematic session, mode 1", overlay(lettered_page('1', 'B', 4), KINEMATIC_PATH, 9, 9)),
    ("kinematic session, mode 2", overlay(lettered_page('2', 'B', 4), KINEMATIC_PATH, 9, 9)),
    ("kinematic session, mode 4", overlay(lettered_page('4', 'B', 4), KINEMATIC_PATH, 9, 9)),
    ("raw file A", lettered_page('A', 'R')),
    ("raw file B", lettered_page('B', 'B')),
    ("raw file C", lettered_page('C', 'g')),
    ("raw file D", lettered_page('D', 'M')),
    ("raw file E", lettered_page('E', 'C')),
    ("raw file N", lettered_page('N', 'o')),
    ("photogrammetry file", [
        "................", "................", ".....kkkk.......", "....kddddk......", ".kkkkkkkkkkkkkk.",
        ".kssssssssssssk.", ".ksssskkkkssssk.", ".kssskbbbbksssk.", ".ksskbbwbbbkssk.", ".ksskbbbbbbkssk.",
        ".ksskbbbbbbkssk.", ".kssskbbbbksssk.", ".ksssskkkkssssk.", ".kkkkkkkkkkkkkk.", "................",
        "................"]),
    ("raw file S", lettered_page('S', 'r')),
    ("raw file O", lettered_page('O', 'b')),
    ("raw file T", lettered_page('T', 'd')),
]

LARGE_ICONS = [
    ("program.ico", [
        ".....kkkkkk.....", "...kksssssskk...", "..kssswwwwsssk..", "..kkkkkkkkkkkk..", ".....kkkkkk.....",
        ".......kk.......", ".......kk.......", ".......kk.......", "...k...kk...k...", "...kk..kk..kk...",
        "....kk.kk.kk....", ".....kkkkkk.....", "..kkkkkkkkkkkk..", "..kBBBBBBBBBBk..", "..kkkkkkkkkkkk..",
        "................"]),
    ("overwrite.ico", overlay(PAGE, [
        "....k....", "...kyk...", "...kyk...", "..kyyyk..", "..kykyk..", ".kyykyyk.", ".kyykyyk.",
        "kyyyyyyyk", "kyyykyyyk", "kkkkkkkkk"], 5, 5)),
    ("switch_source.ico", [
        "................", "..kkkkkkkk......", "..kwwwwwwk......", "..kwbbbbwk......", "..kwwwwwwk...k..",
        "..kkkkkkkk...kk.", ".....k....kkkkkk", ".....k.......kk.", ".kk..k.......k..", "kkkkkk...r......",
        ".kk......r.r....", "..k...r..r.r....", "......r..r.r.kkk", ".....r..r.r..kck", "......r..r.r.kkk",
        "................"]),
]

DRIVES = [
    ("floppy", [
        "mmmmmmmmmmmmmmmm", "mkkkkkkkkkkkkkkm", "mkBBkssssssskBBk", "mkBBkssskssskBBk", "mkBBkssskssskBBk",
        "mkBBkkkkkkkkkBBk", "mkBBBBBBBBBBBBBk", "mkBBBBBBBBBBBBBk", "mkBwwwwwwwwwwBBk", "mkBwkkkkkkkkwBBk",
        "mkBwwwwwwwwwwBBk", "mkBwkkkkkkkkwBBk", "mkBwwwwwwwwwwBBk", "mkkkkkkkkkkkkkkm", "mmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmm"]),
    ("fixed disk", [
        "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmkkkkkkkkkkkkmm",
        "mkwwwwwwwwwwwwkm", "mkssssssssssssdk", "mkkkkkkkkkkkkkdk", "mkssssssssssGsdk", "mkssssssssssssdk",
        "mkkkkkkkkkkkkkkk", "mmdddddddddddddm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmm"]),
    ("CD-ROM", [
        "mmmmmmmmmmmmmmmm", "mmmmmkkkkkkmmmmm", "mmmkkwwwwccskkmm", "mmkwwwwwccsssskm", "mkwwwwwccsssssmk",
        "mkwwwwcsssssssmk", "kwwwwwsskkssssmk", "kwwwwsskmmkssssk", "kwwwwsskmmksssdk", "kssssssskkssssdk",
        "mkssssssssssdddk", "mkssssssssdddddk", "mmkssssssdddddkm", "mmmkkdddddddkkmm", "mmmmmkkkkkkmmmmm",
        "mmmmmmmmmmmmmmmm"]),
    ("network drive", [
        "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmkkkkkkkkkkkkmm", "mkwwwwwwwwwwwwkm", "mkssssssssssssdk",
        "mkkkkkkkkkkkkkdk", "mkssssssssssGsdk", "mkkkkkkkkkkkkkkk", "mmmmmmmkkmmmmmmm", "mmmmmmmkkmmmmmmm",
        "mmmmmmmkkmmmmmmm", "mkkkkkkkkkkkkkkm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmm"]),
    ("RAM", [
        "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmkmkmkmkmkmkmmm", "mkkkkkkkkkkkkkkm",
        "mkgggggggggggggk", "mkgkkkgkkkgkkkgk", "mkgkkkgkkkgkkkgk", "mkgkkkgkkkgkkkgk", "mkgggggggggggggk",
        "mkyyyyyyyyyyyyyk", "mkkkkkkkkkkkkkkm", "mmkmkmkmkmkmkmmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmm"]),
    ("flash disk", [
        "mmmmmmmmmmmmmmmm", "mmmkkkkkkkkkmmmm", "mmkwywywywywkmmm", "mkwwywywywywkmmm", "mkwwwwwwwwwwkmmm",
        "mkBBBBBBBBBBkmmm", "mkBwwwwwwwwBkmmm", "mkBwBBBBBBwBkmmm", "mkBwwwwwwwwBkmmm", "mkBBBBBBBBBBkmmm",
        "mkBBBBBBBBBBkmmm", "mkBBBBBBBBBBkmmm", "mkBBBBBBBBBBkmmm", "mkkkkkkkkkkkkmmm", "mmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmm"]),
]


def check(name, picture):
    assert len(picture) == 16 and all(len(row) == 16 for row in picture), name
    assert all(letter in COLOUR_OF or letter == '.' for row in picture for letter in row), name


def palette():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in COLOUR_OF.values())


def icon_image(picture, scale):
    size = 16 * scale
    rows = [''.join(letter * scale for letter in row) for row in picture for _ in range(scale)]
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, letter in enumerate(row):
            index = 0 if letter == '.' else LETTERS.index(letter)
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if letter == '.':
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    return size, header + palette() + bytes(xor) + bytes(mask)


def write_icon(path, picture, scales):
    images = [icon_image(picture, scale) for scale in scales]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(path, "wb") as f:
        f.write(out)


def write_drives(path):
    # The drive pictures side by side in one strip.
    write_bitmap(path, ["".join(picture[y] for _, picture in DRIVES) for y in range(16)])


def banner():
    width, height = 56, 20
    grid = [['m'] * width for _ in range(height)]

    def box(left, top, right, bottom, letter):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                grid[y][x] = letter

    # The satellite: two panels with their cells on a body with a mast.
    box(2, 3, 15, 8, 'B')
    box(20, 3, 33, 8, 'B')
    for x in (5, 9, 13, 23, 27, 31):
        box(x, 3, x, 8, 'w')
    box(16, 5, 19, 6, 'd')
    box(16, 1, 19, 10, 'k')
    # Its signal down to the antenna.
    for y, x in ((12, 21), (13, 23), (14, 25), (15, 27)):
        grid[y][x] = 'k'
    # The antenna: a ground plane on a pole.
    box(36, 12, 51, 13, 'k')
    box(42, 10, 45, 11, 'k')
    box(43, 14, 44, 19, 'k')
    return ["".join(row) for row in grid]


def write_bitmap(path, picture):
    height = len(picture)
    width = len(picture[0])
    stride = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(picture):
        line = bytearray(stride)
        for x, letter in enumerate(row):
            line[x // 2] |= LETTERS.index(letter) << (4 if x % 2 == 0 else 0)
        pixels += line
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    offset = 14 + len(info) + 64
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset))
        f.write(info + palette() + bytes(pixels))


def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
    os.makedirs(here, exist_ok=True)
    for n, (name, picture) in enumerate(ENTRY_ICONS):
        check(name, picture)
        write_icon(os.path.join(here, "entry_%02d.ico" % n), picture, [1])
    for name, picture in LARGE_ICONS:
        check(name, picture)
        write_icon(os.path.join(here, name), picture, [2, 1])
    for name, picture in DRIVES:
        check(name, picture)
    write_drives(os.path.join(here, "drives.bmp"))
    write_bitmap(os.path.join(here, "banner.bmp"), banner())


if __name__ == "__main__":
    main()
