# Draws the compare dock's button pictures of the icon theme: the four split orientations (and their
# swapped forms), the side swap, the grey display and the three luminance display modes.
# Run from the top folder: python3 resources/icons/make_compare_pictures.py
from png_tools import write_png as png

N = 16
OUT = 'resources/icons/silk/16x16/'
A, B = (220, 70, 60), (60, 110, 220)
FRAME, LINE = (40, 40, 40), (255, 255, 255)

def picture(inner):
    # A framed square 1..14; inner(x, y) gives the colour inside, None leaves the pixel clear.
    pix = []
    for y in range(N):
        row = []
        for x in range(N):
            if x in (0, 15) or y in (0, 15): row.append((0, 0, 0, 0))
            elif x in (1, 14) or y in (1, 14): row.append(FRAME + (255,))
            else:
                c = inner(x, y)
                row.append((0, 0, 0, 0) if c is None else c + (255,))
        pix.append(row)
    return pix

def split(side, on_line):
    # side(x, y) True: the first image; on_line(x, y): the split line itself.
    def inner(x, y, flip):
        if on_line(x, y): return LINE
        first = side(x, y)
        return (A if first != flip else B)
    return inner

orientations = {
    'CompareVertikal': split(lambda x, y: x < 8, lambda x, y: x == 8),
    'CompareHorizontal': split(lambda x, y: y < 8, lambda x, y: y == 8),
    # top right to bottom left: the first image above the line
    'CompareDiagonal1': split(lambda x, y: x + y < 15, lambda x, y: x + y == 15),
    # top left to bottom right: the first image below the line
    'CompareDiagonal2': split(lambda x, y: y > x, lambda x, y: x == y),
}
for name, inner in orientations.items():
    png(OUT + name + '.png', picture(lambda x, y, f=inner: f(x, y, False)))
    png(OUT + name + 'Flipped.png', picture(lambda x, y, f=inner: f(x, y, True)))

def swap(x, y):
    # both halves with a double arrow across the middle
    if y == 8 and 4 <= x <= 11: return LINE
    if abs(y - 8) == 1 and x in (5, 10): return LINE
    if abs(y - 8) == 2 and x in (6, 9): return LINE
    return A if x < 8 else B
png(OUT + 'CompareBufferFlip.png', picture(swap))

def ramp(x): return int(30 + (x - 2) * 200 / 11)

png(OUT + 'CompareGreyToggle.png', picture(lambda x, y: (ramp(x),) * 3 if y < 8 else (ramp(15 - x),) * 3))

def hatched(marked):
    def inner(x, y):
        g = ramp(x)
        if marked(x) and ((x - y) % 4 == 0 or (x + y) % 4 == 2): return (255 - g, 255 - g, 255 - g)
        return (g, g, g)
    return inner

png(OUT + 'CompareLuminanceSelectOnOff.png', picture(hatched(lambda x: True)))
png(OUT + 'CompareLuminanceSelect1.png', picture(hatched(lambda x: x in (3, 4, 11, 12))))
png(OUT + 'CompareLuminanceSelect2.png', picture(hatched(lambda x: 5 <= x <= 10)))
png(OUT + 'CompareLuminanceSelect3.png', picture(hatched(lambda x: x <= 4 or x >= 11)))
