#!/usr/bin/env python3
"""Writes the seed pictures of fuzz_picture into corpus/picture: small files in every
format a picture cell takes, with the variants each decoder has branches for. BMP and PCX
are written here byte by byte; JPEG, GIF and ICO come from ImageMagick's convert.
    python3 fuzz/make_picture_seeds.py
"""
import os
import struct
import subprocess
import tempfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "picture")
W, H = 7, 3

# Every pixel a different colour, so that a decoder that swaps channels, rows or columns
# cannot pass.
PIXELS = [[((x * 40 + 10) % 256, (y * 90 + 20) % 256, (x * y * 30 + 60) % 256) for x in range(W)]
          for y in range(H)]
PALETTE16 = [(0, 0, 0), (255, 255, 255), (200, 0, 0), (0, 160, 0), (0, 0, 220), (250, 200, 0),
             (0, 180, 180), (160, 0, 160), (90, 90, 90), (180, 180, 180), (120, 60, 0),
             (255, 128, 128), (128, 255, 128), (128, 128, 255), (30, 60, 90), (240, 240, 200)]
INDEX = [[(x + 3 * y) % 16 for x in range(W)] for y in range(H)]


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


# ------------------------------------------------------------------------ BMP
def bmp(info, palette, pixels, header_size=None):
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def info40(width, height, bits, compression=0, colours=0, image_size=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 0, 0, colours, 0)


def rows(bottom_up=True):
    return list(reversed(range(H))) if bottom_up else list(range(H))


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def bmp24(bottom_up=True):
    data = b"".join(pad(bytes(c for r, g, b in PIXELS[y] for c in (b, g, r))) for y in rows(bottom_up))
    return bmp(info40(W, H if bottom_up else -H, 24), b"", data)


def palette_bytes(colours):
    return b"".join(bytes((b, g, r, 0)) for r, g, b in colours)


def bmp8():
    data = b"".join(pad(bytes(INDEX[y])) for y in rows())
    return bmp(info40(W, H, 8, colours=16), palette_bytes(PALETTE16), data)


def bmp4():
    def row(y):
        idx = INDEX[y] + [0]
        return bytes((idx[i] << 4) | idx[i + 1] for i in range(0, W, 2))
    return bmp(info40(W, H, 4, colours=16), palette_bytes(PALETTE16), b"".join(pad(row(y)) for y in rows()))


def bmp1():
    def row(y):
        bits = [INDEX[y][x] & 1 for x in range(W)] + [0] * (8 - W % 8)
        return bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))
    return bmp(info40(W, H, 1, colours=2), palette_bytes([(0, 0, 0), (255, 255, 255)]),
               b"".join(pad(row(y)) for y in rows()))


def bmp_rle8():
    data = b""
    for y in rows():
        data += bytes((3, INDEX[y][0], 0, 4)) + bytes(INDEX[y][3:7])  # a run, then 4 literals
        data += b"\0\0"  # end of line
    data += b"\0\1"  # end of picture
    # The run paints pixels 0..2 in one colour; the rest come as they are.
    return bmp(info40(W, H, 8, compression=1, colours=16, image_size=len(data)), palette_bytes(PALETTE16), data)


def bmp_rle4():
    data = b""
    for y in rows():
        data += bytes((7, (INDEX[y][0] << 4) | INDEX[y][1])) + b"\0\0"
    data += b"\0\2\1\0" + b"\0\1"  # a delta, then the end of the picture
    return bmp(info40(W, H, 4, compression=2, colours=16, image_size=len(data)), palette_bytes(PALETTE16), data)


def bmp16_565():
    def px(r, g, b):
        return struct.pack("<H", ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
    data = b"".join(pad(b"".join(px(*PIXELS[y][x]) for x in range(W))) for y in rows())
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    return bmp(info40(W, H, 16, compression=3), masks, data)


def bmp32_bitfields():
    data = b"".join(bytes(c for r, g, b in PIXELS[y] for c in (b, g, r, 0xFF)) for y in rows())
    masks = struct.pack("<III", 0x00FF0000, 0x0000FF00, 0x000000FF)
    return bmp(info40(W, H, 32, compression=3), masks, data)


def bmp_core24():
    info = struct.pack("<IHHHH", 12, W, H, 1, 24)
    data = b"".join(pad(bytes(c for r, g, b in PIXELS[y] for c in (b, g, r))) for y in rows())
    return bmp(info, b"", data)


# ------------------------------------------------------------------------ PCX
def rle(line):
    out = bytearray()
    i = 0
    while i < len(line):
        run = 1
        while i + run < len(line) and line[i + run] == line[i] and run < 63:
            run += 1
        if run > 1 or line[i] & 0xC0 == 0xC0:
            out.append(0xC0 | run)
        out.append(line[i])
        i += run
    return bytes(out)


def pcx(bits, planes, bytes_per_line, plane_lines, header_palette=b"", vga_palette=b"", encoded=True, version=5):
    header = bytearray(128)
    header[0:4] = bytes((0x0A, version, 1 if encoded else 0, bits))
    header[4:12] = struct.pack("<HHHH", 0, 0, W - 1, H - 1)
    header[12:16] = struct.pack("<HH", 72, 72)
    header[16:16 + len(header_palette)] = header_palette
    header[65] = planes
    header[66:70] = struct.pack("<HH", bytes_per_line, 1)
    body = b"".join((rle(line) if encoded else line) for line in plane_lines)
    return bytes(header) + body + vga_palette


def even(n):
    return n + (n % 2)


def packed(values, bits, width_bytes):
    out = bytearray(width_bytes)
    for x, v in enumerate(values):
        bit = x * bits
        out[bit // 8] |= v << (8 - bits - bit % 8)
    return bytes(out)


def pcx1():
    bpl = even((W + 7) // 8)
    return pcx(1, 1, bpl, [packed([INDEX[y][x] & 1 for x in range(W)], 1, bpl) for y in range(H)])


def pcx1x4():  # 16 colours as four bit planes, the EGA way
    bpl = even((W + 7) // 8)
    lines = []
    for y in range(H):
        for plane in range(4):
            lines.append(packed([(INDEX[y][x] >> plane) & 1 for x in range(W)], 1, bpl))
    pal = b"".join(bytes(c) for c in PALETTE16)
    return pcx(1, 4, bpl, lines, header_palette=pal)


def pcx2():
    bpl = even((2 * W + 7) // 8)
    pal = b"".join(bytes(c) for c in PALETTE16[:4])
    return pcx(2, 1, bpl, [packed([INDEX[y][x] % 4 for x in range(W)], 2, bpl) for y in range(H)], header_palette=pal)


def pcx4():
    bpl = even((4 * W + 7) // 8)
    pal = b"".join(bytes(c) for c in PALETTE16)
    return pcx(4, 1, bpl, [packed(INDEX[y], 4, bpl) for y in range(H)], header_palette=pal)


def pcx8(encoded=True):
    bpl = even(W)
    vga = b"\x0C" + b"".join(bytes(c) for c in PALETTE16) + b"\0" * (3 * (256 - 16))
    return pcx(8, 1, bpl, [bytes(INDEX[y]) + b"\0" * (bpl - W) for y in range(H)], vga_palette=vga, encoded=encoded)


def pcx_true(planes):
    bpl = even(W)
    lines = []
    for y in range(H):
        for channel in range(planes):
            values = [PIXELS[y][x][channel] if channel < 3 else 255 for x in range(W)]
            lines.append(bytes(values) + b"\0" * (bpl - W))
    return pcx(8, planes, bpl, lines)


# ------------------------------------------------------------------------ the rest
def convert(*args):
    subprocess.run(["convert", *args], check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in [
        ("bmp24_bottom_up.bmp", bmp24()), ("bmp24_top_down.bmp", bmp24(bottom_up=False)),
        ("bmp8_palette.bmp", bmp8()), ("bmp4_palette.bmp", bmp4()), ("bmp1_mono.bmp", bmp1()),
        ("bmp8_rle.bmp", bmp_rle8()), ("bmp4_rle.bmp", bmp_rle4()),
        ("bmp16_565.bmp", bmp16_565()), ("bmp32_bitfields.bmp", bmp32_bitfields()),
        ("bmp24_os2_core.bmp", bmp_core24()),
        ("pcx1_mono.pcx", pcx1()), ("pcx1x4_ega.pcx", pcx1x4()), ("pcx2_cga.pcx", pcx2()),
        ("pcx4_palette.pcx", pcx4()), ("pcx8_vga.pcx", pcx8()), ("pcx8_plain.pcx", pcx8(encoded=False)),
        ("pcx24_rgb.pcx", pcx_true(3)), ("pcx32_rgba.pcx", pcx_true(4)),
    ]:
        write(name, data)

    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "source.bmp")
        with open(source, "wb") as f:
            f.write(bmp24())
        convert(source, "-quality", "80", os.path.join(OUT, "baseline.jpg"))
        convert(source, "-interlace", "JPEG", "-sampling-factor", "2x2", os.path.join(OUT, "progressive.jpg"))
        convert(source, "-strip", os.path.join(OUT, "palette.gif"))
        convert(source, "-strip", "-transparent", "rgb(10,20,60)", os.path.join(OUT, "transparent89.gif"))
        convert(source, "-strip", "-define", "icon:auto-resize=16", os.path.join(OUT, "icon16.ico"))
        convert(source, "-strip", "-alpha", "set", os.path.join(work, "small.ico"))
        with open(os.path.join(work, "small.ico"), "rb") as f:
            icon = bytearray(f.read())
        write("icon7x3.ico", bytes(icon))
        # A cursor is an icon with type 2 and a hot spot where the icon keeps planes and depth.
        icon[2] = 2
        icon[10:14] = struct.pack("<HH", 3, 1)
        write("cursor7x3.cur", bytes(icon))


if __name__ == "__main__":
    main()
