#!/usr/bin/env python3
"""Paints the flat map markers of data/Graphics/Icons/POIs/<name>.png: a disc
in the service's colour with a white sign (police shield, fire flame, hospital
cross, port anchor), the grey marker of a lost station, the added and field
stations' variants (a white ring), and plain coloured discs for the debugging
markers of other points of interest; 64 x 64 pixels. Run from the repository
root; it rewrites every marker."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_vehicle_icons import Canvas  # noqa: E402

S = 64
WHITE = (250, 250, 250, 255)
POLICE = (38, 84, 196, 255)
FIRE = (214, 48, 38, 255)
MEDIC_RED = (210, 36, 44, 255)
PORT = (22, 58, 110, 255)
GREY = (120, 124, 130, 255)
DARK = (40, 44, 52, 255)


def disc(colour, ring=False):
    c = Canvas(S, S)
    c.circle(32, 32, 30, DARK)
    c.circle(32, 32, 27, colour)
    if ring:
        c.circle(32, 32, 24, WHITE)
        c.circle(32, 32, 21, colour)
    return c


def police(ring=False):
    c = disc(POLICE, ring)
    c.poly([(20, 18), (44, 18), (44, 34), (32, 47), (20, 34)], WHITE)
    c.poly([(24, 22), (40, 22), (40, 33), (32, 42), (24, 33)], POLICE)
    c.rect(30, 26, 34, 36, WHITE)
    return c


def fire(ring=False):
    c = disc(FIRE, ring)
    c.poly([(31, 12), (37, 24), (41, 17), (46, 32), (45, 42), (39, 48), (25, 48), (19, 42), (18, 32), (23, 21),
            (27, 27)], WHITE)
    c.poly([(32, 30), (37, 38), (36, 45), (28, 45), (27, 38)], FIRE)
    return c


def hospital(ring=False):
    c = disc(WHITE, ring)
    if ring:
        c.circle(32, 32, 24, MEDIC_RED)
        c.circle(32, 32, 21, WHITE)
    c.rect(27, 16, 37, 48, MEDIC_RED)
    c.rect(16, 27, 48, 37, MEDIC_RED)
    return c


def port():
    c = disc(PORT)
    c.rect(30, 16, 34, 46, WHITE)
    c.rect(23, 21, 41, 25, WHITE)
    c.circle(32, 15, 4, WHITE)
    c.circle(32, 15, 2, PORT)
    for x0, x1 in ((18, 30), (34, 46)):
        c.rect(x0, 42, x1, 46, WHITE)
    c.rect(18, 36, 22, 46, WHITE)
    c.rect(42, 36, 46, 46, WHITE)
    return c


def lost():
    c = disc(GREY)
    for i in range(-14, 15):
        c.rect(32 + i - 2, 32 + i - 2, 32 + i + 2, 32 + i + 2, DARK)
        c.rect(32 + i - 2, 32 - i - 2, 32 + i + 2, 32 - i + 2, DARK)
    return c


def plain(colour):
    c = disc(colour)
    c.circle(32, 32, 8, WHITE)
    return c


MARKERS = {
    "i_station": police(), "police_bg": police(), "police_bg_mobile": police(True),
    "i_firestation": fire(), "fire_bg": fire(), "fire_bg_mobile": fire(True),
    "i_hospital": hospital(), "medic_bg": hospital(), "medic_bg_mobile": hospital(True),
    "i_port": port(), "i_harbor": port(),
    "i_station_dead": lost(),
    "i_poi": plain(GREY),
    "i_bank": plain((40, 140, 70, 255)), "i_coast": plain((40, 150, 200, 255)),
    "i_rail": plain((90, 90, 90, 255)), "i_park": plain((70, 170, 60, 255)),
    "i_restaurant": plain((220, 140, 40, 255)), "i_school": plain((200, 170, 40, 255)),
    "i_bridge": plain((140, 100, 60, 255)), "i_airport": plain((120, 80, 180, 255)),
    "i_building": plain((160, 120, 110, 255)),
}


def main():
    out = Path("data/Graphics/Icons/POIs")
    out.mkdir(parents=True, exist_ok=True)
    for name, canvas in MARKERS.items():
        (out / f"{name}.png").write_bytes(canvas.png())
        print(name)


if __name__ == "__main__":
    main()
