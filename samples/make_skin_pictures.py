#!/usr/bin/env python3
"""Writes the sample skin pictures of the game and casual-game sessions, and
the older show-room build's tool band and list row.

Plain shapes and colours made for this project, in the formats the modules
ask for: .tga (32-bit with alpha, some run-length coded), .bmp (24-bit,
and 4-bit with a palette for the large pane background) and .png (32-bit
with alpha). Run from anywhere; the pictures land beside this script under
tavrin/, merrowin/ and ondette/.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# ---- writers -------------------------------------------------------------

def write(path, data):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def bmp24(width, height, pixel):
    """pixel(x, y) -> (r, g, b); rows stored bottom up, padded to 4 bytes."""
    pad = (-width * 3) % 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)[:3]
            row += bytes((b, g, r))
        rows.append(bytes(row) + b"\0" * pad)
    body = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(body), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + body


def bmp4(width, height, palette, index):
    """A 16-colour picture: index(x, y) -> palette position."""
    stride = ((width + 1) // 2 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            i = index(x, y) & 0x0F
            row[x // 2] |= i << 4 if x % 2 == 0 else i
        rows.append(bytes(row))
    body = b"".join(rows)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    colours += b"\0" * (64 - len(colours))
    offset = 14 + 40 + 64
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(body), 2835, 2835, 16, 0)
    return header + info + colours + body


def tga32(width, height, pixel, rle=False):
    """pixel(x, y) -> (r, g, b, a); top-left origin, 8 alpha bits."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10 if rle else 2, 0, 0, 0, 0, 0,
                         width, height, 32, 0x28)
    body = bytearray()
    for y in range(height):
        line = [pixel(x, y) for x in range(width)]
        if not rle:
            for r, g, b, a in line:
                body += bytes((b, g, r, a))
            continue
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 128 and line[x + run] == line[x]:
                run += 1
            if run > 1:
                r, g, b, a = line[x]
                body += bytes((0x80 | (run - 1), b, g, r, a))
                x += run
                continue
            start = x
            while x < width and x - start < 128 and (x + 1 >= width or line[x + 1] != line[x]):
                x += 1
            body.append(x - start - 1)
            for r, g, b, a in line[start:x]:
                body += bytes((b, g, r, a))
    return header + bytes(body)


def png32(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); one IDAT chunk, no filtering."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))
                   for y in range(height))
    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


# ---- shapes --------------------------------------------------------------

def rounded(x, y, w, h, radius):
    """True inside a w x h rectangle with rounded corners."""
    cx = min(max(x, radius), w - 1 - radius)
    cy = min(max(y, radius), h - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def shade(colour, amount):
    return tuple(max(0, min(255, c + amount)) for c in colour)


def button(colour, pressed=False):
    """An 18 x 18 button: a rounded face with a light rim and a white dot."""
    face = shade(colour, -40) if pressed else colour

    def pixel(x, y):
        if not rounded(x, y, 18, 18, 4):
            return (0, 0, 0, 0)
        if not rounded(x - 1, y - 1, 16, 16, 3) or x == 0 or y == 0 or x == 17 or y == 17:
            return shade(colour, 70) + (255,)
        if (x - 8.5) ** 2 + (y - 8.5) ** 2 <= 6:
            return (255, 255, 255, 255)
        return face + (255,)
    return pixel


def marker(width, height, colour, alpha):
    """A translucent bar that marks the row under the pointer."""
    def pixel(x, y):
        if not rounded(x, y, width, height, 3):
            return (0, 0, 0, 0)
        return colour + (alpha,)
    return pixel


def face(colour, frames, mouths):
    """A strip of 24 x 24 frames: a round face, two eyes, a mouth per frame."""
    def pixel(x, y):
        fx = x % 24
        mouth = mouths[(x // 24) % len(mouths)]
        d = (fx - 11.5) ** 2 + (y - 11.5) ** 2
        if d > 110:
            return (0, 0, 0, 0)
        if d > 90:
            return (90, 60, 0, 255)
        if (fx - 8) ** 2 + (y - 9) ** 2 <= 3 or (fx - 15) ** 2 + (y - 9) ** 2 <= 3:
            return (40, 30, 20, 255)
        if 7 <= fx <= 16 and mouth <= y <= mouth + 1:
            return (160, 30, 30, 255)
        return colour + (255,)
    return pixel, 24 * frames


# ---- the game's skins (samples/tavrin) ------------------------------------

# Toolbar buttons in the sample window package, by file: the copy button's four
# pictures are the module's own names, the others are the package's.
BUTTONS = {
    "copy": (40, 150, 170), "face": (220, 170, 40), "display": (90, 130, 200),
    "history": (120, 100, 180), "scroll": (70, 160, 90), "settings": (150, 150, 150),
    "pane": (180, 110, 70), "channel": (200, 80, 80), "targets": (136, 201, 157),
    "say": (200, 160, 120), "ime": (60, 60, 200),
}
COPY_ON = (230, 120, 30)

# The speaking-channel selector's buttons, 60 x 18; the chat window's channel
# button takes the pictures of the chosen one.
CHANNELS = {
    "nearby": (220, 220, 220), "team": (90, 200, 230), "clan": (120, 220, 90),
    "private": (136, 201, 157), "world": (240, 200, 60), "rumour": (230, 120, 200),
}

IME_ICONS = {
    "english": (30, 90, 200), "全拼": (200, 40, 40), "五笔": (40, 150, 60),
    "智能": (180, 100, 20), "郑码": (120, 60, 160), "紫光": (150, 40, 150),
    "微软": (20, 140, 160), "中_1": (190, 50, 50), "中_2": (200, 90, 40),
    "中_3": (170, 140, 20), "中_4": (60, 140, 60), "中_5": (40, 100, 170),
    "中文": (200, 30, 30),
}

FACES = {
    "放心": ((250, 210, 80), [15, 16]), "死了": ((200, 200, 200), [17]),
    "高兴": ((255, 200, 60), [14, 15, 16]), "汗": ((240, 220, 120), [16, 17]),
    "再见": ((250, 190, 90), [15, 16, 15]), "微笑": ((255, 215, 70), [15, 16, 17, 16]),
    "呆": ((230, 230, 150), [16]), "大怒": ((240, 90, 60), [17, 16]),
    "兴奋": ((255, 170, 40), [14, 15, 16, 15]), "疑惑": ((220, 200, 140), [16, 17]),
    "吃": ((250, 200, 100), [15, 17, 15]), "哭": ((160, 190, 240), [17, 18]),
}


def tavrin():
    for name, colour in BUTTONS.items():
        write(f"tavrin/chat/main/btn_{name}_u.tga", tga32(18, 18, button(colour), rle=True))
        write(f"tavrin/chat/main/btn_{name}_d.tga", tga32(18, 18, button(colour, True)))
    for name, colour in CHANNELS.items():
        def wide(x, y, colour=colour, pressed=False):
            if not rounded(x, y, 60, 18, 4):
                return (0, 0, 0, 0)
            rim = x in (0, 59) or y in (0, 17)
            return (shade(colour, 40) if rim else shade(colour, -60 if pressed else -20)) + (255,)
        write(f"tavrin/chat/channel/{name}_u.tga", tga32(60, 18, wide, rle=True))
        write(f"tavrin/chat/channel/{name}_d.tga",
              tga32(60, 18, lambda x, y, w=wide: w(x, y, pressed=True), rle=True))
    write("tavrin/chat/main/btn_copy_b_u.tga", tga32(18, 18, button(COPY_ON), rle=True))
    write("tavrin/chat/main/btn_copy_b_d.tga", tga32(18, 18, button(COPY_ON, True)))
    # Row markers of the lists: drawn over a row 18 pixels high.
    write("tavrin/chat/pri_select.tga", tga32(90, 16, marker(90, 16, (136, 201, 157), 110)))
    write("tavrin/chat/ime_select.tga", tga32(92, 16, marker(92, 16, (255, 255, 255), 90)))
    write("tavrin/chat/say_select.bmp", bmp24(290, 16, lambda x, y: (60, 90, 150)))
    for name, colour in IME_ICONS.items():
        def icon(x, y, colour=colour):
            if x in (0, 15) or y in (0, 15):
                return (230, 230, 230)
            if 4 <= y <= 5 or 10 <= y <= 11 or 7 <= x <= 8:
                return (255, 255, 255)
            return colour
        write(f"tavrin/chat/ime/{name}.bmp", bmp24(16, 16, icon))
    # The chat pane's background, 400 x 200: dark bands with a lighter frame.
    palette = [(20 + 4 * i, 30 + 5 * i, 60 + 6 * i) for i in range(15)] + [(150, 170, 210)]
    write("tavrin/chat/yhc.bmp",
          bmp4(400, 200, palette,
               lambda x, y: 15 if x < 2 or y < 2 or x > 397 or y > 197 else y * 15 // 200))
    for name, (colour, mouths) in FACES.items():
        pixel, width = face(colour, len(mouths), mouths)
        write(f"tavrin/face/{name}.tga", tga32(width, 24, pixel, rle=True))


# ---- the casual game's tab strip (samples/merrowin) -----------------------

def merrowin():
    strip = "merrowin/data/ChatEmotion/"

    def band(x, y, edge):
        if y == 0 or y == 24 or edge:
            return (60, 100, 160)
        return (150 - y * 3, 190 - y * 3, 235 - y * 2)
    write(strip + "left.bmp", bmp24(6, 25, lambda x, y: band(x, y, x == 0)))
    write(strip + "middle.bmp", bmp24(4, 25, lambda x, y: band(x, y, False)))
    write(strip + "right.bmp", bmp24(6, 25, lambda x, y: band(x, y, x == 5)))


# ---- the older show-room build's chat window (samples/ondette) -------------

def blend(top, bottom, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))


def ondette():
    skin = "ondette/skin/"

    # The tool band behind the tool buttons and the target combo: light blue,
    # lighter at the top, with a darker rim; drawn in three slices.
    def band(x, y, w=30, h=29):
        if x in (0, w - 1) or y in (0, h - 1):
            return (0x9C, 0xC4, 0xEA, 255)
        return blend((0xF4, 0xFA, 0xFF), (0xC8, 0xE4, 0xFF), y / (h - 1)) + (255,)
    write(skin + "chat_toolbar.png", png32(30, 29, band))

    # The row under the pointer in a list: a soft blue bar with rounded ends.
    def item(x, y, w=40, h=18):
        if not rounded(x, y, w, h, 3):
            return (0, 0, 0, 0)
        if not rounded(x - 1, y - 1, w - 2, h - 2, 2) or x in (0, w - 1) or y in (0, h - 1):
            return (0x5A, 0x9A, 0xD8, 255)
        return blend((0xE2, 0xF0, 0xFF), (0xB4, 0xD6, 0xF8), y / (h - 1)) + (255,)
    write(skin + "select_item.png", png32(40, 18, item))


if __name__ == "__main__":
    tavrin()
    merrowin()
    ondette()
