#!/usr/bin/env python3
"""Paints the cross-promotion screen's packaged banner pictures,
data/Launcher/<app id>.png, one per app of data/Launcher/launcherSettings.json:
a flat scene per app. Plain Python, no imaging library; reuses the mail
pictures' canvas. Run from the repository root; it rewrites every picture."""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_mail_pictures import Canvas  # noqa: E402

W, H = 300, 140


def rescue(c):
    c.rect(0, 0, W, H, (28, 56, 96, 255))
    c.rect(0, 100, W, H, (52, 60, 72, 255))
    c.rect(60, 64, 200, 104, (214, 52, 48, 255))      # the ambulance's body
    c.rect(200, 76, 240, 104, (214, 52, 48, 255))     # its cab
    c.rect(112, 72, 148, 84, (246, 248, 250, 255))    # the cross
    c.rect(124, 66, 136, 90, (246, 248, 250, 255))
    c.circle(92, 106, 12, (24, 26, 30, 255))
    c.circle(208, 106, 12, (24, 26, 30, 255))
    c.rect(120, 54, 140, 64, (64, 148, 240, 255))     # the light bar


def harbour(c):
    c.rect(0, 0, W, H, (120, 186, 226, 255))
    c.rect(0, 92, W, H, (24, 84, 140, 255))
    c.poly([(70, 92), (230, 92), (210, 116), (90, 116)], (242, 196, 60, 255))  # the boat's hull
    c.rect(130, 62, 180, 92, (246, 248, 250, 255))    # its wheelhouse
    c.circle(250, 34, 16, (250, 224, 120, 255))       # the sun


def sky(c):
    c.rect(0, 0, W, H, (238, 150, 84, 255))
    c.rect(0, 110, W, H, (80, 62, 74, 255))
    c.rect(100, 56, 210, 76, (40, 44, 56, 255))       # the helicopter's body
    c.rect(60, 46, 250, 50, (40, 44, 56, 255))        # its rotor
    c.rect(150, 50, 156, 56, (40, 44, 56, 255))
    c.rect(40, 62, 100, 68, (40, 44, 56, 255))        # its tail
    c.rect(110, 84, 200, 88, (40, 44, 56, 255))       # its skids


PAINTERS = {"hm_rescue_rush": rescue, "hm_harbour_watch": harbour, "hm_sky_patrol": sky}


def main():
    folder = Path("data/Launcher")
    settings = json.loads((folder / "launcherSettings.json").read_text())
    for app in settings["steamAppsIds"]:
        canvas = Canvas(W, H)
        PAINTERS[app["id"]](canvas)
        canvas.write(folder / (app["id"] + ".png"))


if __name__ == "__main__":
    main()
