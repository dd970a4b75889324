#!/usr/bin/env python3
"""Paints the flat vehicle icons of data/Vehicles/<id>.png: a light side view
of the vehicle's kind (car, bike, van, truck, helicopter, plane, boat, jet ski,
pontoon, horse, field station) on a transparent ground, 128 x 64 pixels. The
kind comes from the catalogue entry's id and terrain. Run from the repository
root; it rewrites every icon of the catalogue files it reads."""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_mail_pictures import Canvas as FlatCanvas, RepositoryRoot  # noqa: E402

W, H = 128, 64
BODY = (236, 240, 245, 255)
DARK = (40, 46, 58, 255)
GLASS = (150, 190, 230, 255)


class Canvas(FlatCanvas):
    def __init__(self, w=W, h=H):
        super().__init__(w, h)

    def wheel(self, cx, cy, r=7):
        self.circle(cx, cy, r, DARK)
        self.circle(cx, cy, r // 2, BODY)


def car(c):
    c.poly([(14, 44), (14, 32), (36, 30), (48, 20), (84, 20), (98, 30), (114, 32), (114, 44)], BODY)
    c.poly([(52, 23), (66, 23), (66, 30), (44, 30)], GLASS)
    c.poly([(70, 23), (82, 23), (92, 30), (70, 30)], GLASS)
    c.wheel(36, 46)
    c.wheel(92, 46)


def van(c):
    c.rect(12, 16, 104, 44, BODY)
    c.poly([(104, 24), (116, 32), (116, 44), (104, 44)], BODY)
    c.poly([(104, 26), (112, 32), (104, 32)], GLASS)
    c.rect(20, 22, 40, 30, GLASS)
    c.wheel(32, 46)
    c.wheel(96, 46)


def truck(c):
    c.rect(8, 14, 86, 44, BODY)
    c.rect(88, 22, 118, 44, BODY)
    c.rect(96, 26, 112, 33, GLASS)
    c.wheel(24, 47)
    c.wheel(44, 47)
    c.wheel(102, 47)


def ladder(c):
    truck(c)
    for x in range(14, 84, 8):
        c.rect(x, 8, x + 2, 14, BODY)
    c.rect(10, 8, 86, 10, BODY)


def bike(c):
    c.wheel(36, 44, 10)
    c.wheel(92, 44, 10)
    c.poly([(40, 40), (56, 26), (80, 26), (90, 40), (80, 34), (56, 34)], BODY)
    c.rect(74, 18, 82, 26, BODY)


def heli(c):
    c.rect(20, 10, 108, 13, BODY)
    c.rect(62, 13, 66, 20, BODY)
    c.circle(72, 32, 13, BODY)
    c.rect(20, 28, 72, 34, BODY)
    c.rect(14, 22, 20, 34, BODY)
    c.circle(78, 30, 6, GLASS)
    c.rect(56, 46, 92, 48, BODY)


def plane(c):
    c.poly([(10, 30), (100, 26), (118, 32), (100, 38), (10, 36)], BODY)
    c.poly([(48, 30), (70, 30), (56, 50), (46, 50)], BODY)
    c.poly([(12, 30), (22, 30), (16, 14), (10, 14)], BODY)
    c.rect(96, 28, 106, 32, GLASS)


def boat(c):
    c.poly([(8, 34), (120, 34), (104, 50), (20, 50)], BODY)
    c.rect(44, 20, 84, 34, BODY)
    c.rect(50, 24, 78, 30, GLASS)


def big_boat(c):
    c.poly([(4, 30), (124, 30), (108, 52), (16, 52)], BODY)
    c.rect(30, 14, 96, 30, BODY)
    c.rect(40, 8, 70, 14, BODY)
    for x in range(36, 92, 12):
        c.rect(x, 18, x + 8, 24, GLASS)


def jetski(c):
    c.poly([(20, 40), (110, 40), (98, 50), (28, 50)], BODY)
    c.poly([(56, 40), (70, 28), (78, 28), (72, 40)], BODY)


def pontoon(c):
    c.rect(10, 38, 118, 48, BODY)
    c.rect(26, 30, 60, 38, BODY)
    c.rect(70, 28, 100, 38, BODY)


def horse(c):
    c.poly([(30, 26), (88, 26), (96, 16), (106, 18), (102, 30), (90, 36), (34, 36)], BODY)
    for x in (36, 46, 78, 88):
        c.rect(x, 36, x + 4, 52, BODY)
    c.rect(24, 26, 30, 40, BODY)


def station(c):
    c.rect(10, 16, 118, 44, BODY)
    c.poly([(10, 16), (64, 4), (118, 16)], BODY)
    c.rect(56, 26, 72, 44, DARK)
    c.wheel(28, 48)
    c.wheel(100, 48)


def kind_of(vid, terrain):
    v = vid.lower()
    if "station" in v or "fieldhospital" in v:
        return station
    if "boathuge" in v:
        return big_boat
    if "jetski" in v:
        return jetski
    if "pontoon" in v:
        return pontoon
    if terrain.startswith("water") or "boat" in v:
        return boat
    if "plane" in v:
        return plane
    if terrain == "air" or "heli" in v:
        return heli
    if "bike" in v:
        return bike
    if "horse" in v:
        return horse
    if "ladder" in v:
        return ladder
    if "truck" in v or "tank" in v or "cannon" in v or "prison" in v:
        return truck
    if "van" in v or "trans" in v or "pickup" in v:
        return van
    return car


def main():
    root = RepositoryRoot(__doc__)
    out = root / "data" / "Vehicles"
    out.mkdir(parents=True, exist_ok=True)
    for xml in sorted((root / "data" / "Catalogue").glob("*.xml")):
        for m in re.finditer(r"<vehicle\b[^>]*>", xml.read_text(encoding="utf-8")):
            tag = m.group(0)
            vid = re.search(r'\bid="([^"]+)"', tag)
            terrain = re.search(r'\bterrain="([^"]*)"', tag)
            if not vid or not re.fullmatch(r"[A-Za-z0-9_]+", vid.group(1)):
                continue
            c = Canvas()
            kind_of(vid.group(1), terrain.group(1) if terrain else "")(c)
            (out / (vid.group(1) + ".png")).write_bytes(c.png())
            print(vid.group(1))


if __name__ == "__main__":
    main()
