# Draws the central view's own pictures: the film strip of the slider playback and the greyed "_off" states
# of the preview-mode and real-time buttons (grey, half see-through copies of the system's silk icons).
# Run from the top folder: python3 resources/icons/make_view_pictures.py
import struct, zlib

def png_rgba(path, width, height, pixel):
    raw = b''.join(b'\x00' + bytes(v for x in range(width) for v in pixel(x, y)) for y in range(height))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
                           + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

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

def read_rgba(path):
    # 8-bit RGBA, not interlaced: what the silk icons are.
    data = open(path, 'rb').read()
    pos, idat, width, height = 8, b'', 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour == 6, path
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows

for name, source in (('PreviewMode_off', 'eye'), ('RealtimeMode_off', 'lightning')):
    w, h, rows = read_rgba('/usr/share/icons/silk/16x16/%s.png' % source)
    def grey(x, y):
        r, g, b, a = rows[y][4 * x:4 * x + 4]
        v = (11 * r + 16 * g + 5 * b) // 32
        return (v, v, v, a * 6 // 10)
    png_rgba('resources/icons/silk/16x16/%s.png' % name, w, h, grey)
