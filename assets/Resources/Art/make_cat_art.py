#!/usr/bin/env python3
# Makes the per-id art of the cats and of what they wear, in the style of the
# hand-drawn first cat (flat fills, a #5a3e36 outline, soft pastels):
#
#   Game/Cat_<id:03>_Body.svg, _Head.svg, _Tail.svg  every cat of the cat table
#       but the first, which is drawn by hand: its own fur, markings (tabby
#       stripes, patches, points, tuxedo, spots), ears, eyes and tail;
#   Game/<Resource>.svg  every item of the cat-item table: each cushion
#       ("Box_<nnn>") its own colours and pattern, each body, face and glasses
#       item and each sticker its own drawing.
#
# The part sizes and pivots are those of the neutral parts, so that the
# templates place either the same way. Everything comes from the tables below
# and the ids, never from chance, so running it again gives the same files.
# Run make_item_icons.py and ../Thumbnail/Cat/make_thumbnails.py after it.
import csv
import math
import os

here = os.path.dirname(os.path.abspath(__file__))
INK = '#5a3e36'
PINK = '#f4a3a3'


def svg(width, height, body, pivot=None):
    extra = ' data-pivot="%s"' % pivot if pivot else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"%s>\n%s</svg>\n' %
            (width, height, width, height, extra, ''.join('  %s\n' % line for line in body)))


def write(name, text):
    with open(os.path.join(here, 'Game', name + '.svg'), 'w') as f:
        f.write(text)


def clipped(clip_id, shape, marks):
    """The markings drawn inside `shape` only, then the shape's outline over them."""
    if not marks:
        return []
    return (['<clipPath id="%s"><path d="%s"/></clipPath>' % (clip_id, shape),
             '<g clip-path="url(#%s)">%s</g>' % (clip_id, ''.join(marks))])


def outline(shape, width=3):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (shape, INK, width)


# ---------------------------------------------------------------- cats
# fur, marking colour, light colour (muzzle, chest, paws), pattern, ears, eyes, tail
CATS = {
    2: ('#cfd0d6', '#8f909c', '#f4f4f6', 'tabby', 'pointed', 'open:#9fd49a', 'long'),
    3: ('#5e5860', '#5e5860', '#f8f4ee', 'tuxedo', 'round', 'open:#f3d36b', 'curl'),
    4: ('#fbf5ec', '#f2b36b', '#fbf5ec', 'calico', 'pointed', 'closed', 'fluffy'),
    5: ('#f3e6cf', '#8a6a58', '#f3e6cf', 'points', 'tall', 'open:#8cc3f0', 'long'),
    6: ('#fbfbf8', '#fbfbf8', '#fbfbf8', 'solid', 'round', 'closed', 'fluffy'),
    7: ('#5b5560', '#5b5560', '#8a828f', 'solid', 'tall', 'open:#f3d36b', 'curl'),
    8: ('#f7e3b5', '#e9c98a', '#fff6e0', 'solid', 'fold', 'sleepy', 'bob'),
    9: ('#caa27a', '#8c6446', '#f1dcc2', 'tabby', 'pointed', 'closed', 'curl'),
    10: ('#a9b8c9', '#a9b8c9', '#d9e2ec', 'solid', 'tall', 'open:#9fd49a', 'long'),
    11: ('#fff5e8', '#f3a860', '#fff5e8', 'patches', 'round', 'open:#c9a46a', 'curl'),
    12: ('#f0c98a', '#a9744a', '#fbe8c6', 'spots', 'pointed', 'open:#9fd49a', 'long'),
    13: ('#f8c8d4', '#f8c8d4', '#fff7f9', 'tuxedo', 'round', 'closed', 'fluffy'),
    14: ('#bfe8d6', '#86c6aa', '#eef9f3', 'tabby', 'fold', 'sleepy', 'curl'),
    15: ('#e2d6f3', '#9d86c9', '#e2d6f3', 'points', 'pointed', 'open:#8cc3f0', 'bob'),
    16: ('#a3a3ab', '#a3a3ab', '#f7f7f7', 'tuxedo', 'pointed', 'open:#f3d36b', 'long'),
    17: ('#6b5a55', '#f0a35c', '#a08a82', 'patches', 'tall', 'open:#f3d36b', 'curl'),
    18: ('#bcdcf5', '#7fb2de', '#e8f4fd', 'spots', 'round', 'closed', 'fluffy'),
    19: ('#f7e48f', '#e0bf4f', '#fdf6d2', 'tabby', 'pointed', 'open:#c9a46a', 'bob'),
    20: ('#a07860', '#a07860', '#d8b9a2', 'solid', 'fold', 'closed', 'curl'),
    21: ('#fdf3ea', '#f6b38e', '#fdf3ea', 'calico', 'round', 'sleepy', 'long'),
    22: ('#dfe2e6', '#9aa1ab', '#f6f7f8', 'tabby', 'tall', 'open:#8cc3f0', 'fluffy'),
    23: ('#f4eef0', '#b9a2b6', '#f4eef0', 'points', 'round', 'open:#8cc3f0', 'long'),
    24: ('#f4c35e', '#d99a3a', '#fff4dc', 'tuxedo', 'pointed', 'closed', 'fluffy'),
}
CALICO_DARK = '#6b5a55'

HEAD_SHAPE = 'M5 38 A33 25 0 1 1 71 38 A33 25 0 1 1 5 38 Z'
BODY_SHAPE = 'M8 58 C4 30 24 10 55 10 C86 10 106 30 102 58 Z'
TAILS = {
    'curl': 'M36 46 C20 46 6 40 8 24 C9 14 16 6 24 6 C30 6 32 12 28 14 C20 16 16 22 18 30 C20 38 28 40 36 40 Z',
    'long': 'M36 46 C24 46 14 40 10 30 C6 20 6 10 10 5 C14 2 18 4 17 9 C15 18 18 30 26 36 C29 38 33 39 36 39 Z',
    'fluffy': 'M36 47 C18 48 4 38 5 22 C6 10 14 3 23 3 C32 3 35 12 29 16 C22 19 21 26 24 31 C27 36 31 38 36 37 Z',
    'bob': 'M36 46 C28 47 20 44 19 37 C18 31 23 27 28 29 C31 31 32 36 36 38 Z',
}
# Where the tip of each tail lies: points, tuxedo and patches colour it.
TAIL_TIPS = {'curl': (26, 9), 'long': (12, 7), 'fluffy': (24, 7), 'bob': (22, 33)}
EARS = {
    'pointed': ('M10 26 L8 3 L28 15 Z M66 26 L68 3 L48 15 Z', 'M13 20 L12 9 L22 15 Z M63 20 L64 9 L54 15 Z'),
    'tall': ('M11 24 L7 0 L29 14 Z M65 24 L69 0 L47 14 Z', 'M14 19 L11 6 L23 14 Z M62 19 L65 6 L53 14 Z'),
    'round': ('M9 26 C4 14 8 4 14 5 C20 6 26 11 29 16 Z M67 26 C72 14 68 4 62 5 C56 6 50 11 47 16 Z',
              'M13 21 C10 14 12 9 15 10 C18 11 21 13 23 16 Z M63 21 C66 14 64 9 61 10 C58 11 55 13 53 16 Z'),
    'fold': ('M9 24 C8 16 12 11 20 13 C24 14 27 16 27 18 Z M67 24 C68 16 64 11 56 13 C52 14 49 16 49 18 Z',
             'M13 20 C13 16 16 15 20 16 L23 18 Z M63 20 C63 16 60 15 56 16 L53 18 Z'),
}


def stripe(d, colour, width=5):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (d, colour, width)


def blob(cx, cy, rx, ry, colour):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (cx, cy, rx, ry, colour)


def dark(colour):
    r, g, b = (int(colour[k:k + 2], 16) for k in (1, 3, 5))
    return 0.3 * r + 0.59 * g + 0.11 * b < 128


def head_marks(fur, pattern, mark, light):
    if dark(fur) and pattern != 'tuxedo':
        # The ink of the nose and mouth needs a lighter muzzle on dark fur.
        return [blob(38, 48, 12, 8, light)] + head_marks('#ffffff', pattern, mark, light)
    if pattern == 'tabby':
        return [stripe('M30 15 L32 23 M38 13 V22 M46 15 L44 23', mark, 4),
                stripe('M5 36 L14 38 M6 44 L14 43 M71 36 L62 38 M70 44 L62 43', mark, 3)]
    if pattern == 'tuxedo':
        return [blob(38, 52, 19, 14, light), '<path d="M38 52 L33 24 Q38 20 43 24 Z" fill="%s"/>' % light]
    if pattern == 'points':
        return [blob(38, 46, 16, 12, mark)]
    if pattern == 'calico':
        return [blob(20, 26, 14, 13, mark), blob(58, 22, 13, 11, CALICO_DARK)]
    if pattern == 'patches':
        return [blob(56, 28, 17, 15, mark)]
    if pattern == 'spots':
        return [blob(26, 22, 4, 3, mark), blob(38, 18, 4, 3, mark), blob(50, 22, 4, 3, mark), blob(14, 34, 3, 3, mark),
                blob(62, 34, 3, 3, mark)]
    return []


def eyes(kind):
    if kind == 'closed':
        return [stripe('M24 37 Q28 33 32 37 M44 37 Q48 33 52 37', INK, 3)]
    if kind == 'sleepy':
        return [stripe('M24 36 Q28 39 32 36 M44 36 Q48 39 52 36', INK, 3)]
    iris = kind.split(':')[1]
    out = []
    for x in (28, 48):
        out.append('<ellipse cx="%d" cy="36" rx="5" ry="5.5" fill="%s" stroke="%s" stroke-width="2"/>' % (x, iris, INK))
        out.append('<ellipse cx="%d" cy="36.5" rx="2" ry="3.5" fill="%s"/>' % (x, INK))
        out.append('<circle cx="%d" cy="34" r="1.4" fill="#ffffff"/>' % (x + 1.5))
    return out


def head_body(fur, mark, light, pattern, ears, eye):
    ear_shape, ear_inner = EARS[ears]
    ear_fill = mark if pattern == 'points' else fur
    out = ['<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (ear_shape, ear_fill, INK)]
    if pattern == 'calico':  # one ear each colour, as the patches fall
        out.append('<path d="%s" fill="%s"/>' % (ear_shape.split(' M')[0], mark))
        out.append(outline(ear_shape))
    out.append('<path d="%s" fill="%s"/>' % (ear_inner, PINK))
    out.append('<path d="%s" fill="%s"/>' % (HEAD_SHAPE, fur))
    out += clipped('head', HEAD_SHAPE, head_marks(fur, pattern, mark, light))
    out.append(outline(HEAD_SHAPE))
    out.append(stripe('M16 24 Q38 12 60 24', '#ffffff', 3).replace('/>', ' stroke-opacity="0.45"/>'))
    out += eyes(eye)
    out.append('<path d="M35 44 L41 44 L38 47 Z" fill="#e2807e" stroke="%s" stroke-width="1.5" '
               'stroke-linejoin="round"/>' % INK)
    out.append(stripe('M38 47 Q34 52 30 49 M38 47 Q42 52 46 49', INK, 2))
    out.append('<ellipse cx="18" cy="46" rx="5" ry="3" fill="%s" fill-opacity="0.7"/>'
               '<ellipse cx="58" cy="46" rx="5" ry="3" fill="%s" fill-opacity="0.7"/>' % (PINK, PINK))
    return out


def body_marks(pattern, mark, light):
    if pattern == 'tabby':
        return [stripe('M30 18 C34 26 34 34 30 40 M46 12 C50 20 50 28 46 34 M62 12 C66 20 66 28 62 34 '
                       'M78 18 C82 26 82 34 78 40', mark)]
    if pattern == 'tuxedo':
        return [blob(30, 52, 20, 22, light)]
    if pattern == 'points':
        return [blob(32, 58, 16, 9, mark), blob(78, 58, 16, 9, mark)]
    if pattern == 'calico':
        return [blob(40, 22, 18, 12, mark), blob(82, 40, 14, 12, CALICO_DARK), blob(18, 44, 9, 8, CALICO_DARK)]
    if pattern == 'patches':
        return [blob(70, 24, 24, 15, mark), blob(26, 40, 10, 8, mark)]
    if pattern == 'spots':
        return [blob(x, y, 5, 4, mark) for x, y in ((30, 24), (50, 18), (70, 22), (86, 34), (40, 38), (62, 38))]
    return []


def body_body(fur, mark, light, pattern):
    paw = mark if pattern == 'points' else light
    out = ['<path d="%s" fill="%s"/>' % (BODY_SHAPE, fur)]
    out += clipped('body', BODY_SHAPE, body_marks(pattern, mark, light))
    out.append(outline(BODY_SHAPE))
    out.append(stripe('M30 18 C44 12 66 12 80 18', '#ffffff', 4).replace('/>', ' stroke-opacity="0.4"/>'))
    for x in (32, 78):
        out.append('<ellipse cx="%d" cy="56" rx="11" ry="5" fill="%s" stroke="%s" stroke-width="2.5"/>' %
                   (x, paw, INK))
    return out


def tail_body(fur, mark, light, pattern, tail):
    shape = TAILS[tail]
    tx, ty = TAIL_TIPS[tail]
    marks = []
    if pattern == 'tabby':
        marks = [stripe('M4 22 L18 22 M8 12 L20 16 M14 32 L26 28', mark, 4)]
    elif pattern in ('points', 'tuxedo') and mark != fur:
        marks = [blob(tx, ty, 12, 10, mark)]
    elif pattern == 'tuxedo':
        marks = [blob(tx, ty, 8, 7, light)]
    elif pattern in ('calico', 'patches'):
        marks = [blob(tx, ty, 12, 10, CALICO_DARK if pattern == 'calico' else mark)]
    elif pattern == 'spots':
        marks = [blob(tx, ty + 6, 3, 3, mark), blob(14, 24, 3, 3, mark)]
    out = ['<path d="%s" fill="%s"/>' % (shape, fur)]
    out += clipped('tail', shape, marks)
    out.append(outline(shape))
    return out


def make_cats(cat_ids):
    for cat in cat_ids:
        if cat not in CATS:
            continue  # the first cat is drawn by hand; a new row waits for its entry above
        fur, mark, light, pattern, ears, eye, tail = CATS[cat]
        name = 'Cat_%03d' % cat
        write(name + '_Head', svg(76, 66, head_body(fur, mark, light, pattern, ears, eye), '0.5 0.1'))
        write(name + '_Body', svg(110, 60, body_body(fur, mark, light, pattern), '0.5 0'))
        # Tails are drawn curling left from a base on the right, then mirrored to
        # grow out of the body's back.
        tail_parts = ['<g transform="matrix(-1 0 0 1 40 0)">'] + tail_body(fur, mark, light, pattern, tail) + ['</g>']
        write(name + '_Tail', svg(40, 50, tail_parts, '0.1 0.1'))


# ---------------------------------------------------------------- cushions
CUSHION_SHAPE = 'M10 14 C40 4 114 4 144 14 C152 26 152 38 144 48 C114 56 40 56 10 48 C2 38 2 26 10 14 Z'
# fill, highlight, lip, pattern colour, pattern
CUSHIONS = [
    ('#f6e3c6', '#fff4e2', '#dcc2a0', '#c9a77f', 'buttons'),
    ('#9fd0f0', '#d2ecfb', '#7db3d8', '#ffffff', 'dots'),
    ('#b9e3a4', '#dcf3d0', '#93c77d', '#ffffff', 'stripes'),
    ('#f7b6c8', '#fcdbe5', '#dd93a8', '#ffffff', 'hearts'),
    ('#f9d77e', '#fdecbd', '#ddb75c', '#f0a35c', 'check'),
    ('#c9b6ee', '#e5dbf8', '#a995d6', '#fff4a8', 'stars'),
    ('#f4a884', '#fbd0bb', '#d88a66', '#ffffff', 'zigzag'),
    ('#a8e0d6', '#d4f1ec', '#84c4b9', '#f7b6c8', 'dots'),
    ('#f0f0f0', '#ffffff', '#cfcfcf', '#9fd0f0', 'stripes'),
    ('#e9a0a0', '#f6cccc', '#c97e7e', '#ffffff', 'check'),
    ('#b0c4ee', '#d8e2f8', '#8fa5d6', '#ffffff', 'fish'),
    ('#f6cf9e', '#fbe6c9', '#d9ae78', '#a07860', 'paws'),
    ('#d6e99a', '#ebf5c8', '#b5cc73', '#f7b6c8', 'flowers'),
    ('#6f8fc9', '#a3bbe6', '#5573ab', '#fff4a8', 'stars'),
    ('#f7c0e0', '#fce0f0', '#db9dc2', '#c9b6ee', 'zigzag'),
]


def heart(x, y, s, colour):
    """A heart of half-width about 1.4 s around (x, y)."""
    return ('<path d="M{x} {b} C{l} {y} {l2} {t} {x} {m} C{r2} {t} {r} {y} {x} {b} Z" fill="{c}"/>'.format(
        x=x, y=y, b=round(y + 1.3 * s, 1), l=round(x - 2 * s, 1), l2=round(x - 1.2 * s, 1), t=round(y - 1.5 * s, 1),
        m=round(y - 0.5 * s, 1), r2=round(x + 1.2 * s, 1), r=round(x + 2 * s, 1), c=colour))


def star(cx, cy, r, colour, stroke=None):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = math.pi / 2 + k * math.pi / 5
        pts.append('%.1f %.1f' % (cx + rr * math.cos(a), cy - rr * math.sin(a)))
    extra = ' stroke="%s" stroke-width="3" stroke-linejoin="round"' % stroke if stroke else ''
    return '<path d="M%s Z" fill="%s"%s/>' % (' L'.join(pts), colour, extra)


def cushion_pattern(kind, colour):
    if kind == 'buttons':
        return ['<circle cx="%d" cy="31" r="%d" fill="%s"/>' % (x, r, colour) for x, r in ((45, 3), (77, 4), (109, 3))]
    if kind == 'dots':
        return ['<circle cx="%d" cy="%d" r="4" fill="%s"/>' % (x, 20 + 12 * ((x // 18) % 2), colour)
                for x in range(18, 150, 18)] + \
               ['<circle cx="%d" cy="%d" r="4" fill="%s"/>' % (x + 9, 44 - 12 * ((x // 18) % 2), colour)
                for x in range(18, 140, 18)]
    if kind == 'stripes':
        return [stripe('M0 %d H154' % y, colour, 5) for y in (22, 34, 46)]
    if kind == 'hearts':
        return [heart(x, 26 + 8 * (i % 2), 4, colour) for i, x in enumerate(range(26, 140, 22))]
    if kind == 'check':
        out = ['<rect x="%d" y="0" width="11" height="56" fill="%s" fill-opacity="0.45"/>' % (x, colour)
               for x in range(8, 154, 22)]
        return out + ['<rect x="0" y="%d" width="154" height="9" fill="%s" fill-opacity="0.45"/>' % (y, colour)
                      for y in (16, 34)]
    if kind == 'stars':
        return [star(x, 28 + 6 * (i % 2 * 2 - 1), 6, colour) for i, x in enumerate(range(24, 140, 22))]
    if kind == 'zigzag':
        d = 'M0 34 ' + ' '.join('L%d %d' % (x, 26 if (x // 11) % 2 else 38) for x in range(11, 166, 11))
        return [stripe(d, colour, 5)]
    if kind == 'fish':
        return ['<path d="M%d 31 q8 -8 16 0 q-8 8 -16 0 Z M%d 31 l6 -5 v10 Z" fill="%s"/>' % (x, x + 15, colour)
                for x in range(20, 130, 30)]
    if kind == 'paws':
        out = []
        for x, y in ((30, 30), (62, 36), (94, 28), (124, 34)):
            out.append(blob(x, y + 3, 5, 4, colour))
            out += [blob(x + dx, y - 4 + dy, 2, 2, colour) for dx, dy in ((-5, 1), (0, -2), (5, 1))]
        return out
    if kind == 'flowers':
        out = []
        for x, y in ((28, 28), (60, 36), (92, 26), (124, 34)):
            out += [blob(x + dx, y + dy, 3.5, 3.5, colour) for dx, dy in ((0, -4), (4, 0), (0, 4), (-4, 0))]
            out.append(blob(x, y, 2.5, 2.5, '#fff4a8'))
        return out
    return []


def cushion(fill, high, lip, colour, kind):
    out = ['<path d="%s" fill="%s"/>' % (CUSHION_SHAPE, fill)]
    out += clipped('cushion', CUSHION_SHAPE, cushion_pattern(kind, colour))
    out.append(outline(CUSHION_SHAPE))
    out.append(stripe('M22 18 C50 11 104 11 132 18', high, 5))
    out.append(stripe('M12 44 C40 51 114 51 142 44', lip, 4))
    return svg(154, 56, out, '0.5 0')


# ---------------------------------------------------------------- worn items
BODY_ITEMS = [  # (kind, main, accent)
    ('scarf', '#f07f7f', '#ffffff'), ('collar', '#7db3d8', '#f9d77e'), ('bowtie', '#c9b6ee', '#ffffff'),
    ('bandana', '#f9d77e', '#ffffff'), ('scarf', '#93c77d', '#f6e3c6'), ('pearls', '#fbf7ef', '#f7b6c8'),
    ('collar', '#f7b6c8', '#fff4a8'), ('lei', '#f4a884', '#fff4a8'), ('medal', '#6f8fc9', '#f9d77e'),
]


def body_item(kind, main, accent):
    if kind == 'scarf':
        return svg(72, 34, [
            '<path d="M4 8 C22 16 50 16 68 8 C70 14 68 20 64 22 C48 28 24 28 8 22 C4 20 2 14 4 8 Z" fill="%s" '
            'stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (main, INK),
            '<path d="M44 22 L52 32 L60 30 L56 20 Z" fill="%s" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/>' % (main, INK),
            stripe('M20 15 L20 25 M32 17 L32 27 M44 17 L44 26', accent, 4),
            stripe('M10 13 C26 19 46 19 62 13', '#ffffff', 3).replace('/>', ' stroke-opacity="0.6"/>')])
    if kind == 'collar':
        return svg(72, 34, [
            '<path d="M4 6 C22 14 50 14 68 6 L66 14 C50 21 22 21 6 14 Z" fill="%s" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/>' % (main, INK),
            '<circle cx="36" cy="23" r="8" fill="%s" stroke="%s" stroke-width="3"/>' % (accent, INK),
            stripe('M31 25 H41', INK, 2), '<circle cx="33" cy="20" r="2" fill="#ffffff"/>'])
    if kind == 'bowtie':
        return svg(72, 34, [
            '<path d="M36 17 L14 5 C9 12 9 22 14 29 Z M36 17 L58 5 C63 12 63 22 58 29 Z" fill="%s" stroke="%s" '
            'stroke-width="3" stroke-linejoin="round"/>' % (main, INK),
            stripe('M20 12 L22 22 M52 12 L50 22', accent, 3),
            '<rect x="30" y="11" width="12" height="12" rx="4" fill="%s" stroke="%s" stroke-width="3"/>' % (main, INK)])
    if kind == 'bandana':
        return svg(72, 34, [
            '<path d="M4 5 C24 11 48 11 68 5 L40 32 Q36 34 32 32 Z" fill="%s" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/>' % (main, INK),
            '<circle cx="24" cy="12" r="2.5" fill="%s"/><circle cx="36" cy="19" r="2.5" fill="%s"/>'
            '<circle cx="48" cy="12" r="2.5" fill="%s"/><circle cx="36" cy="27" r="2" fill="%s"/>' %
            (accent, accent, accent, accent)])
    if kind == 'pearls':
        beads = ['<circle cx="%.1f" cy="%.1f" r="5" fill="%s" stroke="%s" stroke-width="2.5"/>' %
                 (8 + 8 * k, 8 + 12 * (1 - ((k - 3.5) / 3.5) ** 2), main, INK) for k in range(8)]
        return svg(72, 34, beads + [heart(36, 26, 3, accent).replace('/>', ' stroke="%s" stroke-width="2"/>' % INK)])
    if kind == 'lei':
        out = []
        for k in range(7):
            x, y = 8 + 9.3 * k, 9 + 12 * (1 - ((k - 3) / 3.0) ** 2)
            out += [blob(round(x + dx, 1), round(y + dy, 1), 4, 4, main) for dx, dy in ((0, -3), (3, 1), (-3, 1))]
            out.append(blob(round(x, 1), round(y, 1), 2, 2, accent))
        return svg(72, 34, out)
    # a ribbon and its medal
    return svg(72, 34, [
        '<path d="M6 4 C22 12 50 12 66 4 L64 10 C50 17 22 17 8 10 Z" fill="%s" stroke="%s" stroke-width="3" '
        'stroke-linejoin="round"/>' % (main, INK),
        '<circle cx="36" cy="22" r="9" fill="%s" stroke="%s" stroke-width="3"/>' % (accent, INK),
        star(36, 22, 5, '#ffffff')])


FACE_ITEMS = [
    ('bow', '#f07f7f'), ('flower', '#f7b6c8'), ('crown', '#f9d77e'), ('partyhat', '#9fd0f0'),
    ('beret', '#e9a0a0'), ('starclip', '#fff4a8'), ('leaf', '#93c77d'), ('cherry', '#f07f7f'),
]


def face_item(kind, main):
    stroke = 'stroke="%s" stroke-width="3" stroke-linejoin="round"' % INK
    if kind == 'bow':
        return svg(40, 28, ['<path d="M20 14 L4 4 C1 10 1 18 4 24 Z M20 14 L36 4 C39 10 39 18 36 24 Z" fill="%s" %s/>' %
                            (main, stroke), '<circle cx="20" cy="14" r="5" fill="#ffffff" %s/>' % stroke])
    if kind == 'flower':
        petals = ['<circle cx="%.1f" cy="%.1f" r="6" fill="%s" %s/>' % (20 + 8 * c, 15 + 8 * s, main, stroke)
                  for c, s in ((1, 0), (0.31, 0.95), (-0.81, 0.59), (-0.81, -0.59), (0.31, -0.95))]
        return svg(40, 32, petals + ['<circle cx="20" cy="15" r="5" fill="#f9d77e" %s/>' % stroke])
    if kind == 'crown':
        return svg(40, 28, ['<path d="M4 24 L3 6 L12 14 L20 3 L28 14 L37 6 L36 24 Z" fill="%s" %s/>' % (main, stroke),
                            '<circle cx="20" cy="18" r="3" fill="#f07f7f"/>', stripe('M8 21 H32', '#ffffff', 2)])
    if kind == 'partyhat':
        return svg(34, 40, ['<path d="M4 36 L17 6 L30 36 Z" fill="%s" %s/>' % (main, stroke),
                            stripe('M10 24 L22 30 M13 16 L24 22', '#ffffff', 3),
                            '<circle cx="17" cy="6" r="4.5" fill="#f7b6c8" %s/>' % stroke])
    if kind == 'beret':
        return svg(44, 28, ['<path d="M3 20 C2 8 14 4 24 5 C36 6 42 12 40 20 C30 25 12 25 3 20 Z" fill="%s" %s/>' %
                            (main, stroke), stripe('M24 5 L26 1', INK, 3),
                            stripe('M10 11 Q20 6 32 9', '#ffffff', 3).replace('/>', ' stroke-opacity="0.6"/>')])
    if kind == 'starclip':
        return svg(36, 34, [star(18, 18, 15, main, INK), '<circle cx="13" cy="14" r="2" fill="#ffffff"/>'])
    if kind == 'leaf':
        return svg(40, 28, ['<path d="M4 24 C4 10 18 2 36 4 C36 18 22 26 4 24 Z" fill="%s" %s/>' % (main, stroke),
                            stripe('M6 22 C14 16 22 11 32 7', INK, 2)])
    return svg(40, 34, [stripe('M14 24 C16 12 22 6 30 3 M26 24 C26 14 28 8 30 3', INK, 2.5),
                        '<path d="M30 3 C34 0 39 2 38 6 C34 8 31 6 30 3 Z" fill="#93c77d" %s/>' % stroke,
                        '<circle cx="12" cy="26" r="6.5" fill="%s" %s/>' % (main, stroke),
                        '<circle cx="27" cy="26" r="6.5" fill="%s" %s/>' % (main, stroke),
                        '<circle cx="10" cy="24" r="1.8" fill="#ffffff"/><circle cx="25" cy="24" r="1.8" '
                        'fill="#ffffff"/>'])


GLASS_ITEMS = [
    ('round', INK, '#ffffff'), ('square', '#6f8fc9', '#ffffff'), ('heart', '#f07f7f', '#f7b6c8'),
    ('star', '#f9d77e', '#fff4a8'), ('cateye', '#c9b6ee', '#ffffff'), ('shades', INK, '#5b5560'),
    ('round', '#93c77d', '#ffffff'), ('monocle', '#d99a3a', '#ffffff'),
]


def glass_item(kind, frame, lens):
    opacity = '0.9' if kind == 'shades' else '0.4'

    def framed(*shapes):
        """Each lens shape (an element with an {a} slot) tinted, with an ink edge around its coloured frame."""
        out = [shape.format(a='fill="%s" fill-opacity="%s"' % (lens, opacity)) for shape in shapes]
        for colour, width in ((INK, 5.5), (frame, 2.5)):
            out += [shape.format(a='fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"' %
                                 (colour, width)) for shape in shapes]
        return out

    def bridge(d):
        return [stripe(d, INK, 5), stripe(d, frame, 2.5)]

    shine = stripe('M9 8 Q12 5 16 6 M37 8 Q40 5 44 6', '#ffffff', 2)
    if kind == 'round':
        return svg(56, 22, framed('<circle cx="14" cy="11" r="8.5" {a}/>', '<circle cx="42" cy="11" r="8.5" {a}/>') +
                   bridge('M23 10 Q28 6 33 10') + [shine])
    if kind in ('square', 'shades'):
        return svg(56, 22, framed('<rect x="4" y="3" width="20" height="16" rx="4" {a}/>',
                                  '<rect x="32" y="3" width="20" height="16" rx="4" {a}/>') +
                   bridge('M24 9 Q28 6 32 9') + [shine])
    if kind == 'heart':
        left, right = (heart(x, 9, 6, 'X').replace(' fill="X"/>', ' {a}/>') for x in (14, 42))
        return svg(56, 24, framed(left, right) + bridge('M24 10 Q28 7 32 10'))
    if kind == 'star':
        left, right = (star(x, 12, 11, 'X').replace(' fill="X"/>', ' {a}/>') for x in (14, 42))
        return svg(56, 24, framed(left, right) + bridge('M22 10 Q28 6 34 10'))
    if kind == 'cateye':
        return svg(56, 22, framed('<path d="M4 8 C10 4 20 4 26 3 C26 10 20 19 13 19 C7 19 4 14 4 8 Z" {a}/>',
                                  '<path d="M52 8 C46 4 36 4 30 3 C30 10 36 19 43 19 C49 19 52 14 52 8 Z" {a}/>') +
                   bridge('M26 9 Q28 7 30 9'))
    return svg(56, 22, framed('<circle cx="42" cy="11" r="8.5" {a}/>') + [stripe('M42 20 Q40 21 36 22', INK, 2),
                                                                          stripe('M37 8 Q40 5 44 6', '#ffffff', 2)])


STICKER_SHAPES = ['star', 'heart', 'fish', 'paw', 'flower', 'moon', 'note', 'clover', 'drop', 'bolt', 'sun', 'cloud']
STICKER_COLOURS = ['#f9d77e', '#f7b6c8', '#9fd0f0', '#b9e3a4', '#c9b6ee', '#f4a884']


def sticker(shape, main):
    stroke = 'stroke="%s" stroke-width="3" stroke-linejoin="round"' % INK
    if shape == 'star':
        body = [star(22, 23, 19, main, INK)]
    elif shape == 'heart':
        body = ['<path d="M22 39 C8 30 3 22 4 14 C5 7 12 4 17 6 C20 7 21 9 22 11 C23 9 24 7 27 6 C32 4 39 7 40 14 '
                'C41 22 36 30 22 39 Z" fill="%s" %s/>' % (main, stroke)]
    elif shape == 'fish':
        body = ['<path d="M4 22 C10 10 26 8 34 20 L41 13 L40 31 L34 24 C26 36 10 34 4 22 Z" fill="%s" %s/>' %
                (main, stroke), '<circle cx="14" cy="20" r="2.5" fill="%s"/>' % INK]
    elif shape == 'paw':
        body = ['<ellipse cx="22" cy="29" rx="11" ry="9" fill="%s" %s/>' % (main, stroke)]
        body += ['<circle cx="%d" cy="%d" r="5" fill="%s" %s/>' % (x, y, main, stroke)
                 for x, y in ((8, 17), (16, 9), (28, 9), (36, 17))]
    elif shape == 'flower':
        body = ['<circle cx="%.1f" cy="%.1f" r="8" fill="%s" %s/>' % (22 + 11 * c, 22 + 11 * s, main, stroke)
                for c, s in ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31))]
        body.append('<circle cx="22" cy="22" r="7" fill="#fff4a8" %s/>' % stroke)
    elif shape == 'moon':
        body = ['<path d="M28 4 C14 4 5 13 5 24 C5 34 14 41 25 41 C33 41 38 37 40 32 C28 34 18 26 19 15 C19 10 23 6 '
                '28 4 Z" fill="%s" %s/>' % (main, stroke), star(33, 14, 5, '#ffffff')]
    elif shape == 'note':
        body = ['<path d="M16 32 V8 L38 4 V28" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' %
                INK, '<ellipse cx="11" cy="33" rx="7" ry="6" fill="%s" %s/>' % (main, stroke),
                '<ellipse cx="33" cy="29" rx="7" ry="6" fill="%s" %s/>' % (main, stroke)]
    elif shape == 'clover':
        body = ['<circle cx="%d" cy="%d" r="8.5" fill="%s" %s/>' % (x, y, main, stroke)
                for x, y in ((22, 11), (12, 21), (32, 21), (22, 30))]
        body.insert(0, stripe('M22 24 Q24 34 30 41', INK, 3))
    elif shape == 'drop':
        body = ['<path d="M22 3 C28 14 36 20 36 28 C36 36 30 41 22 41 C14 41 8 36 8 28 C8 20 16 14 22 3 Z" '
                'fill="%s" %s/>' % (main, stroke)]
    elif shape == 'bolt':
        body = ['<path d="M26 3 L8 25 L20 25 L16 41 L36 17 L24 17 Z" fill="%s" %s/>' % (main, stroke)]
    elif shape == 'sun':
        body = [stripe(' '.join('M%.1f %.1f L%.1f %.1f' % (22 + 13 * c, 22 + 13 * s, 22 + 19 * c, 22 + 19 * s)
                                 for c, s in ((1, 0), (0.71, 0.71), (0, 1), (-0.71, 0.71), (-1, 0), (-0.71, -0.71),
                                              (0, -1), (0.71, -0.71))), INK, 3),
                '<circle cx="22" cy="22" r="11" fill="%s" %s/>' % (main, stroke)]
    else:
        body = ['<path d="M10 34 C4 34 2 28 6 24 C4 18 10 13 16 16 C18 9 28 8 31 15 C37 13 42 19 39 24 C43 28 40 34 '
                '34 34 Z" fill="%s" %s/>' % (main, stroke)]
    shine = '<path d="M13 15 L17 13" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'
    return svg(44, 44, body + [shine])


def make_items(rows):
    counters = {}
    for row in rows:
        kind = row['Type']
        n = counters.get(kind, 0)
        counters[kind] = n + 1
        if kind == 'Box':
            text = cushion(*CUSHIONS[n % len(CUSHIONS)])
        elif kind == 'Body':
            text = body_item(*BODY_ITEMS[n % len(BODY_ITEMS)])
        elif kind == 'Face':
            text = face_item(*FACE_ITEMS[n % len(FACE_ITEMS)])
        elif kind == 'Glass':
            text = glass_item(*GLASS_ITEMS[n % len(GLASS_ITEMS)])
        else:
            # Shapes and colours step at different rates, so no two stickers match.
            text = sticker(STICKER_SHAPES[n % len(STICKER_SHAPES)],
                           STICKER_COLOURS[(n + n // len(STICKER_SHAPES)) % len(STICKER_COLOURS)])
        write(row['Resource'], text)


def read(name):
    with open(os.path.join(here, '..', 'Table', name), newline='') as f:
        return list(csv.DictReader(f))


make_cats([int(row['ID']) for row in read('CatTable.csv')])
make_items(read('CatItemTable.csv'))
