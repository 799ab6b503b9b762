# Draws the selective painter's mask panel pictures that the silk set lacks (erode, dilate and smooth, light
# and strong; the three combining pastes) and the greyed "_disabled" state of every operation button (grey,
# half see-through copies of the enabled pictures).
# Run from the top folder: python3 resources/icons/make_mask_panel_icons.py
import math

from png_tools import read_png, write_png

S = 16
SILK = '/usr/share/icons/silk/16x16/'
OUT = 'resources/icons/silk/16x16/'

def picture(pixel):
    return [[pixel(x, y) for x in range(S)] for y in range(S)]

DARK, MASK, LINE = (40, 40, 40, 255), (250, 250, 250, 255), (90, 150, 230, 255)

def frame(x, y, inset):
    lo, hi = inset, S - 1 - inset
    return lo <= x <= hi and lo <= y <= hi and (x in (lo, hi) or y in (lo, hi))

def erode(size):
    # The mask (white) inside the dashed outline of where it was: it shrank.
    lo, hi = (S - size) // 2, (S + size) // 2 - 1
    def px(x, y):
        if lo <= x <= hi and lo <= y <= hi: return MASK if not frame(x, y, lo) else DARK
        if frame(x, y, 1) and (x + y) % 3: return LINE
        return (0, 0, 0, 0)
    return picture(px)

def dilate(size):
    # The mask (white) around the outline of where it was: it grew.
    lo, hi = (S - size) // 2, (S + size) // 2 - 1
    def px(x, y):
        if frame(x, y, 1): return DARK
        if 2 <= x <= 13 and 2 <= y <= 13: return LINE if frame(x, y, lo) and lo > 2 else MASK
        return (0, 0, 0, 0)
    return picture(px)

def smooth(radius):
    # A square mask (blue, to stand out on a light button) whose edge falls off softly: further for the strong
    # smoothing.
    def px(x, y):
        d = max(abs(x - 7.5), abs(y - 7.5)) - (6.5 - radius)
        if d > radius + 0.5: return (0, 0, 0, 0)
        t = min(1.0, max(0.0, 1.0 - d / (radius + 0.5)))
        return LINE[:3] + (int(255 * t),)
    return picture(px)

def badge(base, colour, mark):
    # The plain paste picture with a round badge bottom right carrying +, - or both.
    rows = [list(r) for r in base]
    for y in range(8, S):
        for x in range(8, S):
            if math.hypot(x - 11.5, y - 11.5) <= 4.3: rows[y][x] = colour + (255,)
    white = (255, 255, 255, 255)
    strokes = {'+': [(11, x) for x in range(9, 14)] + [(y, 11) for y in range(9, 14)],
               '-': [(11, x) for x in range(9, 14)],
               '+-': [(10, x) for x in range(9, 14)] + [(y, 11) for y in range(8, 13)] + [(13, x) for x in range(9, 14)]}
    for y, x in strokes[mark]: rows[y][x] = white
    return rows

drawn = {
    'SP_ErodeSmall': erode(10), 'SP_ErodeLarge': erode(6),
    'SP_DilateSmall': dilate(8), 'SP_DilateLarge': dilate(4),
    'SP_SmoothLight': smooth(1.5), 'SP_SmoothStrong': smooth(3.5),
}
paste = read_png(SILK + 'paste_plain.png')
drawn['SP_MaskPaste_Max'] = badge(paste, (40, 160, 40), '+')
drawn['SP_MaskPaste_Min'] = badge(paste, (200, 50, 40), '-')
drawn['SP_MaskPaste_MaxSubMin'] = badge(paste, (50, 100, 200), '+-')
for name, rows in drawn.items():
    write_png(OUT + name + '.png', rows)

# The type and operation buttons whose enabled picture is a silk icon (aliased in resources.qrc).
silk = {'SP_ModeEffects': 'wand', 'SP_ModeComposite': 'layers', 'SP_ModeTexture': 'images', 'SP_Mode3D': 'bricks',
        'SP_Undo': 'arrow_undo', 'SP_MaskInvert': 'contrast', 'SP_MaskClear': 'bin_empty', 'SP_MaskCopy': 'page_copy',
        'SP_MaskPaste': 'paste_plain', 'SP_save_mask': 'disk', 'SP_load_mask': 'folder'}

def greyed(rows):
    return [[((11 * r + 16 * g + 5 * b) // 32,) * 3 + (a * 6 // 10,) for r, g, b, a in row] for row in rows]

for name, rows in list(drawn.items()) + [(n, read_png(SILK + s + '.png')) for n, s in silk.items()]:
    write_png(OUT + name + '_disabled.png', greyed(rows))
