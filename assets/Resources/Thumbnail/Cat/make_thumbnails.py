#!/usr/bin/env python3
# Makes the cat thumbnails "cat_0001.png" .. "cat_0024.png" beside this file:
# each cat's own head ("Art/Game/Cat_<id:03>_Head.svg") on a rounded card in
# the art style (flat fills, #5a3e36 outline), with rsvg-convert. Run again
# after the cat art changes.
import colorsys
import os
import re
import subprocess
import tempfile

CARD = '''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <rect x="4" y="4" width="120" height="120" rx="22" fill="{bg}" stroke="#5a3e36" stroke-width="3.5"/>
  <g transform="translate(13 10) scale(1.34)">{head}</g>
  <text x="64" y="118" font-family="DejaVu Sans" font-weight="bold" font-size="14" text-anchor="middle" fill="#5a3e36">{n}</text>
</svg>
'''


def hex_colour(rgb):
    return '#%02x%02x%02x' % tuple(int(c * 255) for c in rgb)


here = os.path.dirname(os.path.abspath(__file__))
art = os.path.join(here, '..', '..', 'Art', 'Game')
with tempfile.TemporaryDirectory() as tmp:
    for i in range(1, 25):
        with open(os.path.join(art, 'Cat_%03d_Head.svg' % i)) as f:
            head = re.sub(r'^.*?<svg[^>]*>|</svg>\s*$', '', f.read(), flags=re.S)
        hue = ((i - 1) * 0.13) % 1.0
        svg = os.path.join(tmp, 'cat.svg')
        with open(svg, 'w') as f:
            f.write(CARD.format(head=head, bg=hex_colour(colorsys.hsv_to_rgb((hue + 0.5) % 1, 0.12, 0.99)), n=i))
        subprocess.check_call(['rsvg-convert', '-w', '128', '-h', '128', '-o',
                               os.path.join(here, 'cat_%04d.png' % i), svg])
