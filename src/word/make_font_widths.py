#!/usr/bin/env python3
"""Writes FontWidthsData.inc: the advance widths of Liberation Serif regular
and bold (metric-compatible with Times New Roman) for every character of the
Windows-1252 code page, in thousandths of an em rounded up, read from the
installed TrueType files. Run once when the table is to be made again:

    python3 src/word/make_font_widths.py /usr/share/fonts/truetype/liberation \
        > src/word/FontWidthsData.inc

Needs nothing beyond Python itself: the few tables it reads are parsed here.
"""
import struct
import sys


def tables(data):
    count = struct.unpack(">H", data[4:6])[0]
    out = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        out[tag.decode("latin-1")] = data[offset:offset + length]
    return out


def cmap_format4(cmap):
    count = struct.unpack(">H", cmap[2:4])[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if platform == 3 and encoding == 1 and struct.unpack(">H", cmap[offset:offset + 2])[0] == 4:
            sub = cmap[offset:]
            segs = struct.unpack(">H", sub[6:8])[0] // 2
            ends = struct.unpack(">%dH" % segs, sub[14:14 + 2 * segs])
            base = 16 + 2 * segs
            starts = struct.unpack(">%dH" % segs, sub[base:base + 2 * segs])
            deltas = struct.unpack(">%dh" % segs, sub[base + 2 * segs:base + 4 * segs])
            range_at = base + 4 * segs
            ranges = struct.unpack(">%dH" % segs, sub[range_at:range_at + 2 * segs])

            def glyph(code):
                for s in range(segs):
                    if starts[s] <= code <= ends[s]:
                        if ranges[s] == 0:
                            return (code + deltas[s]) & 0xFFFF
                        at = range_at + 2 * s + ranges[s] + 2 * (code - starts[s])
                        g = struct.unpack(">H", sub[at:at + 2])[0]
                        return (g + deltas[s]) & 0xFFFF if g else 0
                return 0

            return glyph
    raise SystemExit("no Unicode character map")


def widths(path):
    data = open(path, "rb").read()
    t = tables(data)
    units = struct.unpack(">H", t["head"][18:20])[0]
    metrics = struct.unpack(">H", t["hhea"][34:36])[0]
    hmtx = t["hmtx"]
    glyph = cmap_format4(t["cmap"])

    def advance(code):
        g = glyph(code)
        if g == 0:
            return None
        g = min(g, metrics - 1)
        return struct.unpack(">H", hmtx[4 * g:4 * g + 2])[0]

    out = []
    for byte in range(256):
        try:
            code = ord(bytes([byte]).decode("cp1252"))
        except UnicodeDecodeError:
            code = None
        a = advance(code) if code is not None and code >= 0x20 else None
        # Thousandths of an em, rounded up, so that no width is understated.
        out.append((code, -(-a * 1000 // units) if a is not None else 0))
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/truetype/liberation"
    regular = widths(folder + "/LiberationSerif-Regular.ttf")
    bold = widths(folder + "/LiberationSerif-Bold.ttf")
    print("// Made by make_font_widths.py from the Liberation Serif TrueType files; do not edit.")
    print("// One row per Windows-1252 character: its code point, then its advance")
    print("// in thousandths of an em in the regular and the bold face (0: no glyph).")
    for byte in range(256):
        code, r = regular[byte]
        _, b = bold[byte]
        print("{0x%04X, %d, %d},  // 0x%02X" % (code if code is not None else 0, r, b, byte))


if __name__ == "__main__":
    main()
