#!/usr/bin/env python3
"""Paints the management screens' small flat icons into data/Graphics/Icons/:
the member cards' profession marks (gunIcon, medicalIcon, technicalIcon), the
driving mark (drivingIcon), a dispatcher's actions and districts
(dispatcher_actions, district_icon) and
the duty summary's member events (member_NEW_LEVEL, member_INJURED,
member_DEAD, member_PANDEMIC_ILL, member_DESTROYED), 48 x 48 pixels on a
transparent ground. Run from the repository root; it rewrites those files."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_vehicle_icons import Canvas  # noqa: E402

S = 48
LIGHT = (236, 240, 245, 255)
DARK = (40, 46, 58, 255)
RED = (220, 60, 60, 255)
GOLD = (246, 196, 64, 255)
GREEN = (96, 196, 110, 255)
FLAME = (246, 140, 50, 255)
GREY = (150, 156, 168, 255)


def gun(c):
    c.rect(8, 14, 40, 22, LIGHT)          # barrel and slide
    c.poly([(26, 22), (36, 22), (32, 38), (22, 38)], LIGHT)  # grip
    c.rect(20, 22, 27, 27, LIGHT)         # trigger guard
    c.rect(22, 23, 25, 25, (0, 0, 0, 0))


def medical(c):
    c.circle(24, 24, 20, LIGHT)
    c.rect(20, 10, 28, 38, RED)
    c.rect(10, 20, 38, 28, RED)


def technical(c):
    c.poly([(24, 4), (36, 22), (38, 32), (32, 42), (16, 42), (10, 32), (12, 22)], FLAME)
    c.poly([(24, 18), (30, 30), (28, 40), (20, 40), (18, 30)], GOLD)


def new_level(c):
    pts = []
    for k in range(10):
        r = 20 if k % 2 == 0 else 8
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((int(24 + r * math.cos(a)), int(25 + r * math.sin(a))))
    c.poly(pts, GOLD)


def injured(c):
    c.circle(24, 24, 20, RED)
    c.rect(20, 11, 28, 37, LIGHT)
    c.rect(11, 20, 37, 28, LIGHT)


def dead(c):
    c.poly([(12, 44), (12, 18), (16, 10), (32, 10), (36, 18), (36, 44)], GREY)
    c.rect(22, 16, 26, 36, DARK)
    c.rect(17, 21, 31, 25, DARK)


def pandemic(c):
    for k in range(8):
        a = k * math.pi / 4
        c.circle(int(24 + 18 * math.cos(a)), int(24 + 18 * math.sin(a)), 3, GREEN)
    c.circle(24, 24, 13, GREEN)
    c.circle(20, 21, 3, DARK)
    c.circle(28, 28, 2, DARK)


def destroyed(c):
    c.rect(8, 14, 40, 38, GREY)
    c.poly([(22, 14), (28, 14), (24, 24), (30, 30), (24, 38), (18, 38), (22, 30), (18, 24)], (0, 0, 0, 0))


def driving(c):
    c.circle(24, 24, 20, LIGHT)
    c.circle(24, 24, 15, (0, 0, 0, 0))
    c.circle(24, 24, 5, LIGHT)
    c.rect(6, 22, 42, 27, LIGHT)          # the wheel's cross bar
    c.rect(22, 24, 27, 42, LIGHT)         # and its lower spoke


def dispatcher_actions(c):
    c.poly([(28, 4), (12, 28), (22, 28), (18, 44), (36, 18), (26, 18), (30, 4)], GOLD)


def district(c):
    c.circle(24, 18, 14, LIGHT)
    c.poly([(12, 24), (36, 24), (24, 44)], LIGHT)
    c.circle(24, 18, 6, (0, 0, 0, 0))


ICONS = {
    "gunIcon": gun,
    "medicalIcon": medical,
    "technicalIcon": technical,
    "drivingIcon": driving,
    "dispatcher_actions": dispatcher_actions,
    "district_icon": district,
    "member_NEW_LEVEL": new_level,
    "member_INJURED": injured,
    "member_DEAD": dead,
    "member_PANDEMIC_ILL": pandemic,
    "member_DESTROYED": destroyed,
}


def main():
    out = Path("data/Graphics/Icons")
    for name, paint in ICONS.items():
        c = Canvas(S, S)
        paint(c)
        (out / (name + ".png")).write_bytes(c.png())


if __name__ == "__main__":
    main()
