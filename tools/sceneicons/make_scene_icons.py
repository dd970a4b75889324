#!/usr/bin/env python3
"""Paints the duty screen's flat scene pictures (hint icons, on-site work icons
and tooltip pictures, scene-type backgrounds, symbols and backings) and the
management facilities panel's label pictures into
data/Graphics/Icons/. Run from the repository root; plain Python, no imaging
library: each picture is a disc, a rounded square or a ring of one colour with
a white mark, written as an RGBA PNG."""
import math
import os
import struct
import zlib

SIZE = 64


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def paint(shape, color, mark):
    rows = []
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            if shape == "disc":
                inside = r <= 30
            elif shape == "ring":
                inside = 24 <= r <= 30
            else:  # rounded square
                qx, qy = max(abs(dx) - 22, 0), max(abs(dy) - 22, 0)
                inside = math.hypot(qx, qy) <= 8
            px = (0, 0, 0, 0)
            if inside:
                px = color + (255,)
                if mark(dx, dy, r):
                    px = (255, 255, 255, 255)
            row.extend(px)
        rows.append(row)
    return rows


MARKS = [
    lambda dx, dy, r: abs(dx) < 4 and abs(dy) < 16,                       # bar
    lambda dx, dy, r: abs(dy) < 4 and abs(dx) < 16,                       # dash
    lambda dx, dy, r: (abs(dx) < 4 and abs(dy) < 16) or (abs(dy) < 4 and abs(dx) < 16),  # cross
    lambda dx, dy, r: 8 <= r <= 13,                                       # ring
    lambda dx, dy, r: r <= 8,                                             # dot
    lambda dx, dy, r: abs(dx - dy) < 5 and r < 18,                        # slash
    lambda dx, dy, r: abs(dx) + abs(dy) < 14,                             # diamond
    lambda dx, dy, r: dy > -12 and abs(dx) < (dy + 12) * 0.6 and dy < 12,  # triangle
    # question mark: a hook open to the lower left, its stem and its dot
    lambda dx, dy, r: (9 <= math.hypot(dx, dy + 8) <= 14 and not (dx < 0 and dy > -8))
    or (abs(dx) < 2.5 and 1 <= dy <= 11) or math.hypot(dx, dy - 18) <= 3.5,
]

RED, BLUE, WHITE, GREY = (214, 52, 38), (52, 96, 214), (200, 200, 205), (90, 96, 110)
ORANGE, GREEN, PURPLE, AMBER = (230, 120, 30), (40, 150, 90), (130, 70, 170), (240, 180, 50)

HINTS = {
    "armed": (RED, 5), "arrest": (BLUE, 3), "bigFire": (ORANGE, 7), "bigTech": (GREY, 2), "bomb": (PURPLE, 4),
    "chase": (BLUE, 1), "dead": (GREY, 6), "doctor": (GREEN, 2), "fire": (RED, 7), "fireUnit": (ORANGE, 0),
    "ladder": (ORANGE, 1), "medic": (GREEN, 0), "police": (BLUE, 0), "roadBlock": (AMBER, 1),
    "search": (AMBER, 3), "tech": (GREY, 0), "urgent": (RED, 4), "snowTech": (WHITE, 2), "infected": (GREEN, 6),
}
WORK = {
    "fireWork": (RED, 7), "techWork": (GREY, 0), "policeWork": (BLUE, 0), "medicalWork": (GREEN, 2),
    "handcuff": (BLUE, 3), "ticket": (AMBER, 1), "dead": (GREY, 6), "search": (AMBER, 3), "bleed": (RED, 4),
    "reprimand": (BLUE, 5), "bomb": (PURPLE, 4), "defaultTooltip": (GREY, 4),
    "OnSitePic_fire": (RED, 7), "OnSitePic_work": (GREY, 2), "OnSitePic_Searching": (AMBER, 3),
    "OnSitePic_Bomb": (PURPLE, 4),
}
SYMBOLS = {
    "sym_police": (BLUE, 0), "sym_medical": (GREEN, 2), "sym_fire": (RED, 7), "sym_event": (PURPLE, 6),
    "sym_search": (AMBER, 3), "sym_bigfire": (ORANGE, 7), "sym_default": (GREY, 8),
}
BACKGROUNDS = {
    "bg_one": ("square", (40, 48, 62)), "bg_two": ("square", (48, 56, 72)), "bg_three": ("square", (56, 64, 82)),
    "bg_ingame": ("square", (30, 36, 48)), "bg_zombie": ("square", (60, 90, 50)),
    "backing_police": ("ring", BLUE), "backing_fire": ("ring", RED), "backing_medical": ("ring", GREEN),
    "backing_event": ("ring", PURPLE),
}
# The facilities panel: one picture per buyable kind, the label's background
# and its hover frame.
FACILITIES = {
    "speed_camera": (AMBER, 1), "cctv": (GREY, 3), "drone": (PURPLE, 2), "fire_station": (RED, 7),
    "hospital": (GREEN, 2), "police_station": (BLUE, 0), "port": ((30, 150, 170), 6),
}

root = "data/Graphics/Icons"
for name, (color, mark) in HINTS.items():
    png(f"{root}/SceneHints/{name}.png", paint("disc", color, MARKS[mark]))
for name, (color, mark) in WORK.items():
    png(f"{root}/OnsiteWork/{name}.png", paint("disc", color, MARKS[mark]))
for name, (color, mark) in SYMBOLS.items():
    png(f"{root}/SceneTypes/{name}.png", paint("disc", color, MARKS[mark]))
for name, (shape, color) in BACKGROUNDS.items():
    png(f"{root}/SceneTypes/{name}.png", paint(shape, color, lambda dx, dy, r: False))
for name, (color, mark) in FACILITIES.items():
    png(f"{root}/Facilities/{name}.png", paint("disc", color, MARKS[mark]))
png(f"{root}/Facilities/label_background.png", paint("square", (40, 48, 62), lambda dx, dy, r: False))
png(f"{root}/Facilities/label_hover.png", paint("ring", WHITE, lambda dx, dy, r: False))
