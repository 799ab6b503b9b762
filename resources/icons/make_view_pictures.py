# Draws the central view's own pictures: the film strip of the slider playback and the greyed "_off" states
# of the preview-mode and real-time buttons (grey, half see-through copies of the system's silk icons).
# Run from the top folder: python3 resources/icons/make_view_pictures.py
from png_tools import read_png, write_png

def png_rgba(path, width, height, pixel):
    write_png(path, [[pixel(x, y) for x in range(width)] for y in range(height)])

# 74 x 30: a dark film band, a lighter frame edge in the middle rows and two rows of see-through sprocket holes.
def strip(x, y):
    hole_x = (x % 12) in range(3, 9)
    if hole_x and (3 <= y <= 6 or 23 <= y <= 26):
        return (0, 0, 0, 0)
    if 9 <= y <= 20 and x % 37 in (0, 36):
        return (70, 70, 70, 230)
    if 9 <= y <= 20:
        return (40, 40, 40, 200)
    return (16, 16, 16, 230)

png_rgba('resources/images/Filmstreifen.png', 74, 30, strip)

for name, source in (('PreviewMode_off', 'eye'), ('RealtimeMode_off', 'lightning')):
    rows = read_png('/usr/share/icons/silk/16x16/%s.png' % source)
    w, h = len(rows[0]), len(rows)
    def grey(x, y):
        r, g, b, a = rows[y][x]
        v = (11 * r + 16 * g + 5 * b) // 32
        return (v, v, v, a * 6 // 10)
    png_rgba('resources/icons/silk/16x16/%s.png' % name, w, h, grey)
