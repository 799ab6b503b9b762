# Draws the main window's own 16 x 16 icons: one swatch per interface style (its base colour), the free
# style (a colour wheel swatch) and the logo button's two pictures (plain, and with the news mark).
# Run from the top folder: python3 resources/icons/make_window_icons.py
import math, colorsys

from png_tools import read_png, write_png as png
S = 16
def swatch(colour_at):
    pix = []
    for y in range(S):
        row = []
        for x in range(S):
            if x in (1, 14) and 1 <= y <= 14 or y in (1, 14) and 1 <= x <= 14: row.append((20, 20, 20, 255))
            elif 2 <= x <= 13 and 2 <= y <= 13: row.append(colour_at(x, y) + (255,))
            else: row.append((0, 0, 0, 0))
        pix.append(row)
    return pix
# The base colours of the seven preset styles, in style order.
bases = [(88, 85, 101), (100, 97, 75), (101, 101, 101), (191, 191, 191), (79, 79, 100), (100, 69, 69), (100, 84, 70)]
out = 'resources/icons/silk/16x16/'
for i, b in enumerate(bases):
    png(out + 'StyleSheet%d.png' % (i + 1), swatch(lambda x, y, b=b: b))
def wheel(x, y):
    h = (math.atan2(y - 7.5, x - 7.5) / (2 * math.pi)) % 1.0
    r, g, b = colorsys.hsv_to_rgb(h, 0.7, 0.85)
    return (int(r * 255), int(g * 255), int(b * 255))
png(out + 'StyleSheetFree.png', swatch(wheel))
def logo(news):
    # A rounded dark tile with a bright "V" stroke; the news picture adds an orange dot top right.
    pix = []
    for y in range(S):
        row = []
        for x in range(S):
            inside = 1 <= x <= 14 and 1 <= y <= 14 and not ((x in (1, 14)) and (y in (1, 14)))
            c = (0, 0, 0, 0)
            if inside: c = (46, 52, 64, 255)
            # the two arms of the V meet at (7.5, 12)
            if 3 <= y <= 12:
                t = (y - 3) / 9.0
                left, right = 3 + 4.5 * t, 12 - 4.5 * t
                if abs(x - left) < 1.0 or abs(x - right) < 1.0: c = (120, 200, 255, 255)
            if news and math.hypot(x - 12.5, y - 3.5) < 2.6: c = (255, 140, 0, 255)
            row.append(c)
        pix.append(row)
    return pix
png(out + 'Veltrix.png', logo(False))
png(out + 'VeltrixNews.png', logo(True))
# Greyed copies of silk pictures for buttons that show a picture of their own while disabled: the colours
# turned to grey, brightened towards the background and half transparent.
def greyed(rows):
    out = []
    for row in rows:
        line = []
        for r, g, b, a in row:
            v = int(0.3 * r + 0.59 * g + 0.11 * b)
            v = (v + 2 * 160) // 3
            line.append((v, v, v, a // 2))
        out.append(line)
    return out
silk = '/usr/share/icons/silk/16x16/'
for name, picture in [('SP_tdb_load', 'database_go'), ('SP_tdb_save', 'database_save'),
                      ('SP_tdb_default', 'database_refresh'), ('SP_tdb_create', 'database_lightning')]:
    png(out + name + '_disabled.png', greyed(read_png(silk + picture + '.png')))
