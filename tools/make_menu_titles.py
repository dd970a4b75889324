#!/usr/bin/env python3
"""Paints the main menu's title pictures: data/Graphics/Menu/title_tall.png
(a tall window's: the beacon over CONTROL and ROOM stacked),
data/Graphics/Menu/title_wide.png (a wide window's: the beacon beside the two
words on one line) and data/Graphics/Menu/title_plate.png (the band behind the
title: dark at its top, the amber rule along its foot, drawn turned a half
turn on a wide window). Block letters of our own, the night-blue and amber of
the dispatch screens. Plain Python, no imaging library; reuses the mail
pictures' canvas. Run from the repository root; it rewrites every picture."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_mail_pictures import Canvas  # noqa: E402

AMBER = (240, 200, 60, 255)
WHITE = (234, 238, 246, 255)
RED = (214, 52, 48, 255)
BLUE = (64, 148, 240, 255)

# 5x7 block letters, one row a string.
GLYPHS = {
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
}


def word(c, text, x0, y0, scale, colour):
    for k, ch in enumerate(text):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "#":
                    x = x0 + (k * 6 + col) * scale
                    y = y0 + row * scale
                    c.rect(x, y, x + scale, y + scale, colour)


def width(text, scale):
    return (len(text) * 6 - 1) * scale


def beacon(c, cx, top, size):
    """A dispatch beacon: an amber dome with a red and a blue lamp, on a white base."""
    c.circle(cx, top + size, size, AMBER)
    c.rect(cx - size - 1, top + size, cx + size + 2, top + 2 * size + 1, (0, 0, 0, 0))
    c.rect(cx - size - 6, top + size, cx + size + 6, top + size + size // 3, WHITE)
    c.circle(cx - size // 2, top + size * 2 // 3, size // 5, RED)
    c.circle(cx + size // 2, top + size * 2 // 3, size // 5, BLUE)


def tall():
    c = Canvas(300, 220)
    beacon(c, 150, 6, 40)
    for text, y, scale in (("CONTROL", 70, 6), ("ROOM", 126, 10)):
        word(c, text, (300 - width(text, scale)) // 2, y, scale, WHITE)
    c.rect(40, 206, 260, 212, AMBER)
    return c


def wide():
    c = Canvas(600, 100)
    beacon(c, 50, 20, 36)
    x = 110
    word(c, "CONTROL", x, 22, 7, WHITE)
    word(c, "ROOM", x + width("CONTROL", 7) + 28, 22, 7, WHITE)
    c.rect(110, 86, 590, 92, AMBER)
    return c


def plate():
    """Night-blue, darker towards its top, with the amber rule at its foot."""
    c = Canvas(64, 64)
    for y in range(64):
        shade = 8 + y // 4
        c.rect(0, y, 64, y + 1, (shade, shade + 8, shade + 30, 235))
    c.rect(0, 58, 64, 64, AMBER)
    return c


def main():
    folder = Path("data/Graphics/Menu")
    for name, painter in (("title_tall", tall), ("title_wide", wide), ("title_plate", plate)):
        painter().write(folder / (name + ".png"))


if __name__ == "__main__":
    main()
