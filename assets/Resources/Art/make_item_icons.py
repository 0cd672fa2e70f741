#!/usr/bin/env python3
# Makes the UI atlas's cat-item icons from the item art in Game/:
# "UI/box_<id:03>_base.svg" for every cushion of the cat-item table and
# "UI/<Resource>.svg" for every other item, each a copy of the item's own
# drawing ("Game/<Resource>.svg", made by make_cat_art.py) without its pivot.
# An item without its own drawing gets the neutral one of its type with its
# light fill replaced by a pastel tint of its own. Run again after the table
# or the art changes.
import colorsys
import csv
import os

here = os.path.dirname(os.path.abspath(__file__))
table = os.path.join(here, '..', 'Table', 'CatItemTable.csv')
neutral = {'Box': 'Cushion_Plain', 'Body': 'Item_Body', 'Face': 'Item_Face', 'Glass': 'Item_Glass',
           'Sticker': 'Item_Sticker'}


def tint(ordinal):
    r, g, b = colorsys.hsv_to_rgb((ordinal * 0.137) % 1.0, 0.38, 0.97)
    return '#%02x%02x%02x' % (int(r * 255), int(g * 255), int(b * 255))


with open(table, newline='') as f:
    rows = list(csv.DictReader(f))
for ordinal, row in enumerate(rows):
    own = os.path.join(here, 'Game', row['Resource'] + '.svg')
    if os.path.exists(own):
        with open(own) as f:
            svg = f.read()
    else:
        with open(os.path.join(here, 'Game', neutral[row['Type']] + '.svg')) as f:
            svg = f.read().replace('fill="#f4f4f4"', 'fill="%s"' % tint(ordinal))
    svg = svg.replace(' data-pivot="0.5 0"', '')
    name = 'box_%03d_base' % int(row['ID']) if row['Type'] == 'Box' else row['Resource']
    with open(os.path.join(here, 'UI', name + '.svg'), 'w') as f:
        f.write(svg)
