#!/usr/bin/env python3
"""Draws bitmap 5, the tool pictures, into tools.bmp beside this script.

37 x 55 pixels, 4 bits per pixel, the standard 16 colours, light grey ground.
One picture per tool row, top to bottom in tool-table order, each within the
leftmost 16 columns of its band of rows:
    rows  1-15  Simple: a sine wave over its axis
    rows 18-31  FM: a modulator operator feeding a carrier lettered FM
    rows 35-45  DTMF/MF: a push-button desk telephone

The pictures are drawn as text below, one character per pixel:
    .  light grey (the ground)   k  black   g  dark grey   w  white

Run it after changing a picture and commit tools.bmp with it: the build takes
the committed bitmap and needs no Python. --png FILE also writes an enlarged
copy for looking at.
"""

import math
import os
import sys

from bitmap_files import bmp_bytes, png_bytes

WIDTH = 37
HEIGHT = 55

BLACK, LIGHT_GREY, DARK_GREY, WHITE = 0, 7, 8, 15
INK = {'.': LIGHT_GREY, 'k': BLACK, 'g': DARK_GREY, 'w': WHITE}


def sine_wave():
    """One period of a sine across 16 columns, peaks on the first and last
    rows, over a dark grey axis; each column joined to its neighbours so the
    steep parts have no gaps."""
    width, rows, axis, amplitude = 16, 15, 7, 6.9
    grid = [['.'] * width for _ in range(rows)]
    grid[axis] = ['g'] * width
    level = [axis - amplitude * math.sin(2 * math.pi * (x + 0.5) / width) for x in range(width)]
    for x in range(width):
        spans = [round(level[x])]
        for neighbour in (x - 1, x + 1):
            if 0 <= neighbour < width:
                spans.append(round((level[x] + level[neighbour]) / 2))
        for y in range(min(spans), max(spans) + 1):
            grid[y][x] = 'k'
    return [''.join(row) for row in grid]


FM_OPERATORS = [
    '.....kkkkk......',
    '.....kwwwkg.....',
    '.....kwwwkg.....',
    '.....kkkkkg.....',
    '......gkggg.....',
    '.kkkkkkkkkkkkk..',
    '.kwwwwwwwwwwwkg.',
    '.kwkkkwkwwwkwkg.',
    '.kwkwwwkkwkkwkg.',
    '.kwkkwwkwkwkwkg.',
    '.kwkwwwkwwwkwkg.',
    '.kwkwwwkwwwkwkg.',
    '.kwwwwwwwwwwwkg.',
    '.kkkkkkkkkkkkkg.',
]

TELEPHONE = [
    '..kkkkkkkkkkkk..',
    '.kwwwwwwwwwwwwk.',
    'kwwkkkkkkkkkkwwk',
    'kwwk.g....g.kwwk',
    '.kk.kkkkkkkk.kk.',
    '...kwwwwwwwwk...',
    '..kwggwggwggwk..',
    '..kwwwwwwwwwwk..',
    '.kwwggwggwggwwk.',
    'kwwwwwwwwwwwwwwk',
    'kkkkkkkkkkkkkkkk',
]

# (first row, picture) in tool-table order.
PICTURES = [(1, sine_wave()), (18, FM_OPERATORS), (35, TELEPHONE)]


def draw():
    pixels = [[LIGHT_GREY] * WIDTH for _ in range(HEIGHT)]
    for top, picture in PICTURES:
        for dy, row in enumerate(picture):
            assert len(row) == 16, row
            for x, ink in enumerate(row):
                pixels[top + dy][x] = INK[ink]
    return pixels


def main(arguments):
    pixels = draw()
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'tools.bmp'), 'wb') as out:
        out.write(bmp_bytes(pixels))
    if len(arguments) == 2 and arguments[0] == '--png':
        with open(arguments[1], 'wb') as out:
            out.write(png_bytes(pixels, 8))
    elif arguments:
        sys.exit('usage: draw_tool_pictures.py [--png FILE]')


if __name__ == '__main__':
    main(sys.argv[1:])
