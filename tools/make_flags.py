#!/usr/bin/env python3
"""Paints the flat country flags the menu's rows show by ISO code,
data/Graphics/Flags/<code>.png, 48 x 32: the European flags that are stripes,
crosses or simple shapes (no coats of arms), for cities of a player's own map
extract. Monaco, Liechtenstein and the default flag are kept as they are.
Plain Python, no imaging library; reuses the mail pictures' canvas. Run from
the repository root; it rewrites the pictures it paints."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_mail_pictures import Canvas  # noqa: E402

W, H = 48, 32


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


def bands(c, colours, vertical, weights=None):
    weights = weights or [1] * len(colours)
    total, start = sum(weights), 0
    size = W if vertical else H
    for colour, weight in zip(colours, weights):
        end = start + weight
        a, b = round(start * size / total), round(end * size / total)
        if vertical:
            c.rect(a, 0, b, H, rgb(colour))
        else:
            c.rect(0, a, W, b, rgb(colour))
        start = end


def nordic(c, ground, cross, inner=None):
    c.rect(0, 0, W, H, rgb(ground))
    c.rect(14, 0, 22, H, rgb(cross))
    c.rect(0, 12, W, 20, rgb(cross))
    if inner:
        c.rect(16, 0, 20, H, rgb(inner))
        c.rect(0, 14, W, 18, rgb(inner))


def switzerland(c):
    c.rect(0, 0, W, H, rgb("DA291C"))
    c.rect(21, 7, 27, 25, rgb("FFFFFF"))
    c.rect(15, 13, 33, 19, rgb("FFFFFF"))


def czechia(c):
    bands(c, ["FFFFFF", "D7141A"], False)
    c.poly([(0, 0), (24, 16), (0, 32)], rgb("11457E"))


def greece(c):
    bands(c, ["0D5EAF", "FFFFFF"] * 4 + ["0D5EAF"], False)
    c.rect(0, 0, 18, 18, rgb("0D5EAF"))
    c.rect(7, 0, 11, 18, rgb("FFFFFF"))
    c.rect(0, 7, 18, 11, rgb("FFFFFF"))


# Horizontal bands, top first.
ROWS = {
    "DE": ["000000", "DD0000", "FFCE00"],
    "AT": ["C8102E", "FFFFFF", "C8102E"],
    "NL": ["AE1C28", "FFFFFF", "21468B"],
    "LU": ["ED2939", "FFFFFF", "00A1DE"],
    "HU": ["CE2939", "FFFFFF", "477050"],
    "BG": ["FFFFFF", "00966E", "D62612"],
    "EE": ["0072CE", "000000", "FFFFFF"],
    "LT": ["FDB913", "006A44", "C1272D"],
    "RU": ["FFFFFF", "0039A6", "D52B1E"],
    "UA": ["0057B7", "FFD700"],
    "PL": ["FFFFFF", "DC143C"],
}
# Vertical bands, left first.
COLUMNS = {
    "FR": ["002395", "FFFFFF", "ED2939"],
    "IT": ["009246", "FFFFFF", "CE2B37"],
    "BE": ["000000", "FDDA24", "EF3340"],
    "IE": ["169B62", "FFFFFF", "FF883E"],
    "RO": ["002B7F", "FCD116", "CE1126"],
}
NORDIC = {
    "DK": ("C8102E", "FFFFFF", None),
    "SE": ("006AA7", "FECC02", None),
    "NO": ("BA0C2F", "FFFFFF", "00205B"),
    "FI": ("FFFFFF", "002F6C", None),
    "IS": ("02529C", "FFFFFF", "DC1E35"),
}


def flags():
    out = {}
    for code, colours in ROWS.items():
        out[code] = lambda c, colours=colours: bands(c, colours, False)
    out["LV"] = lambda c: bands(c, ["9E3039", "FFFFFF", "9E3039"], False, [2, 1, 2])
    # Spain's civil flag: red, a double yellow band, red; no arms.
    out["ES"] = lambda c: bands(c, ["AA151B", "F1BF00", "AA151B"], False, [1, 2, 1])
    for code, colours in COLUMNS.items():
        out[code] = lambda c, colours=colours: bands(c, colours, True)
    for code, (ground, cross, inner) in NORDIC.items():
        out[code] = lambda c, g=ground, x=cross, i=inner: nordic(c, g, x, i)
    out["CH"] = switzerland
    out["CZ"] = czechia
    out["GR"] = greece
    return out


def main():
    folder = Path("data/Graphics/Flags")
    for code, paint in sorted(flags().items()):
        c = Canvas(W, H, (255, 255, 255, 255))
        paint(c)
        c.write(folder / f"{code}.png")
    print(f"{len(flags())} flags in {folder}")


if __name__ == "__main__":
    main()
