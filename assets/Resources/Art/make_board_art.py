#!/usr/bin/env python3
# Makes the board of every level background, for the BgIDs 1 to 13:
# "Game/Board_<nnn>_Cells.svg", two by two cells of 77 px that the board tiles
# over its 6 x 6 grid, and "Game/Board_<nnn>_Frame.svg", the 16 px frame
# around them as a nine-slice sprite (the shape of the neutral "Game/Board.svg",
# which stays as the fallback), in the colours of the background's thumbnail
# ("../Thumbnail/Level/Level_<nnn>.svg": its sky, ground and landmark fills),
# so that a stage reads as the level it belongs to. The cells stay light, so
# the blocks keep their contrast on every board. Run again after a thumbnail
# changes.
import os
import re

here = os.path.dirname(os.path.abspath(__file__))
thumbnails = os.path.join(here, '..', 'Thumbnail', 'Level')
INK = '#5a3e36'
BACKGROUNDS = 13


def rgb(colour):
    return [int(colour[k:k + 2], 16) for k in (1, 3, 5)]


def mix(a, b, t):
    """a blended toward b by t (0 gives a)."""
    return '#%02x%02x%02x' % tuple(round(x + (y - x) * t) for x, y in zip(rgb(a), rgb(b)))


def cells(sky, ground):
    """Two cells by two, tiled over the 6 x 6 grid (light first at the top left)."""
    light, dark = mix(sky, '#ffffff', 0.55), mix(ground, '#ffffff', 0.5)
    return '''<svg xmlns="http://www.w3.org/2000/svg" width="154" height="154" viewBox="0 0 154 154">
  <rect width="77" height="77" fill="{light}"/>
  <rect x="77" width="77" height="77" fill="{dark}"/>
  <rect y="77" width="77" height="77" fill="{dark}"/>
  <rect x="77" y="77" width="77" height="77" fill="{light}"/>
</svg>
'''.format(light=light, dark=dark)


def frame(ground, landmark):
    """The frame around the cells, nine-sliced: its middle is open."""
    # Thumbnails whose landmark is white (sun, sea, a jar) take the ground's colour, deepened.
    fill = landmark if landmark != '#ffffff' else mix(ground, INK, 0.35)
    ring = 'M3 29 A26 26 0 0 1 29 3 H67 A26 26 0 0 1 93 29 V67 A26 26 0 0 1 67 93 H29 A26 26 0 0 1 3 67 Z'
    hole = 'M26 16 H70 A10 10 0 0 1 80 26 V70 A10 10 0 0 1 70 80 H26 A10 10 0 0 1 16 70 V26 A10 10 0 0 1 26 16 Z'
    return '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-border="30 30 30 30">
  <path d="{ring} {hole}" fill="{fill}" fill-rule="evenodd" stroke="{ink}" stroke-width="4"/>
  <path d="{hole}" fill="none" stroke="{edge}" stroke-width="2"/>
  <path d="M24 9 H72" stroke="#ffffff" stroke-opacity="0.45" stroke-width="4" stroke-linecap="round"/>
  <path d="M24 88 H72" stroke="{lip}" stroke-width="4" stroke-linecap="round"/>
</svg>
'''.format(ring=ring, hole=hole, fill=fill, ink=INK, edge=mix(fill, INK, 0.25), lip=mix(fill, INK, 0.3))


for bg in range(1, BACKGROUNDS + 1):
    with open(os.path.join(thumbnails, 'Level_%03d.svg' % bg)) as f:
        fills = re.findall(r'fill="(#[0-9a-fA-F]{6})"', f.read())
    sky, ground, landmark = (c.lower() for c in fills[:3])
    for part, text in (('Cells', cells(sky, ground)), ('Frame', frame(ground, landmark))):
        with open(os.path.join(here, 'Game', 'Board_%03d_%s.svg' % (bg, part)), 'w') as f:
            f.write(text)
