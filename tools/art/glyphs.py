"""Turns text into SVG path data by reading the outlines of a TrueType font.

Pictures carry their lettering as plain paths, so they look the same in every
SVG rasteriser, including ones that cannot draw <text>. Standard library only.
"""

import struct

DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


class Font:
    def __init__(self, path=DEFAULT_FONT):
        with open(path, "rb") as f:
            self.data = f.read()
        num_tables = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(num_tables):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        self.long_loca = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        self.num_glyphs = struct.unpack_from(">H", self.data, self.tables["maxp"][0] + 4)[0]
        self.num_hmetrics = struct.unpack_from(">H", self.data, self.tables["hhea"][0] + 34)[0]
        self.cmap = self._read_cmap()
        self.kerning = self._read_kern()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            sub = base + offset
            if platform == 3 and encoding == 1 and struct.unpack_from(">H", self.data, sub)[0] == 4:
                return self._read_cmap4(sub)
        raise ValueError("font has no Unicode BMP character map")

    def _read_cmap4(self, sub):
        seg_count = struct.unpack_from(">H", self.data, sub + 6)[0] // 2
        ends = sub + 14
        starts = ends + 2 * seg_count + 2
        deltas = starts + 2 * seg_count
        range_offsets = deltas + 2 * seg_count
        mapping = {}
        for s in range(seg_count):
            end = struct.unpack_from(">H", self.data, ends + 2 * s)[0]
            start = struct.unpack_from(">H", self.data, starts + 2 * s)[0]
            delta = struct.unpack_from(">h", self.data, deltas + 2 * s)[0]
            ro_at = range_offsets + 2 * s
            ro = struct.unpack_from(">H", self.data, ro_at)[0]
            for code in range(start, min(end, 0x2FF) + 1):
                if ro == 0:
                    glyph = (code + delta) & 0xFFFF
                else:
                    glyph = struct.unpack_from(">H", self.data, ro_at + ro + 2 * (code - start))[0]
                    if glyph:
                        glyph = (glyph + delta) & 0xFFFF
                if glyph:
                    mapping[chr(code)] = glyph
        return mapping

    def _read_kern(self):
        pairs = {}
        if "kern" not in self.tables:
            return pairs
        base = self.tables["kern"][0]
        n_tables = struct.unpack_from(">H", self.data, base + 2)[0]
        at = base + 4
        for _ in range(n_tables):
            _, length, coverage = struct.unpack_from(">HHH", self.data, at)
            if coverage >> 8 == 0 and coverage & 1:
                n_pairs = struct.unpack_from(">H", self.data, at + 6)[0]
                for p in range(n_pairs):
                    left, right, value = struct.unpack_from(">HHh", self.data, at + 14 + 6 * p)
                    pairs[(left, right)] = value
            at += length
        return pairs

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        index = min(glyph, self.num_hmetrics - 1)
        return struct.unpack_from(">H", self.data, hmtx + 4 * index)[0]

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            a, b = struct.unpack_from(">II", self.data, loca + 4 * glyph)
        else:
            a, b = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * glyph))
        return self.tables["glyf"][0] + a, b - a

    def contours(self, glyph):
        """Contours as lists of (x, y, on_curve) in font units."""
        at, length = self._glyph_range(glyph)
        if length == 0:
            return []
        n = struct.unpack_from(">h", self.data, at)[0]
        if n < 0:
            return self._composite(at)
        at += 10
        end_points = struct.unpack_from(">%dH" % n, self.data, at)
        at += 2 * n
        at += 2 + struct.unpack_from(">H", self.data, at)[0]
        total = end_points[-1] + 1 if n else 0
        flags = []
        while len(flags) < total:
            flag = self.data[at]
            at += 1
            flags.append(flag)
            if flag & 8:
                flags.extend([flag] * self.data[at])
                at += 1
        xs, at = self._coords(flags, at, 2, 16)
        ys, at = self._coords(flags, at, 4, 32)
        points = [(xs[i], ys[i], bool(flags[i] & 1)) for i in range(total)]
        result, start = [], 0
        for end in end_points:
            result.append(points[start:end + 1])
            start = end + 1
        return result

    def _coords(self, flags, at, short_bit, same_bit):
        values, value = [], 0
        for flag in flags:
            if flag & short_bit:
                delta = self.data[at]
                at += 1
                value += delta if flag & same_bit else -delta
            elif not flag & same_bit:
                value += struct.unpack_from(">h", self.data, at)[0]
                at += 2
            values.append(value)
        return values, at

    def _composite(self, at):
        at += 10
        result = []
        while True:
            flags, glyph = struct.unpack_from(">HH", self.data, at)
            at += 4
            if flags & 1:
                dx, dy = struct.unpack_from(">hh", self.data, at)
                at += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, at)
                at += 2
            a, b, c, d = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                a = d = struct.unpack_from(">h", self.data, at)[0] / 16384.0
                at += 2
            elif flags & 0x40:
                a, d = (v / 16384.0 for v in struct.unpack_from(">hh", self.data, at))
                at += 4
            elif flags & 0x80:
                a, b, c, d = (v / 16384.0 for v in struct.unpack_from(">hhhh", self.data, at))
                at += 8
            if not flags & 2:
                dx = dy = 0  # point-matched placement: rare in Latin text, left unplaced
            for contour in self.contours(glyph):
                result.append([(a * x + c * y + dx, b * x + d * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                return result


def _fmt(v):
    text = "%.1f" % v
    return text[:-2] if text.endswith(".0") else text


def _contour_path(points, ox, oy, scale):
    def p(pt):
        return _fmt(ox + pt[0] * scale), _fmt(oy - pt[1] * scale)

    n = len(points)
    start = next((i for i in range(n) if points[i][2]), None)
    if start is None:
        a, b = points[0], points[1]
        first = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True)
        seq = points[1:] + points[:1]
    else:
        first = points[start]
        seq = points[start + 1:] + points[:start]
    out = ["M%s %s" % p(first)]
    pending = None
    for pt in seq + [first]:
        if pt[2]:
            if pending is None:
                out.append("L%s %s" % p(pt))
            else:
                out.append("Q%s %s %s %s" % (p(pending) + p(pt)))
                pending = None
        else:
            if pending is not None:
                mid = ((pending[0] + pt[0]) / 2, (pending[1] + pt[1]) / 2)
                out.append("Q%s %s %s %s" % (p(pending) + p(mid)))
            pending = pt
    out.append("Z")
    return "".join(out)


_fonts = {}


def font(path=DEFAULT_FONT):
    if path not in _fonts:
        _fonts[path] = Font(path)
    return _fonts[path]


def text_width(text, size, spacing=0.0, path=DEFAULT_FONT):
    f = font(path)
    scale = size / f.units_per_em
    glyphs = [f.cmap.get(ch, 0) for ch in text]
    width = 0.0
    for i, g in enumerate(glyphs):
        width += f.advance(g) * scale
        if i + 1 < len(glyphs):
            width += f.kerning.get((g, glyphs[i + 1]), 0) * scale + spacing
    return width


def text_path(text, x, y, size, anchor="middle", spacing=0.0, path=DEFAULT_FONT):
    """Path data for `text` with its baseline at y; anchor is start, middle or end."""
    f = font(path)
    scale = size / f.units_per_em
    width = text_width(text, size, spacing, path)
    pen = x - {"start": 0.0, "middle": width / 2, "end": width}[anchor]
    glyphs = [f.cmap.get(ch, 0) for ch in text]
    parts = []
    for i, g in enumerate(glyphs):
        for contour in f.contours(g):
            if len(contour) > 1:
                parts.append(_contour_path(contour, pen, y, scale))
        pen += f.advance(g) * scale
        if i + 1 < len(glyphs):
            pen += f.kerning.get((g, glyphs[i + 1]), 0) * scale + spacing
    return "".join(parts)
