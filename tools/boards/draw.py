"""Draws a board's map picture as SVG from the same cells that make its data.

Flat city: streets as lanes, buildings as blocks with their walls, spaces as
numbered shapes. Numbers are stroked paths of our own digit design, so the
picture needs no fonts and any SVG rasteriser draws it the same."""

import math
import re

from board import DOORWAYS

GROUND = "#1d3557"
LANE = "#2c4467"
BUILDING = "#457b9d"
WALL = "#0b132b"
INK = "#0b132b"
PAPER = "#f1faee"
STREET_TILE = "#c9d6e3"
DOOR_FILL = "#fca311"
WINDOW_FILL = "#8ecae6"
SUBWAY_FILL = "#3a86ff"
CRIME = "#e63946"
PATH_LINE = "#f1faee"

# Space numbers: the map is shown fitted to a 1080 px wide screen; at twice that
# zoom a 32 px number is as large as the smallest text the app uses.
NUMBER_HEIGHT = 32

# Digits on a 10 x 16 box, y downwards; quadratic curves keep them round.
DIGITS = {
    "0": "M5,0 Q0,0 0,5 L0,11 Q0,16 5,16 Q10,16 10,11 L10,5 Q10,0 5,0 Z",
    "1": "M1.5,3.5 L6,0 L6,16 M2,16 L10,16",
    "2": "M0.6,3.8 Q1.2,0 5,0 Q10,0 10,4.5 Q10,7.5 6,10.5 L0.3,16 L10,16",
    "3": "M0.5,1.8 Q2,0 5,0 Q9.6,0 9.6,4 Q9.6,7.6 4.6,7.6 Q10,7.6 10,11.8 Q10,16 5,16 Q1.8,16 0.3,14",
    "4": "M7.5,16 L7.5,0 L0,11.2 L10,11.2",
    "5": "M9.4,0 L1.3,0 L0.6,7.2 Q2.2,5.9 5,5.9 Q10,5.9 10,10.9 Q10,16 5,16 Q1.8,16 0.3,14.3",
    "6": "M9,1.6 Q7.6,0 5,0 Q0,0 0,8 L0,11 Q0,16 5,16 Q10,16 10,11 Q10,6.3 5,6.3 Q0.6,6.3 0,10",
    "7": "M0,0 L10,0 L3.6,16",
    "8": "M5,7.4 Q0.7,7.4 0.7,3.7 Q0.7,0 5,0 Q9.3,0 9.3,3.7 Q9.3,7.4 5,7.4 "
         "Q0,7.4 0,11.7 Q0,16 5,16 Q10,16 10,11.7 Q10,7.4 5,7.4 Z",
    "9": "M1,14.4 Q2.4,16 5,16 Q10,16 10,8 L10,5 Q10,0 5,0 Q0,0 0,5 Q0,9.7 5,9.7 Q9.4,9.7 10,6",
}


def _num(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def _transform_path(d, ox, oy, sx, sy):
    """Absolute path commands moved to (ox, oy) and scaled by (sx, sy)."""
    result, coord = [], 0
    for token in re.findall(r"[A-Za-z]|-?[0-9.]+", d):
        if token.isalpha():
            result.append(token)
            coord = 0
            continue
        v = float(token)
        if coord % 2 == 0:
            result.append(_num(ox + v * sx))
        else:
            result[-1] = result[-1] + "," + _num(oy + v * sy)
        coord += 1
    return " ".join(result)


def number(text, cx, cy, height, colour, weight=0.15):
    """A number centred on (cx, cy), as one stroked path."""
    w = height * 0.53
    gap = height * 0.15
    total = len(text) * w + (len(text) - 1) * gap
    x = cx - total / 2
    y = cy - height / 2
    parts = []
    for ch in text:
        parts.append(_transform_path(DIGITS[ch], x, y, w / 10, height / 16))
        x += w + gap
    return (f'<path d="{" ".join(parts)}" fill="none" stroke="{colour}" stroke-width="{_num(height * weight)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def polygon(points, fill, stroke, width):
    pts = " ".join(f"{_num(x)},{_num(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{_num(width)}" stroke-linejoin="round"/>'


def star(cx, cy, r, fill, stroke):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts, fill, stroke, r * 0.18)


def tile_shape(cell, size):
    x, y = cell.x, cell.y
    r = size * 0.43
    out = []
    if cell.kind == "DOOR":
        s = size * 0.84
        out.append(f'<rect x="{_num(x - s / 2)}" y="{_num(y - s / 2)}" width="{_num(s)}" height="{_num(s)}" '
                   f'rx="{_num(size * 0.14)}" fill="{DOOR_FILL}" stroke="{INK}" stroke-width="3"/>')
        colour = INK
    elif cell.kind == "WINDOW":
        hw, hh = size * 0.47, size * 0.36
        out.append(polygon([(x - hw, y), (x - hw * 0.55, y - hh), (x + hw * 0.55, y - hh), (x + hw, y),
                            (x + hw * 0.55, y + hh), (x - hw * 0.55, y + hh)], WINDOW_FILL, INK, 3))
        colour = INK
    elif cell.kind == "SUBWAY":
        rr = size * 0.47
        pts = [(x + rr * math.cos(math.pi / 8 + i * math.pi / 4), y + rr * math.sin(math.pi / 8 + i * math.pi / 4))
               for i in range(8)]
        out.append(polygon(pts, SUBWAY_FILL, PAPER, 4))
        colour = PAPER
    elif cell.kind == "STREET":
        if cell.centre:
            out.append(f'<circle cx="{x}" cy="{y}" r="{_num(size * 0.49)}" fill="{DOOR_FILL}"/>')
        out.append(f'<circle cx="{x}" cy="{y}" r="{_num(r)}" fill="{STREET_TILE}" stroke="{INK}" stroke-width="3"/>')
        colour = INK
    else:
        out.append(f'<circle cx="{x}" cy="{y}" r="{_num(r)}" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>')
        if cell.crime:
            out.append(f'<circle cx="{x}" cy="{y}" r="{_num(r - 3)}" fill="none" stroke="{CRIME}" '
                       f'stroke-width="{_num(size * 0.07)}"/>')
        colour = INK
    out.append(number(str(cell.id), x, y, NUMBER_HEIGHT, colour))
    if cell.crime:
        out.append(star(x + size * 0.34, y - size * 0.34, size * 0.2, CRIME, PAPER))
    return out


def svg(board, data):
    size = board.size
    c = board.cell_px
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">',
           f'<rect width="{size}" height="{size}" fill="{GROUND}"/>']
    out += scenery(board)

    # open ground between the lanes: trees, or tracks along the railyard side
    rail_side = next((side for side, region in board.design["sides"].items() if region == "RAILYARD"), None)
    for r in range(board.rows):
        for col in range(board.cols):
            if (r, col) in board.cells or (r, col) in board.plan_chars:
                continue
            x, y = board.cell_centre(r, col)
            edge = {"W": col == 0, "E": col == board.cols - 1, "N": r == 0, "S": r == board.rows - 1}
            if rail_side and edge[rail_side]:
                out.append(f'<rect x="{_num(x - c * 0.5)}" y="{_num(y - c * 0.5)}" width="{c}" height="{c}" fill="#3a3a46"/>')
                out.append(f'<path d="M{_num(x - c * 0.35)},{_num(y - c * 0.25)} L{_num(x + c * 0.35)},{_num(y - c * 0.25)} '
                           f'M{_num(x - c * 0.35)},{_num(y + c * 0.25)} L{_num(x + c * 0.35)},{_num(y + c * 0.25)}" '
                           f'stroke="#7f5539" stroke-width="8"/>')
                out.append(f'<path d="M{_num(x - 18)},{_num(y - c * 0.5)} L{_num(x - 18)},{_num(y + c * 0.5)} '
                           f'M{_num(x + 18)},{_num(y - c * 0.5)} L{_num(x + 18)},{_num(y + c * 0.5)}" '
                           f'stroke="#adb5bd" stroke-width="6"/>')
            else:
                out.append(f'<circle cx="{x}" cy="{y}" r="{_num(c * 0.26)}" fill="#2d6a4f"/>')

    # streets as lanes
    cells = board.cells
    lanes = []
    for cell in cells.values():
        if cell.building:
            continue
        for n in cell.neighbours:
            if not n.building and (n.row, n.col) > (cell.row, cell.col):
                lanes.append(f"M{cell.x},{cell.y} L{n.x},{n.y}")
    out.append(f'<path d="{" ".join(lanes)}" fill="none" stroke="{LANE}" stroke-width="{_num(c * 0.9)}" '
               f'stroke-linecap="square"/>')

    # buildings as blocks with their walls
    for b, ((top, left), plan) in sorted(board.design["buildings"].items()):
        x0, y0 = board.cell_centre(top, left)
        x1, y1 = board.cell_centre(top + 7, left + 7)
        pad = c * 0.12
        out.append(f'<rect x="{_num(x0 - pad)}" y="{_num(y0 - pad)}" width="{_num(x1 - x0 + 2 * pad)}" '
                   f'height="{_num(y1 - y0 + 2 * pad)}" rx="{_num(c * 0.25)}" fill="{BUILDING}"/>')
        walls = [f"M{x0},{y0} L{x1},{y0} L{x1},{y1} L{x0},{y1} Z"]
        out_fill = []
        for lr in range(8):
            for lc in range(8):
                if plan[lr][lc] != "x":
                    continue
                px, py = board.cell_centre(top + lr, left + lc)
                walls.append(f"M{px},{py} L{px},{py}")
                if lr < 7 and lc < 7 and plan[lr + 1][lc] == plan[lr][lc + 1] == plan[lr + 1][lc + 1] == "x":
                    # a solid block of wall, not an outline
                    out_fill.append(f'<rect x="{px}" y="{py}" width="{c}" height="{c}" fill="{WALL}"/>')
                for dr, dc in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                    rr, cc = lr + dr, lc + dc
                    ch = plan[rr][cc]
                    ring = rr in (0, 7) or cc in (0, 7)
                    if ch == "x" or ch == "d" or ring:
                        qx, qy = board.cell_centre(top + rr, left + cc)
                        walls.append(f"M{px},{py} L{_num(qx)},{_num(qy)}")
        out.append(f'<path d="{" ".join(walls)}" fill="none" stroke="{WALL}" stroke-width="{_num(c * 0.18)}" '
                   f'stroke-linecap="round" stroke-linejoin="round"/>')
        out += out_fill

    # paths between spaces
    paths = []
    for con in data["Connections"]:
        a, b2 = (board.by_id[t] for t in con["Tiles"])
        paths.append(f"M{a.x},{a.y} L{b2.x},{b2.y}")
    out.append(f'<path d="{" ".join(paths)}" fill="none" stroke="{PATH_LINE}" stroke-opacity="0.6" '
               f'stroke-width="{_num(c * 0.07)}" stroke-linecap="round"/>')

    # building numbers on their outer corners
    for b, ((top, left), plan) in sorted(board.design["buildings"].items()):
        corner = {1: (7, 0), 2: (0, 0), 3: (0, 7), 4: (7, 7)}[b]
        bx, by = board.cell_centre(top + corner[0], left + corner[1])
        out.append(f'<circle cx="{bx}" cy="{by}" r="{_num(c * 0.5)}" fill="{INK}" stroke="{DOOR_FILL}" stroke-width="6"/>')
        out.append(number(str(b), bx, by, c * 0.5, DOOR_FILL, 0.17))

    for cell in board.tiles:
        out += tile_shape(cell, c)
    out.append("</svg>")
    return "\n".join(out) + "\n"


def scenery(board):
    """Our own decoration in the margins, one look per side of town."""
    size = board.size
    mx, my = board.margin_x, board.margin_y
    out = []
    themes = board.design["sides"]
    for side, region in themes.items():
        if side == "N":
            box = (0, 0, size, my)
        elif side == "S":
            box = (0, size - my, size, my)
        elif side == "W":
            box = (0, my, mx, size - 2 * my)
        else:
            box = (size - mx, my, mx, size - 2 * my)
        out += _theme(region, *box)
    return out


def _theme(region, x, y, w, h):
    out = []
    horizontal = w > h
    if region in ("HARBOR", "DOCKS", "RIVERSIDE"):
        out.append(f'<rect x="{_num(x)}" y="{_num(y)}" width="{_num(w)}" height="{_num(h)}" fill="#23628c"/>')
        waves = []
        step = 90
        if horizontal:
            for i in range(int(w // step) + 1):
                wx = x + i * step + 20
                wy = y + h * (0.35 if i % 2 else 0.65)
                waves.append(f"M{_num(wx)},{_num(wy)} q15,-12 30,0 q15,12 30,0")
        else:
            for i in range(int(h // step) + 1):
                wy = y + i * step + 30
                wx = x + w * (0.2 if i % 2 else 0.45)
                waves.append(f"M{_num(wx)},{_num(wy)} q15,-12 30,0 q15,12 30,0")
        out.append(f'<path d="{" ".join(waves)}" fill="none" stroke="#8ecae6" stroke-width="5" stroke-linecap="round"/>')
    elif region in ("PARK", "GARDENS"):
        out.append(f'<rect x="{_num(x)}" y="{_num(y)}" width="{_num(w)}" height="{_num(h)}" fill="#2d6a4f"/>')
        step = 110
        n = int((w if horizontal else h) // step) + 1
        for i in range(n):
            if horizontal:
                tx, ty = x + i * step + 55, y + h * (0.4 if i % 2 else 0.6)
            else:
                tx, ty = x + w * (0.4 if i % 2 else 0.6), y + i * step + 55
            out.append(f'<circle cx="{_num(tx)}" cy="{_num(ty)}" r="26" fill="#52b788"/>')
    elif region in ("MARKET", "THEATRE"):
        colour = "#fca311" if region == "MARKET" else "#9d0208"
        out.append(f'<rect x="{_num(x)}" y="{_num(y)}" width="{_num(w)}" height="{_num(h)}" fill="#3c2f4f"/>')
        step = 120
        n = int((w if horizontal else h) // step) + 1
        for i in range(n):
            if horizontal:
                out.append(f'<rect x="{_num(x + i * step + 20)}" y="{_num(y + h * 0.3)}" width="80" '
                           f'height="{_num(h * 0.4)}" rx="10" fill="{colour}"/>')
            else:
                out.append(f'<rect x="{_num(x + w * 0.3)}" y="{_num(y + i * step + 20)}" width="{_num(w * 0.4)}" '
                           f'height="80" rx="10" fill="{colour}"/>')
    elif region == "RAILYARD":
        out.append(f'<rect x="{_num(x)}" y="{_num(y)}" width="{_num(w)}" height="{_num(h)}" fill="#3a3a46"/>')
        sleepers = []
        cx = x + w / 2
        for i in range(int(h // 40)):
            sy = y + i * 40 + 20
            sleepers.append(f"M{_num(cx - 30)},{_num(sy)} L{_num(cx + 30)},{_num(sy)}")
        out.append(f'<path d="{" ".join(sleepers)}" stroke="#7f5539" stroke-width="8"/>')
        out.append(f'<path d="M{_num(cx - 18)},{_num(y)} L{_num(cx - 18)},{_num(y + h)} M{_num(cx + 18)},{_num(y)} '
                   f'L{_num(cx + 18)},{_num(y + h)}" stroke="#adb5bd" stroke-width="6"/>')
    return out
