#!/usr/bin/env python3
"""Draws bitmaps 10 to 22, the FM dialog's configuration diagrams, into
configuration_NN.bmp beside this script (NN the bitmap id; configuration n is
bitmap n + 9).

73 x 70 pixels, 4 bits per pixel, the standard 16 colours, of which four are
used: magenta ground, red box interiors, white digits, black outlines and
lines. Each operator is a red 14 x 11 interior in a black outline whose four
corners stay ground (16 x 13 with cut corners), its number in white in the
middle. Operator 1 sits in the bottom row (interiors from y = 49); a modulator
stacked above its box sits 16 rows higher (y = 33, 17, 1); a row of summed
modulators sits at y = 29. The output leaves from the bottom row down the
centre column, x = 36, to an arrow head on the last three rows:

      [2] [3]        summed boxes drop 3 pixels from the middle of their
       |___|         bottom outlines onto a bar; the bar's line goes on down
         |           to the box it modulates, or to the output
        [1]
         |
         v

Run it after changing a diagram and commit the .bmp files with it: the build
takes the committed bitmaps and needs no Python. --png FILE also writes all
thirteen side by side, enlarged, for looking at.
"""

import os
import sys

from bitmap_files import bmp_bytes, png_bytes

WIDTH = 73
HEIGHT = 70
CENTRE = 36  # the output line and the arrow's tip

BLACK, RED, MAGENTA, WHITE = 0, 9, 13, 15

BOX_WIDTH, BOX_HEIGHT = 14, 11  # the red interior
DIGITS = {
    1: ['..w..', '.ww..', 'w.w..', '..w..', '..w..', '..w..', '..w..', '..w..', 'wwwww'],
    2: ['.www.', 'w...w', '....w', '....w', '...w.', '..w..', '.w...', 'w....', 'wwwww'],
    3: ['.www.', 'w...w', '....w', '....w', '..ww.', '....w', '....w', 'w...w', '.www.'],
    4: ['...w.', '..ww.', '.w.w.', 'w..w.', 'w..w.', 'wwwww', '...w.', '...w.', '...w.'],
}

# Configuration n: the left and top of each operator's interior, and its
# structure: ('above', a, b) stacks modulator a directly over b; ('sum', [..],
# target) sums the boxes into operator `target`, or into the output (None).
# A configuration whose bottom row is not summed sends operator 1 out.
CONFIGURATIONS = {
    1: ({1: (29, 49)}, []),
    2: ({1: (20, 49), 2: (39, 49)}, [('sum', [1, 2], None)]),
    3: ({1: (29, 49), 2: (29, 33)}, [('above', 2, 1)]),
    4: ({1: (10, 49), 2: (29, 49), 3: (48, 49)}, [('sum', [1, 2, 3], None)]),
    5: ({1: (29, 49), 2: (19, 29), 3: (38, 29)}, [('sum', [2, 3], 1)]),
    6: ({1: (20, 49), 2: (20, 33), 3: (39, 49)}, [('above', 2, 1), ('sum', [1, 3], None)]),
    7: ({1: (29, 49), 2: (29, 33), 3: (29, 17)}, [('above', 3, 2), ('above', 2, 1)]),
    8: ({1: (20, 49), 2: (11, 29), 3: (30, 29), 4: (39, 49)},
        [('sum', [2, 3], 1), ('sum', [1, 4], None)]),
    9: ({1: (29, 49), 2: (10, 29), 3: (29, 29), 4: (48, 29)}, [('sum', [2, 3, 4], 1)]),
    10: ({1: (20, 49), 2: (20, 33), 3: (20, 17), 4: (39, 49)},
         [('above', 3, 2), ('above', 2, 1), ('sum', [1, 4], None)]),
    11: ({1: (1, 49), 2: (20, 49), 3: (39, 49), 4: (58, 49)}, [('sum', [1, 2, 3, 4], None)]),
    12: ({1: (10, 49), 2: (10, 33), 3: (29, 49), 4: (48, 49)},
         [('above', 2, 1), ('sum', [1, 3, 4], None)]),
    13: ({1: (29, 49), 2: (29, 33), 3: (29, 17), 4: (29, 1)},
         [('above', 4, 3), ('above', 3, 2), ('above', 2, 1)]),
}


def middle(box):
    return box[0] + BOX_WIDTH // 2


def bottom_outline(box):
    return box[1] + BOX_HEIGHT


def top_outline(box):
    return box[1] - 1


def vertical(pixels, x, first, last):
    for y in range(first, last + 1):
        pixels[y][x] = BLACK


def horizontal(pixels, y, first, last):
    for x in range(first, last + 1):
        pixels[y][x] = BLACK


def draw_box(pixels, number, box):
    left, top = box
    for y in range(top - 1, top + BOX_HEIGHT + 1):
        for x in range(left - 1, left + BOX_WIDTH + 1):
            edge_x = x in (left - 1, left + BOX_WIDTH)
            edge_y = y in (top - 1, top + BOX_HEIGHT)
            if edge_x and edge_y:
                continue  # the cut corners
            pixels[y][x] = BLACK if edge_x or edge_y else RED
    digit = DIGITS[number]
    for dy, row in enumerate(digit):
        for dx, ink in enumerate(row):
            if ink == 'w':
                pixels[top + 1 + dy][left + 5 + dx] = WHITE


def draw(configuration):
    boxes, structure = CONFIGURATIONS[configuration]
    pixels = [[MAGENTA] * WIDTH for _ in range(HEIGHT)]
    for number, box in boxes.items():
        draw_box(pixels, number, box)
    output_from = None  # the first row of the output line
    for link in structure:
        if link[0] == 'above':
            upper, lower = boxes[link[1]], boxes[link[2]]
            assert middle(upper) == middle(lower), link
            vertical(pixels, middle(upper), bottom_outline(upper) + 1, top_outline(lower) - 1)
            continue
        summed = [boxes[n] for n in link[1]]
        drop = bottom_outline(summed[0])
        bar = drop + 4
        for box in summed:
            vertical(pixels, middle(box), drop + 1, drop + 3)
        horizontal(pixels, bar, middle(summed[0]), middle(summed[-1]))
        if link[2] is None:
            output_from = bar + 1
        else:
            target = boxes[link[2]]
            assert middle(summed[0]) <= middle(target) <= middle(summed[-1]), link
            vertical(pixels, middle(target), bar + 1, top_outline(target) - 1)
    if output_from is None:
        assert middle(boxes[1]) == CENTRE, configuration
        output_from = bottom_outline(boxes[1]) + 1
    vertical(pixels, CENTRE, output_from, HEIGHT - 4)
    for row, half in ((HEIGHT - 3, 2), (HEIGHT - 2, 1), (HEIGHT - 1, 0)):
        horizontal(pixels, row, CENTRE - half, CENTRE + half)
    return pixels


def main(arguments):
    here = os.path.dirname(os.path.abspath(__file__))
    drawn = []
    for configuration in sorted(CONFIGURATIONS):
        pixels = draw(configuration)
        drawn.append(pixels)
        name = 'configuration_%d.bmp' % (configuration + 9)
        with open(os.path.join(here, name), 'wb') as out:
            out.write(bmp_bytes(pixels))
    if len(arguments) == 2 and arguments[0] == '--png':
        gap = [BLACK] * 2
        sheet = [sum((pixels[y] + gap for pixels in drawn), []) for y in range(HEIGHT)]
        with open(arguments[1], 'wb') as out:
            out.write(png_bytes(sheet, 4))
    elif arguments:
        sys.exit('usage: draw_configuration_diagrams.py [--png FILE]')


if __name__ == '__main__':
    main(sys.argv[1:])
