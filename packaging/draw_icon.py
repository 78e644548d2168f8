#!/usr/bin/python3
"""Draws the desktop icon, packaging/pancake.png: a pancake in a pan, in the kitchen palette."""
import math
import os

import cairo

SIZE = 256
INK = (0x4A / 255, 0x2C / 255, 0x17 / 255)


def hex_rgb(value):
    return tuple(int(value[i:i + 2], 16) / 255 for i in (1, 3, 5))


def main():
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE, SIZE)
    c = cairo.Context(surface)
    # Handle, pan, pancake, a strawberry heart; ink outlines as on every sticker.
    c.set_line_width(8)
    c.rectangle(168, 148, 80, 30)
    c.set_source_rgb(*hex_rgb("#3A3940"))
    c.fill_preserve()
    c.set_source_rgb(*INK)
    c.stroke()
    for radius, colour in ((112, "#3A3940"), (96, "#26272C"), (80, "#F7D56A")):
        c.arc(122, 134, radius, 0, 2 * math.pi)
        c.set_source_rgb(*hex_rgb(colour))
        c.fill_preserve()
        c.set_source_rgb(*INK)
        c.stroke()
    c.move_to(122, 176)
    c.curve_to(60, 130, 96, 78, 122, 110)
    c.curve_to(148, 78, 184, 130, 122, 176)
    c.set_source_rgb(*hex_rgb("#FF4B55"))
    c.fill_preserve()
    c.set_source_rgb(*INK)
    c.stroke()
    surface.write_to_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "pancake.png"))


if __name__ == "__main__":
    main()
