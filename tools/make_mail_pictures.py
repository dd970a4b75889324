#!/usr/bin/env python3
"""Paints the mail tab's flat pictures and the member rows' salary icons:
data/Graphics/Mail/background.png (the rounded square behind a mail icon),
data/Graphics/Mail/Icons/<id>.png (the custom mail icons a mail type names),
data/Mails/Attachments/<name>.png (picture attachments) and
data/Graphics/Shared/<name>.png (named shared sprites). Plain Python, no
imaging library. Run from the repository root; it rewrites every picture."""
import argparse
import os
import struct
import sys
import zlib
from pathlib import Path

WHITE = (246, 248, 250, 255)
DARK = (36, 42, 54, 255)


class Canvas:
    def __init__(self, w, h, ground=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[ground] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def circle(self, cx, cy, r, c):
        for y in range(max(0, cy - r), min(self.h, cy + r + 1)):
            for x in range(max(0, cx - r), min(self.w, cx + r + 1)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px[y][x] = c

    def rounded(self, x0, y0, x1, y1, r, c):
        self.rect(x0 + r, y0, x1 - r, y1, c)
        self.rect(x0, y0 + r, x1, y1 - r, c)
        for cx, cy in ((x0 + r, y0 + r), (x1 - r - 1, y0 + r), (x0 + r, y1 - r - 1), (x1 - r - 1, y1 - r - 1)):
            self.circle(cx, cy, r, c)

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(max(0, min(ys)), min(self.h, max(ys) + 1)):
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(a)), min(self.w, int(b) + 1)):
                    self.px[y][x] = c

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    def write(self, path):
        path.parent.mkdir(parents=True, exist_ok=True)
        tmp = path.with_suffix(".tmp")
        tmp.write_bytes(self.png())
        os.replace(tmp, path)


# --- mail icons: 64 x 64, a white mark on a transparent ground -----------------

def envelope(c):
    c.rect(12, 20, 52, 46, WHITE)
    c.poly([(12, 20), (52, 20), (32, 36)], DARK)
    c.poly([(14, 20), (50, 20), (32, 33)], WHITE)


def unknown(c):
    envelope(c)
    c.circle(32, 40, 3, DARK)


def weather(c):
    for cx, cy, r in ((24, 28, 9), (36, 24, 11), (44, 30, 8)):
        c.circle(cx, cy, r, WHITE)
    c.rect(16, 30, 50, 38, WHITE)
    for x in (22, 32, 42):
        c.poly([(x, 42), (x + 3, 42), (x - 1, 52), (x - 4, 52)], WHITE)


def fleet(c):
    c.rounded(10, 28, 54, 42, 4, WHITE)
    c.poly([(18, 28), (24, 18), (42, 18), (48, 28)], WHITE)
    c.rect(24, 21, 32, 27, DARK)
    c.rect(34, 21, 42, 27, DARK)
    for x in (20, 44):
        c.circle(x, 42, 6, DARK)
        c.circle(x, 42, 3, WHITE)


def gear(c):
    c.poly([(32, 10), (50, 18), (48, 36), (32, 54), (16, 36), (14, 18)], WHITE)
    c.poly([(32, 18), (42, 22), (41, 34), (32, 45), (23, 34), (22, 22)], DARK)


def tip(c):
    c.circle(32, 26, 14, WHITE)
    c.rect(26, 38, 38, 48, WHITE)
    c.rect(26, 42, 38, 44, DARK)
    c.rect(28, 48, 36, 52, WHITE)


MAIL_ICONS = {"unknown_icon": unknown, "weather_icon": weather, "fleet_icon": fleet, "gear_icon": gear,
              "tip_icon": tip}


# --- shared sprites: 32 x 32 salary marks ----------------------------------------

def coin(c):
    c.circle(16, 16, 13, (232, 190, 70, 255))
    c.circle(16, 16, 9, (250, 214, 100, 255))
    c.rect(14, 9, 18, 23, (200, 150, 40, 255))


def paw(c):
    c.circle(16, 20, 7, (214, 160, 110, 255))
    for cx, cy in ((8, 11), (13, 6), (19, 6), (24, 11)):
        c.circle(cx, cy, 3, (214, 160, 110, 255))


def robot(c):
    c.rounded(6, 9, 26, 27, 3, (160, 176, 196, 255))
    c.rect(15, 3, 17, 9, (160, 176, 196, 255))
    c.circle(16, 3, 2, (230, 90, 70, 255))
    c.circle(12, 16, 2, DARK)
    c.circle(20, 16, 2, DARK)
    c.rect(11, 21, 21, 23, DARK)


SHARED = {"salary_default": coin, "salary_dog": paw, "salary_robot": robot}


# --- attachments ------------------------------------------------------------------

def new_vehicle():
    """The fleet office's photo of a new vehicle in the garage: an orange hall
    with an open door and a white car on its grey floor."""
    c = Canvas(240, 150, (120, 170, 220, 255))
    c.rect(0, 120, 240, 150, (96, 104, 112, 255))
    c.rect(20, 30, 220, 120, (226, 132, 54, 255))
    c.poly([(10, 34), (120, 6), (230, 34)], (186, 96, 40, 255))
    c.rect(50, 58, 190, 120, (58, 62, 70, 255))
    for x in range(50, 190, 10):
        c.rect(x, 58, x + 1, 64, (90, 96, 104, 255))
    c.rounded(70, 92, 170, 114, 5, WHITE)
    c.poly([(88, 92), (102, 76), (140, 76), (154, 92)], WHITE)
    c.rect(104, 80, 118, 90, (150, 190, 230, 255))
    c.rect(122, 80, 138, 90, (150, 190, 230, 255))
    c.rect(112, 70, 130, 76, (40, 90, 210, 255))
    for x in (92, 148):
        c.circle(x, 114, 9, DARK)
        c.circle(x, 114, 4, (200, 204, 210, 255))
    return c


ATTACHMENTS = {"new_vehicle": new_vehicle}


def RepositoryRoot(doc):
    """The repository root named on the command line (default: here); an option
    or a folder without data/ is refused, so a mistyped argument never becomes
    a folder the pictures are written into."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("root", nargs="?", default=".", help="the repository root (default: the current folder)")
    root = Path(parser.parse_args().root)
    if not (root / "data").is_dir():
        parser.error(f"{root} holds no data folder: give the repository root")
    return root


def main():
    root = RepositoryRoot(__doc__) / "data"
    back = Canvas(64, 64)
    back.rounded(0, 0, 64, 64, 10, (52, 96, 160, 255))
    back.write(root / "Graphics" / "Mail" / "background.png")
    for name, paint in MAIL_ICONS.items():
        c = Canvas(64, 64)
        paint(c)
        c.write(root / "Graphics" / "Mail" / "Icons" / (name + ".png"))
    for name, paint in SHARED.items():
        c = Canvas(32, 32)
        paint(c)
        c.write(root / "Graphics" / "Shared" / (name + ".png"))
    for name, paint in ATTACHMENTS.items():
        paint().write(root / "Mails" / "Attachments" / (name + ".png"))


if __name__ == "__main__":
    main()
