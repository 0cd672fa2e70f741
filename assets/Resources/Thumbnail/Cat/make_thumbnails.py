#!/usr/bin/env python3
# Makes the cat thumbnails "cat_0001.png" .. "cat_0024.png" beside this file
# from one SVG drawing in the art style (flat fills, #5a3e36 outline), each cat
# its own pastel fur colour, with rsvg-convert. Run again after changing it.
import colorsys
import os
import subprocess
import tempfile

DRAWING = '''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <rect x="4" y="4" width="120" height="120" rx="22" fill="{bg}" stroke="#5a3e36" stroke-width="3.5"/>
  <path d="M30 58 L34 22 L58 40 Z" fill="{fur}" stroke="#5a3e36" stroke-width="3.5" stroke-linejoin="round"/>
  <path d="M98 58 L94 22 L70 40 Z" fill="{fur}" stroke="#5a3e36" stroke-width="3.5" stroke-linejoin="round"/>
  <ellipse cx="64" cy="70" rx="40" ry="34" fill="{fur}" stroke="#5a3e36" stroke-width="3.5"/>
  <path d="M36 56 Q64 42 92 56" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>
  <circle cx="49" cy="68" r="5" fill="#5a3e36"/>
  <circle cx="79" cy="68" r="5" fill="#5a3e36"/>
  <path d="M58 80 Q64 86 70 80" fill="none" stroke="#5a3e36" stroke-width="3" stroke-linecap="round"/>
  <ellipse cx="40" cy="82" rx="6" ry="3.5" fill="#f4a6a6" opacity="0.8"/>
  <ellipse cx="88" cy="82" rx="6" ry="3.5" fill="#f4a6a6" opacity="0.8"/>
  <text x="64" y="116" font-family="DejaVu Sans" font-weight="bold" font-size="14" text-anchor="middle" fill="#5a3e36">{n}</text>
</svg>
'''


def hex_colour(rgb):
    return '#%02x%02x%02x' % tuple(int(c * 255) for c in rgb)


here = os.path.dirname(os.path.abspath(__file__))
with tempfile.TemporaryDirectory() as tmp:
    for i in range(1, 25):
        hue = ((i - 1) * 0.13) % 1.0
        svg = os.path.join(tmp, 'cat.svg')
        with open(svg, 'w') as f:
            f.write(DRAWING.format(fur=hex_colour(colorsys.hsv_to_rgb(hue, 0.35, 0.97)),
                                   bg=hex_colour(colorsys.hsv_to_rgb((hue + 0.5) % 1, 0.12, 0.99)), n=i))
        subprocess.check_call(['rsvg-convert', '-w', '128', '-h', '128', '-o',
                               os.path.join(here, 'cat_%04d.png' % i), svg])
