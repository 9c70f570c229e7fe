#!/usr/bin/env python3
"""Writes FontWidthsData.inc: the advance widths of the faces whose widths
the program knows without the face installed, for every character of the
Windows-1252 code page, in thousandths of an em rounded up, read from the
installed TrueType files, regular and bold:

- Liberation Serif, Liberation Sans and Liberation Mono, which have the
  widths of Times New Roman, Arial (and Helvetica) and Courier New;
- Carlito and Caladea, which have the widths of Calibri and Cambria;
- the widest of the common proportional faces, character by character:
  those above but Liberation Mono, and DejaVu Sans and DejaVu Serif, in
  which a reader on Linux draws a face it does not have.

Run it once when the table is to be made again (the Carlito and Caladea
files come with fonts-crosextra-carlito and fonts-crosextra-caladea, needed
only here):

    python3 src/word/make_font_widths.py > src/word/FontWidthsData.inc

Needs nothing beyond Python itself: the few tables it reads are parsed here.
"""
import struct

TRUETYPE = "/usr/share/fonts/truetype/"

# The faces of the table's columns, in order, as (regular, bold) files.
FACES = [
    ("Liberation Serif", "liberation/LiberationSerif-Regular.ttf", "liberation/LiberationSerif-Bold.ttf"),
    ("Liberation Sans", "liberation/LiberationSans-Regular.ttf", "liberation/LiberationSans-Bold.ttf"),
    ("Liberation Mono", "liberation/LiberationMono-Regular.ttf", "liberation/LiberationMono-Bold.ttf"),
    ("Carlito", "crosextra/Carlito-Regular.ttf", "crosextra/Carlito-Bold.ttf"),
    ("Caladea", "crosextra/Caladea-Regular.ttf", "crosextra/Caladea-Bold.ttf"),
]
# The proportional faces whose widest character makes the last column.
WIDEST_OF = [
    ("liberation/LiberationSerif-Regular.ttf", "liberation/LiberationSerif-Bold.ttf"),
    ("liberation/LiberationSans-Regular.ttf", "liberation/LiberationSans-Bold.ttf"),
    ("crosextra/Carlito-Regular.ttf", "crosextra/Carlito-Bold.ttf"),
    ("crosextra/Caladea-Regular.ttf", "crosextra/Caladea-Bold.ttf"),
    ("dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf"),
    ("dejavu/DejaVuSerif.ttf", "dejavu/DejaVuSerif-Bold.ttf"),
]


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


def code_points():
    """The code point of each Windows-1252 byte, None where it has none."""
    out = []
    for byte in range(256):
        try:
            out.append(ord(bytes([byte]).decode("cp1252")))
        except UnicodeDecodeError:
            out.append(None)
    return out


def widths(file):
    """The advance of each Windows-1252 character (0: no glyph)."""
    data = open(TRUETYPE + file, "rb").read()
    t = tables(data)
    units = struct.unpack(">H", t["head"][18:20])[0]
    metrics = struct.unpack(">H", t["hhea"][34:36])[0]
    hmtx = t["hmtx"]
    glyph = cmap_format4(t["cmap"])
    out = []
    for code in code_points():
        g = glyph(code) if code is not None and code >= 0x20 else 0
        if g == 0:
            out.append(0)
            continue
        a = struct.unpack(">H", hmtx[4 * min(g, metrics - 1):4 * min(g, metrics - 1) + 2])[0]
        # Thousandths of an em, rounded up, so that no width is understated.
        out.append(-(-a * 1000 // units))
    return out


def main():
    regular = [widths(r) for _, r, _ in FACES]
    bold = [widths(b) for _, _, b in FACES]
    widest = [[max(col) for col in zip(*(widths(pair[i]) for pair in WIDEST_OF))] for i in (0, 1)]
    regular.append(widest[0])
    bold.append(widest[1])
    names = ", ".join(name for name, _, _ in FACES)
    print("// Made by make_font_widths.py from the TrueType files of the faces; do not edit.")
    print("// One row per Windows-1252 character: its code point, then its advance")
    print("// in thousandths of an em (0: no glyph), regular then bold, in")
    print("// " + names + ",")
    print("// and the widest of the common proportional faces.")
    for byte, code in enumerate(code_points()):
        r = ", ".join("%4d" % column[byte] for column in regular)
        b = ", ".join("%4d" % column[byte] for column in bold)
        print("{0x%04X, {%s}, {%s}},  // 0x%02X" % (code if code is not None else 0, r, b, byte))


if __name__ == "__main__":
    main()
