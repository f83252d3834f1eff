#!/usr/bin/env python3
"""Draws the app's pictures (hub, icons, game tiles, interstitials) as flat SVG.

Run from anywhere: python3 tools/art/make_art.py
The SVGs it writes are committed; this script is only needed to change them.
Only plain shapes, paths, groups with transforms and gradients are used, and
lettering is converted to paths, so any SVG rasteriser draws them alike.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from glyphs import text_path  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# App and hub
NIGHT, INK, PAPER, AMBER = "#14213d", "#0b132b", "#f1faee", "#fca311"
# Thief chase
SLATE, STEEL, ALERT, SIGNAL = "#1d3557", "#457b9d", "#e63946", "#3a86ff"
PURPLE, MAGENTA = "#2d0a4e", "#ff4fa3"
# Marble volcano
BASALT, LAVA, JUNGLE, GOLD = "#2b2d42", "#ff6b35", "#2a9d8f", "#e9c46a"
# Racing
ASPHALT, KERB, WHITE = "#222831", "#d62828", "#f8f9fa"
CAR_COLOURS = ["#ffd60a", "#3a86ff", "#2dc653", "#ff8500", "#9d4edd", "#e9ecef"]


def f(v):
    text = "%.1f" % v
    return text[:-2] if text.endswith(".0") else text


def svg(w, h, body, defs=""):
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h)
    if defs:
        head += "<defs>\n%s</defs>\n" % defs
    return head + body + "</svg>\n"


def write(rel, content):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(content)
    print(rel, len(content))


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), f(v) if isinstance(v, float) else v))
    return " ".join(out)


def rect(x, y, w, h, rx=0, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>\n' % (f(x), f(y), f(w), f(h), f(rx), attrs(**kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>\n' % (f(cx), f(cy), f(r), attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>\n' % (f(cx), f(cy), f(rx), f(ry), attrs(**kw))


def path(d, **kw):
    return '<path d="%s" %s/>\n' % (d, attrs(**kw))


def poly(points, **kw):
    return path("M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points) + " Z", **kw)


def group(body, transform=None, **kw):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>\n%s</g>\n" % (t, attrs(**kw), body)


def text(s, x, y, size, fill, anchor="middle", spacing=0.0, **kw):
    return path(text_path(s, x, y, size, anchor, spacing), fill=fill, **kw)


def linear(id_, x1, y1, x2, y2, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        o, c, ' stop-opacity="%s"' % f(a) if a is not None else "") for o, c, a in stops)
    return '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>\n' % (
        id_, f(x1), f(y1), f(x2), f(y2), s)


def radial(id_, cx, cy, r, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        o, c, ' stop-opacity="%s"' % f(a) if a is not None else "") for o, c, a in stops)
    return '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>\n' % (
        id_, f(cx), f(cy), f(r), s)


def arc_path(cx, cy, r, a0, a1):
    """Clockwise arc (angles in degrees, SVG orientation) as an open path."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (f(x0), f(y0), f(r), f(r), large, f(x1), f(y1))


def circle_path(cx, cy, r):
    return "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0 Z" % (
        f(cx - r), f(cy), f(r), f(r), f(2 * r), f(r), f(r), f(-2 * r))


def round_rect_path(x, y, w, h, r):
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z" % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r), f(x + w - r), f(y + h),
        f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r), f(x + r), f(y)))


# ---------------------------------------------------------------- shared motifs

def vane_star(cx, cy, size, point="#fca311", shade="#c77d00", ring=None, inner_points=PAPER, hub=INK):
    """Four-pointed compass star, each point split into a light and a dark half."""
    out = ""
    if ring:
        out += circle(cx, cy, size * 0.62, fill="none", stroke=ring, stroke_width=f(size * 0.07))
    inner = size * 0.2
    for i in range(4):
        a = math.radians(-90 + 90 * i)
        tip = (cx + size * math.cos(a), cy + size * math.sin(a))
        left = (cx + inner * math.cos(a - math.pi / 4), cy + inner * math.sin(a - math.pi / 4))
        right = (cx + inner * math.cos(a + math.pi / 4), cy + inner * math.sin(a + math.pi / 4))
        out += poly([(cx, cy), left, tip], fill=point)
        out += poly([(cx, cy), tip, right], fill=shade)
    small = size * 0.45
    for i in range(4):
        a = math.radians(-45 + 90 * i)
        tip = (cx + small * math.cos(a), cy + small * math.sin(a))
        left = (cx + inner * 0.7 * math.cos(a - math.pi / 4), cy + inner * 0.7 * math.sin(a - math.pi / 4))
        right = (cx + inner * 0.7 * math.cos(a + math.pi / 4), cy + inner * 0.7 * math.sin(a + math.pi / 4))
        if inner_points:
            out += poly([left, tip, right, (cx, cy)], fill=inner_points, opacity="0.85")
    if hub:
        out += circle(cx, cy, size * 0.09, fill=hub)
    return out


def dot_field(w, h, step, colour, seed, max_r=2.6, fade_centre=None, y0=0, y1=None):
    rnd = random.Random(seed)
    out = ""
    y1 = h if y1 is None else y1
    for row, y in enumerate(range(int(step / 2) + y0, y1, step)):
        for x in range(int(step / 2) + (step // 2 if row % 2 else 0), w, step):
            r = max_r * (0.5 + 0.5 * rnd.random())
            op = 0.35 + 0.4 * rnd.random()
            if fade_centre:
                d = math.hypot(x - fade_centre[0], y - fade_centre[1]) / fade_centre[2]
                op *= min(1.0, 0.25 + d)
            out += circle(x, y, r, fill=colour, opacity=f(op))
    return out


def stars(w, h, count, seed, colour=PAPER, y_max=None):
    rnd = random.Random(seed)
    out = ""
    for _ in range(count):
        x, y = rnd.uniform(0, w), rnd.uniform(0, y_max or h)
        out += circle(x, y, rnd.choice([1.5, 2, 2.5, 3.5]), fill=colour, opacity=f(rnd.uniform(0.25, 0.8)))
    return out


def skyline(x0, x1, base, seed, heights, colours, window="#fca311", lit=0.22, scale=1.0):
    """Row of flat building blocks with a sprinkling of lit windows."""
    rnd = random.Random(seed)
    out = ""
    x = x0
    while x < x1:
        w = rnd.choice([70, 90, 110, 130]) * scale
        h = rnd.uniform(*heights) * scale
        col = rnd.choice(colours)
        top = base - h
        out += rect(x, top, w - 6 * scale, h + 2, fill=col)
        if rnd.random() < 0.3:
            out += rect(x + w * 0.3, top - 26 * scale, w * 0.3, 28 * scale, fill=col)
        wx0 = x + 14 * scale
        for wy in frange(top + 20 * scale, base - 30 * scale, 34 * scale):
            for wx in frange(wx0, x + w - 30 * scale, 26 * scale):
                if rnd.random() < lit:
                    out += rect(wx, wy, 12 * scale, 18 * scale, fill=window, opacity=f(rnd.uniform(0.55, 1.0)))
        x += w
    return out


def frange(a, b, step):
    while a < b:
        yield a
        a += step


def thief(cx, cy, s, body=INK, mask=ALERT, eyes=PAPER):
    """Masked thief, head and shoulders, facing the viewer. (cx, cy) is the head centre."""
    out = ""
    # shoulders and coat with a turned-up collar
    out += path("M%s %s C%s %s %s %s %s %s L%s %s L%s %s C%s %s %s %s %s %s Z" % (
        f(cx - 150 * s), f(cy + 260 * s),
        f(cx - 150 * s), f(cy + 120 * s), f(cx - 90 * s), f(cy + 80 * s), f(cx - 40 * s), f(cy + 70 * s),
        f(cx + 40 * s), f(cy + 70 * s), f(cx + 40 * s), f(cy + 70 * s),
        f(cx + 90 * s), f(cy + 80 * s), f(cx + 150 * s), f(cy + 120 * s), f(cx + 150 * s), f(cy + 260 * s)), fill=body)
    out += poly([(cx - 62 * s, cy + 40 * s), (cx - 20 * s, cy + 150 * s), (cx - 80 * s, cy + 110 * s)], fill=body)
    out += poly([(cx + 62 * s, cy + 40 * s), (cx + 20 * s, cy + 150 * s), (cx + 80 * s, cy + 110 * s)], fill=body)
    # head and a knitted cap
    out += circle(cx, cy, 72 * s, fill=body)
    out += path("M%s %s A%s %s 0 0 1 %s %s Z" % (
        f(cx - 78 * s), f(cy - 18 * s), f(78 * s), f(78 * s), f(cx + 78 * s), f(cy - 18 * s)), fill=body)
    out += rect(cx - 84 * s, cy - 30 * s, 168 * s, 22 * s, 11 * s, fill=body)
    out += circle(cx, cy - 92 * s, 14 * s, fill=body)
    # eye mask with two slits
    out += rect(cx - 88 * s, cy - 6 * s, 176 * s, 42 * s, 21 * s, fill=mask)
    out += path("M%s %s q%s %s %s 0 q%s %s %s 0 Z" % (
        f(cx - 52 * s), f(cy + 15 * s), f(18 * s), f(-16 * s), f(36 * s), f(-18 * s), f(10 * s), f(-36 * s)), fill=eyes)
    out += path("M%s %s q%s %s %s 0 q%s %s %s 0 Z" % (
        f(cx + 16 * s), f(cy + 15 * s), f(18 * s), f(-16 * s), f(36 * s), f(-18 * s), f(10 * s), f(-36 * s)), fill=eyes)
    return out


def magnifier(cx, cy, r, angle=45, ring=PAPER, handle=ALERT, lens=STEEL):
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    out = ""
    h0 = (cx + ux * (r + r * 0.12), cy + uy * (r + r * 0.12))
    h1 = (cx + ux * (r * 2.05), cy + uy * (r * 2.05))
    out += path("M%s %s L%s %s" % (f(h0[0]), f(h0[1]), f(h1[0]), f(h1[1])),
                stroke=INK, stroke_width=f(r * 0.34), stroke_linecap="round", opacity="0.35")
    out += path("M%s %s L%s %s" % (f(h0[0]), f(h0[1]), f(h1[0]), f(h1[1])),
                stroke=handle, stroke_width=f(r * 0.26), stroke_linecap="round")
    out += circle(cx, cy, r, fill=lens, fill_opacity="0.45")
    out += path(arc_path(cx, cy, r * 0.7, 200, 250), fill="none", stroke=PAPER, stroke_width=f(r * 0.1),
                stroke_linecap="round", opacity="0.8")
    out += circle(cx, cy, r, fill="none", stroke=ring, stroke_width=f(r * 0.17))
    return out


def footprints(points, s, colour=PAPER, opacity="0.85"):
    out = ""
    for i, (x, y, ang) in enumerate(points):
        side = -1 if i % 2 else 1
        body = ellipse(0, 0, 11 * s, 20 * s, fill=colour) + ellipse(0, 26 * s, 8 * s, 9 * s, fill=colour)
        out += group(body, "translate(%s %s) rotate(%s) translate(%s 0)" % (f(x), f(y), f(ang), f(side * 10 * s)),
                     opacity=opacity)
    return out


def marble(cx, cy, r, colour):
    return (circle(cx + r * 0.12, cy + r * 0.18, r, fill=INK, opacity="0.35") +
            circle(cx, cy, r, fill=colour) +
            path(arc_path(cx, cy, r * 0.62, 195, 255), fill="none", stroke=PAPER, stroke_width=f(r * 0.22),
                 stroke_linecap="round", opacity="0.8") +
            circle(cx + r * 0.35, cy + r * 0.35, r * 0.55, fill=INK, opacity="0.12"))


def palm(x, y, s, leaf=JUNGLE, dark="#1f7a70"):
    out = path("M%s %s q%s %s %s %s" % (f(x), f(y), f(-10 * s), f(-60 * s), f(8 * s), f(-120 * s)),
               fill="none", stroke="#6b4f3a", stroke_width=f(10 * s), stroke_linecap="round")
    tx, ty = x + 8 * s, y - 120 * s
    for ang, col in [(-160, dark), (-20, dark), (-130, leaf), (-50, leaf), (-95, leaf)]:
        out += group(ellipse(38 * s, 0, 42 * s, 12 * s, fill=col),
                     "translate(%s %s) rotate(%s)" % (f(tx), f(ty), ang))
    return out


def volcano(cx, top, base, half_top, half_base, rock="#4a4e69", shade="#3a3d56", crater_glow=True):
    """Cone with a lava-filled crater and lava runs. Returns (svg, slope) where slope(t, side) gives points."""
    out = ""
    if crater_glow:
        out += circle(cx, top, half_base * 0.55, fill="url(#glow)")
    out += path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
        f(cx - half_base), f(base), f(cx - half_top), f(top),
        f(cx), f(top + 24), f(cx + half_top), f(top), f(cx + half_base), f(base)), fill=rock)
    out += path("M%s %s Q%s %s %s %s L%s %s L%s %s Z" % (
        f(cx + half_top * 0.2), f(top + 18), f(cx + half_top * 0.7), f(top + 10), f(cx + half_top), f(top),
        f(cx + half_base), f(base), f(cx + half_base * 0.25), f(base)), fill=shade)
    # crater lip and lava pool
    out += ellipse(cx, top + 6, half_top, 22, fill=LAVA)
    out += ellipse(cx, top + 2, half_top * 0.7, 12, fill=GOLD)
    # lava runs
    h = base - top
    for dx, length, w in [(-0.55, 0.32, 26), (0.1, 0.45, 30), (0.6, 0.26, 22)]:
        x0 = cx + dx * half_top
        y0 = top + 14
        x1 = x0 + dx * 60
        y1 = top + h * length
        out += path("M%s %s C%s %s %s %s %s %s" % (f(x0), f(y0), f(x0 - 20), f(y0 + h * 0.1), f(x1 + 25),
                                                    f(y1 - h * 0.1), f(x1), f(y1)),
                    fill="none", stroke=LAVA, stroke_width=w, stroke_linecap="round")
    return out


def car(cx, cy, angle, colour, number, s=1.0, number_ink=INK):
    """Top-down open-wheel racing car pointing along `angle` degrees (0 = up)."""
    body = ""
    # wheels
    for wx, wy in [(-38, -46), (38, -46), (-40, 42), (40, 42)]:
        body += rect((wx - 12) * s, (wy - 20) * s, 24 * s, 40 * s, 6 * s, fill="#101318")
    # front and rear wings
    body += rect(-44 * s, -86 * s, 88 * s, 16 * s, 6 * s, fill=colour)
    body += rect(-40 * s, 66 * s, 80 * s, 20 * s, 6 * s, fill=colour)
    # body: pointed nose, wider side pods
    body += path("M0 %s C%s %s %s %s %s %s L%s %s C%s %s %s %s 0 %s C%s %s %s %s %s %s L%s %s C%s %s %s %s 0 %s Z" % (
        f(-84 * s), f(14 * s), f(-84 * s), f(16 * s), f(-40 * s), f(18 * s), f(-20 * s), f(28 * s), f(40 * s),
        f(28 * s), f(62 * s), f(14 * s), f(72 * s), f(72 * s),
        f(-14 * s), f(72 * s), f(-28 * s), f(62 * s), f(-28 * s), f(40 * s), f(-18 * s), f(-20 * s),
        f(-16 * s), f(-40 * s), f(-14 * s), f(-84 * s), f(-84 * s)), fill=colour)
    # shading down one side
    body += path("M0 %s C%s %s %s %s %s %s L%s %s C%s %s %s %s 0 %s Z" % (
        f(-84 * s), f(14 * s), f(-84 * s), f(16 * s), f(-40 * s), f(18 * s), f(-20 * s), f(28 * s), f(40 * s),
        f(28 * s), f(62 * s), f(14 * s), f(72 * s), f(72 * s)), fill=INK, opacity="0.18")
    # cockpit and helmet
    body += ellipse(0, 6 * s, 13 * s, 24 * s, fill="#101318")
    body += circle(0, 4 * s, 9 * s, fill=PAPER)
    # number disc on the nose
    body += circle(0, -46 * s, 17 * s, fill=WHITE)
    body += path(text_path(str(number), 0, -46 * s + 8.5 * s, 24 * s), fill=number_ink,
                 transform="rotate(%s 0 %s)" % (f(-angle), f(-46 * s)))
    shadow = group(rect(-44 * s, -80 * s, 88 * s, 170 * s, 30 * s, fill=INK),
                   "translate(%s %s) rotate(%s)" % (f(cx + 8 * s), f(cy + 10 * s), f(angle)), opacity="0.35")
    return shadow + group(body, "translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(angle)))


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    x = u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]
    y = u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]
    dx = 3 * u * u * (p1[0] - p0[0]) + 6 * u * t * (p2[0] - p1[0]) + 3 * t * t * (p3[0] - p2[0])
    dy = 3 * u * u * (p1[1] - p0[1]) + 6 * u * t * (p2[1] - p1[1]) + 3 * t * t * (p3[1] - p2[1])
    return x, y, math.degrees(math.atan2(dy, dx)) + 90


def track(d, width, kerb_width, surface="#3b4049"):
    """A road along path d, with red-and-white kerbs on both edges and a dashed centre line."""
    return (path(d, fill="none", stroke=WHITE, stroke_width=width + 2 * kerb_width) +
            path(d, fill="none", stroke=KERB, stroke_width=width + 2 * kerb_width, stroke_dasharray="34 34") +
            path(d, fill="none", stroke=surface, stroke_width=width) +
            path(d, fill="none", stroke=WHITE, stroke_width=6, stroke_dasharray="30 40", opacity="0.5"))


def gavel(cx, cy, s, head=AMBER, shade="#c77d00", handle=PAPER):
    body = ""
    body += rect(-14 * s, -10 * s, 28 * s, 190 * s, 14 * s, fill=handle)
    body += rect(-95 * s, -70 * s, 190 * s, 80 * s, 22 * s, fill=head)
    body += rect(-95 * s, -30 * s, 190 * s, 40 * s, 0, fill=shade)
    body += rect(-95 * s, -70 * s, 190 * s, 80 * s, 22 * s, fill="none", stroke=shade, stroke_width=f(2 * s))
    body += rect(-112 * s, -80 * s, 30 * s, 100 * s, 12 * s, fill=head)
    body += rect(82 * s, -80 * s, 30 * s, 100 * s, 12 * s, fill=head)
    # the sound block sits under the lower striking face
    a = math.radians(-35)
    lx, ly = -97 * s, -30 * s
    fx, fy = cx + lx * math.cos(a) - ly * math.sin(a), cy + lx * math.sin(a) + ly * math.cos(a)
    bx, by = fx + 6 * s, fy + 62 * s
    block = rect(bx - 66 * s, by, 132 * s, 40 * s, 12 * s, fill=shade)
    block += ellipse(bx, by + 2 * s, 66 * s, 17 * s, fill=head)
    for dy, ang in ((-6, 0.55), (22, 0.0)):
        block += path("M%s %s l%s %s" % (f(bx - 82 * s), f(by + dy * s), f(-26 * s), f(-26 * s * ang)), stroke=head,
                      stroke_width=f(8 * s), stroke_linecap="round", opacity="0.8")
    return block + group(body, "translate(%s %s) rotate(-35)" % (f(cx), f(cy)))


def step_ring(cx, cy, radius, disc, current=7, size_scale=1.0):
    """The twelve price steps as numbered discs, 12 at the top, counting down clockwise."""
    out = circle(cx, cy, radius, fill="none", stroke=PAPER, stroke_width=f(4 * size_scale), opacity="0.18")
    out += path(arc_path(cx, cy, radius, -90, -90 + 30 * (12 - current)), fill="none", stroke=AMBER,
                stroke_width=f(10 * size_scale), stroke_linecap="round")
    for i in range(12):
        price = 12 - i
        a = math.radians(-90 + 30 * i)
        x, y = cx + radius * math.cos(a), cy + radius * math.sin(a)
        if price > current:
            out += circle(x, y, disc, fill="#3b2a05")
            out += circle(x, y, disc, fill="none", stroke=AMBER, stroke_width=f(3 * size_scale), opacity="0.7")
            out += text(str(price), x, y + disc * 0.36, disc * 1.0, AMBER, opacity="0.8")
        elif price == current:
            out += circle(x, y, disc * 1.45, fill=AMBER, opacity="0.25")
            out += circle(x, y, disc * 1.22, fill=AMBER)
            out += text(str(price), x, y + disc * 0.45, disc * 1.3, INK)
        else:
            out += circle(x, y, disc, fill=NIGHT)
            out += circle(x, y, disc, fill="none", stroke=PAPER, stroke_width=f(3 * size_scale), opacity="0.6")
            out += text(str(price), x, y + disc * 0.36, disc * 1.0, PAPER)
    return out


# ---------------------------------------------------------------- icons

ICON = PAPER


def icon(name, body):
    write("assets/core/pictures/icon_%s.svg" % name, svg(96, 96, body))


def make_icons():
    # gear: eight teeth around a ring
    pts = []
    teeth = 8
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        for r, da in [(30, -0.30), (42, -0.17), (42, 0.17), (30, 0.30)]:
            pts.append((48 + r * math.cos(a + da), 48 + r * math.sin(a + da)))
    gear = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z " + circle_path(48, 48, 13)
    icon("settings", path(gear, fill=ICON, fill_rule="evenodd", stroke=ICON, stroke_width=2, stroke_linejoin="round"))

    globe = (circle(48, 48, 37, fill="none", stroke=ICON, stroke_width=7) +
             ellipse(48, 48, 15, 37, fill="none", stroke=ICON, stroke_width=6) +
             path("M11 48 H85 M18 30 H78 M18 66 H78", fill="none", stroke=ICON, stroke_width=6))
    icon("web", globe)

    icon("back", path("M50 20 L22 48 L50 76 M24 48 H76", fill="none", stroke=ICON, stroke_width=11,
                      stroke_linecap="round", stroke_linejoin="round"))
    icon("close", path("M26 26 L70 70 M70 26 L26 70", fill="none", stroke=ICON, stroke_width=11,
                       stroke_linecap="round"))
    info = circle_path(48, 48, 40) + " " + circle_path(48, 28, 7) + " " + round_rect_path(41.5, 41, 13, 33, 6.5)
    icon("info", path(info, fill=ICON, fill_rule="evenodd"))
    icon("play", path("M32 20 L76 48 L32 76 Z", fill=ICON, stroke=ICON, stroke_width=10, stroke_linejoin="round"))

    speaker = path("M12 37 H28 L48 20 V76 L28 59 H12 Z", fill=ICON, stroke=ICON, stroke_width=5,
                   stroke_linejoin="round")
    icon("sound_on", speaker + path(arc_path(50, 48, 15, -50, 50) + " " + arc_path(50, 48, 30, -50, 50),
                                    fill="none", stroke=ICON, stroke_width=7, stroke_linecap="round"))
    icon("sound_off", speaker + path("M62 36 L84 60 M84 36 L62 60", fill="none", stroke=ICON, stroke_width=8,
                                     stroke_linecap="round"))
    cc = round_rect_path(6, 18, 84, 60, 14) + " " + text_path("CC", 48, 62.5, 40, spacing=-1)
    icon("captions", path(cc, fill=ICON, fill_rule="evenodd"))
    icon("check", path("M20 50 L39 69 L77 29", fill="none", stroke=ICON, stroke_width=12, stroke_linecap="round",
                       stroke_linejoin="round"))

    icon("pause", rect(24, 20, 17, 56, 6, fill=ICON) + rect(55, 20, 17, 56, 6, fill=ICON))
    house = ("M48 14 L88 48 L78 48 L78 82 L58 82 L58 60 L38 60 L38 82 L18 82 L18 48 L8 48 Z")
    icon("home", path(house, fill=ICON, stroke=ICON, stroke_width=4, stroke_linejoin="round"))

    a_end = 235
    cx, cy, r = 48, 50, 28
    ex, ey = cx + r * math.cos(math.radians(a_end)), cy + r * math.sin(math.radians(a_end))
    tx, ty = -math.sin(math.radians(a_end)), math.cos(math.radians(a_end))  # clockwise tangent
    nx, ny = math.cos(math.radians(a_end)), math.sin(math.radians(a_end))
    head = [(ex + tx * 16, ey + ty * 16), (ex + nx * 13 - tx * 4, ey + ny * 13 - ty * 4),
            (ex - nx * 13 - tx * 4, ey - ny * 13 - ty * 4)]
    icon("reset", path(arc_path(cx, cy, r, -55, a_end - 8), fill="none", stroke=ICON, stroke_width=9,
                       stroke_linecap="round") +
         poly(head, fill=ICON, stroke=ICON, stroke_width=3, stroke_linejoin="round"))


# ---------------------------------------------------------------- hub

def make_logo():
    w, h = 1180, 300
    body = vane_star(150, 150, 125, ring=PAPER)
    body += text("Quorvane", 310, 205, 150, PAPER, anchor="start")
    write("assets/hub/pictures/logo.svg", svg(w, h, body))


def make_hub_background():
    w, h = 1080, 1920
    defs = linear("bg", 0, 0, 0, h, [(0, NIGHT, None), (1, INK, None)])
    defs += radial("halo", 540, 700, 700, [(0, "#1f3566", 0.9), (1, NIGHT, 0)])
    body = rect(0, 0, w, h, fill="url(#bg)") + rect(0, 0, w, h, fill="url(#halo)")
    body += dot_field(w, h, 72, "#2f4677", 11, max_r=3.4, fade_centre=(540, 800, 900))
    for r, op in [(420, 0.05), (560, 0.04), (700, 0.03), (860, 0.02)]:
        body += circle(540, 800, r, fill="none", stroke=PAPER, stroke_width=3, opacity=f(op))
    body += group(vane_star(540, 800, 340, point="#213360", shade="#1a2a4f", inner_points=None, hub=None),
                  opacity="0.6")
    write("assets/hub/pictures/background.svg", svg(w, h, body, defs))


def ground(wave, colour, r=48):
    """Bottom band of a tile: `wave` is path data from the left edge to the right edge."""
    return path("M0 %s %s L600 %s A%d %d 0 0 1 %d 600 L%d 600 A%d %d 0 0 1 0 %d Z" % (
        wave[0], wave[1], 600 - r, r, r, 600 - r, r, r, r, 600 - r), fill=colour)


def tile_frame(bg_defs, body):
    return svg(600, 600, body, bg_defs)


def make_tile_pilferwatch():
    defs = linear("sky", 0, 0, 0, 600, [(0, "#12243f", None), (1, SLATE, None)])
    body = rect(0, 0, 600, 600, 48, fill="url(#sky)")
    body += stars(600, 600, 26, 5, y_max=260)
    body += circle(470, 120, 90, fill=PAPER, opacity="0.08")
    body += circle(470, 120, 54, fill=PAPER)
    body += circle(448, 104, 11, fill="#d9e4e0")
    body += circle(484, 140, 8, fill="#d9e4e0")
    body += skyline(0, 590, 552, 3, (140, 300), ["#2b4a6e", "#274566"], lit=0.16)
    body += skyline(0, 600, 552, 8, (60, 200), [STEEL, "#3d7090"], window=GOLD, lit=0.22)
    body += ground(("540", "L600 540"), "#0f1b30")
    for x in range(20, 600, 90):
        body += rect(x, 566, 46, 8, 4, fill=PAPER, opacity="0.25")
    body += thief(215, 340, 1.0, body=INK, mask=ALERT)
    body += magnifier(405, 375, 92, angle=45)
    body += footprints([(372, 425, 35), (400, 382, 35), (428, 338, 35)], 0.85, colour=PAPER)
    write("assets/hub/pictures/tile_pilferwatch.svg", tile_frame(defs, _round_clip(body)))


def _round_clip(body):
    # No clipping is used (not every rasteriser has it), so each tile keeps its shapes out of the
    # rounded corners by design; a faint edge finishes the card.
    return body + rect(3, 3, 594, 594, 46, fill="none", stroke=PAPER, stroke_width=6, opacity="0.2")


def make_tile_tumblecrag():
    defs = linear("sky", 0, 0, 0, 600, [(0, "#3a2f4a", None), (1, BASALT, None)])
    defs += radial("glow", 300, 210, 200, [(0, LAVA, 0.7), (1, LAVA, 0)])
    body = rect(0, 0, 600, 600, 48, fill="url(#sky)")
    body += stars(600, 600, 14, 21, y_max=200)
    for x, y, r in [(285, 120, 30), (315, 92, 38), (350, 60, 30)]:
        body += circle(x, y, r, fill=PAPER, opacity="0.14")
    body += volcano(300, 200, 546, 70, 330)
    # marble run zigzagging down the slope
    run = "M250 250 L390 330 L190 420 L430 500"
    body += path(run, fill="none", stroke="#8a6d2f", stroke_width=26, stroke_linecap="round", stroke_linejoin="round")
    body += path(run, fill="none", stroke=GOLD, stroke_width=16, stroke_linecap="round", stroke_linejoin="round")
    for x, y, col in [(320, 290, PAPER), (300, 370, JUNGLE), (250, 395, LAVA), (330, 460, SIGNAL), (400, 488, GOLD)]:
        body += marble(x, y - 14, 22, col)
    # jungle at the foot of the crag
    body += ground(("520", "Q60 490 120 520 Q190 480 260 525 Q330 500 400 530 Q470 490 600 520"), "#1f7a70")
    body += palm(60, 560, 1.0)
    body += palm(520, 565, 1.05)
    body += ground(("556", "Q80 530 170 560 Q300 540 420 566 Q520 545 600 560"), JUNGLE)
    write("assets/hub/pictures/tile_tumblecrag.svg", tile_frame(defs, _round_clip(body)))


def make_tile_slipstreak():
    body = rect(0, 0, 600, 600, 48, fill=ASPHALT)
    for y in range(30, 600, 60):
        body += rect(0, y, 600, 2, fill=WHITE, opacity="0.03")
    p0, p1, p2, p3 = (-80, 440), (250, 470), (330, 190), (680, 200)
    d = "M%s %s C%s %s %s %s %s %s" % tuple(f(v) for pt in (p0, p1, p2, p3) for v in pt)
    body += track(d, 190, 20)
    # start lights on their gantry, all five lit
    body += rect(64, 62, 272, 84, 24, fill=INK, opacity="0.5")
    body += rect(58, 56, 272, 84, 24, fill="#101318")
    for i in range(5):
        body += circle(100 + i * 47, 98, 26, fill=KERB, opacity="0.25")
        body += circle(100 + i * 47, 98, 17, fill="#ff3b3b")
    # chequered start line across the road
    x, y, ang = bezier(p0, p1, p2, p3, 0.78)
    cells = ""
    for i in range(-5, 5):
        for j in range(2):
            cells += rect(i * 20, j * 20 - 20, 20, 20, fill=WHITE if (i + j) % 2 else INK)
    body += group(cells, "translate(%s %s) rotate(%s)" % (f(x), f(y), f(ang)))
    for t, col, num, off in [(0.26, CAR_COLOURS[1], 2, -34), (0.50, CAR_COLOURS[0], 1, 34)]:
        x, y, ang = bezier(p0, p1, p2, p3, t)
        nx, ny = math.cos(math.radians(ang - 90 + 90)), math.sin(math.radians(ang - 90 + 90))
        cx, cy = x + nx * off, y + ny * off
        # speed streaks behind the car
        bx, by = -math.sin(math.radians(ang)), math.cos(math.radians(ang))
        for k in (-22, 0, 22):
            sx, sy = cx + bx * 100 + nx * k, cy + by * 100 + ny * k
            body += path("M%s %s l%s %s" % (f(sx), f(sy), f(bx * 60), f(by * 60)), stroke=WHITE, stroke_width=5,
                         stroke_linecap="round", opacity="0.35")
        body += car(cx, cy, ang, col, num, 1.05)
    write("assets/hub/pictures/tile_slipstreak.svg", tile_frame("", _round_clip(body)))


def make_tile_prototyping():
    defs = radial("bg", 300, 300, 420, [(0, "#27407a", None), (1, INK, None)])
    body = rect(0, 0, 600, 600, 48, fill="url(#bg)")
    body += step_ring(300, 300, 215, 33, current=7)
    body += gavel(322, 262, 0.9)
    write("assets/hub/pictures/tile_prototyping.svg", tile_frame(defs, _round_clip(body)))


# ---------------------------------------------------------------- interstitials
# Portrait 1080x1920. On a landscape screen the picture is cropped to its middle
# band (y 656..1264), so the emblem and the name always sit inside that band.

W, H = 1080, 1920
BAND_TOP, BAND_BOTTOM = 656, 1264


def title(s, y, fill=PAPER, size=130, plate=None):
    out = ""
    if plate:
        out += rect(60, y - size * 0.95, W - 120, size * 1.3, 36, fill=plate, opacity="0.82")
    out += text(s, W / 2 + 5, y + 6, size, INK, opacity="0.45")
    out += text(s, W / 2, y, size, fill)
    return out


def sparkles(count, seed, colours=(AMBER, PAPER), avoid=(BAND_TOP - 40, BAND_BOTTOM + 40)):
    """Small four-pointed glints scattered above and below the middle band."""
    rnd = random.Random(seed)
    out = ""
    placed = 0
    while placed < count:
        x, y = rnd.uniform(60, W - 60), rnd.uniform(60, H - 60)
        if avoid[0] < y < avoid[1]:
            continue
        r = rnd.uniform(10, 26)
        k = r * 0.22
        out += poly([(x, y - r), (x + k, y - k), (x + r, y), (x + k, y + k), (x, y + r), (x - k, y + k),
                     (x - r, y), (x - k, y - k)], fill=rnd.choice(colours), opacity=f(rnd.uniform(0.25, 0.6)))
        placed += 1
    return out


def underline(y, colour, width=240):
    return rect(W / 2 - width / 2, y, width, 12, 6, fill=colour)


def make_interstitial_hub():
    defs = linear("bg", 0, 0, 0, H, [(0, NIGHT, None), (1, INK, None)])
    defs += radial("halo", 540, 880, 620, [(0, "#243c72", None), (1, NIGHT, 0)])
    body = rect(0, 0, W, H, fill="url(#bg)") + rect(0, 0, W, H, fill="url(#halo)")
    body += dot_field(W, H, 72, "#2f4677", 11, max_r=3.4, fade_centre=(540, 880, 800))
    for r, op in [(300, 0.12), (420, 0.08), (560, 0.05), (720, 0.035), (900, 0.025)]:
        body += circle(540, 880, r, fill="none", stroke=PAPER, stroke_width=3, opacity=f(op))
    body += sparkles(22, 3)
    body += vane_star(540, 885, 210, ring=PAPER)
    body += title("Quorvane", 1200, size=140)
    body += underline(1248, AMBER)
    write("assets/hub/pictures/interstitial.svg", svg(W, H, body, defs))


def make_interstitial_pilferwatch():
    defs = linear("sky", 0, 0, 0, H, [(0, "#0e1c33", None), (0.6, SLATE, None), (1, "#162b48", None)])
    body = rect(0, 0, W, H, fill="url(#sky)")
    body += stars(W, H, 90, 9, y_max=1300)
    body += circle(820, 330, 170, fill=PAPER, opacity="0.06")
    body += circle(820, 330, 105, fill=PAPER)
    body += circle(785, 300, 20, fill="#d9e4e0")
    body += circle(850, 365, 14, fill="#d9e4e0")
    body += skyline(-20, 1100, 1760, 31, (420, 820), ["#21406a", "#274566"], lit=0.12, scale=1.6)
    body += skyline(-60, 1140, 1920, 32, (220, 460), [STEEL, "#3d7090"], window=GOLD, lit=0.2, scale=1.8)
    body += rect(0, 1840, W, 80, fill=INK, opacity="0.5")
    # the emblem: thief and glass inside the middle band
    # a framed card whose lower edge the thief's shoulders rest on
    body += rect(316, 682, 460, 384, 40, fill=INK, opacity="0.4")
    body += rect(310, 672, 460, 388, 40, fill=STEEL)
    body += circle(700, 730, 34, fill=PAPER, opacity="0.9")
    body += thief(462, 852, 0.8, body=INK)
    body += magnifier(632, 885, 78, angle=45)
    body += footprints([(606, 923, 35), (630, 885, 35), (654, 847, 35)], 0.62)
    body += rect(310, 672, 460, 388, 40, fill="none", stroke=PAPER, stroke_width=8, opacity="0.6")
    body += title("Pilferwatch", 1200, size=124, plate=INK)
    body += underline(1248, ALERT)
    write("assets/pilferwatch/pictures/interstitial.svg", svg(W, H, body, defs))


def make_interstitial_tumblecrag():
    defs = linear("sky", 0, 0, 0, H, [(0, "#1b1c2b", None), (0.45, "#3a2f4a", None), (1, BASALT, None)])
    defs += radial("glow", 540, 960, 360, [(0, LAVA, 0.7), (1, LAVA, 0)])
    body = rect(0, 0, W, H, fill="url(#sky)")
    body += stars(W, H, 70, 4, y_max=700)
    for x, y, r in [(520, 560, 60), (580, 480, 80), (650, 380, 70), (600, 290, 55)]:
        body += circle(x, y, r, fill=PAPER, opacity="0.10")
    body += volcano(540, 930, 1700, 120, 620)
    body += title("Tumblecrag", 800, size=130)
    body += underline(846, LAVA)
    run = "M470 1000 L700 1120 L380 1270 L760 1410 L330 1560"
    body += path(run, fill="none", stroke="#8a6d2f", stroke_width=40, stroke_linecap="round", stroke_linejoin="round")
    body += path(run, fill="none", stroke=GOLD, stroke_width=26, stroke_linecap="round", stroke_linejoin="round")
    for x, y, col in [(560, 1047, PAPER), (650, 1095, JUNGLE), (520, 1185, LAVA), (450, 1237, SIGNAL),
                      (600, 1340, GOLD), (690, 1385, PAPER), (500, 1515, JUNGLE)]:
        body += marble(x, y - 22, 34, col)
    body += path("M-10 1920 L-10 1640 Q120 1580 230 1640 Q360 1570 480 1650 Q620 1590 740 1650 Q880 1580 1090 1640 "
                 "L1090 1920 Z", fill="#1f7a70")
    body += palm(110, 1760, 2.0)
    body += palm(960, 1780, 2.2)
    body += palm(820, 1800, 1.5)
    body += path("M-10 1920 L-10 1760 Q150 1700 320 1770 Q540 1720 760 1780 Q920 1730 1090 1770 L1090 1920 Z",
                 fill=JUNGLE)
    write("assets/tumblecrag/pictures/interstitial.svg", svg(W, H, body, defs))


def make_interstitial_slipstreak():
    body = rect(0, 0, W, H, fill=ASPHALT)
    for y in range(40, H, 80):
        body += rect(0, y, W, 3, fill=WHITE, opacity="0.03")
    p0, p1, p2, p3 = (300, -120), (1100, 500), (-60, 1300), (760, 2050)
    d = "M%s %s C%s %s %s %s %s %s" % tuple(f(v) for pt in (p0, p1, p2, p3) for v in pt)
    body += track(d, 330, 30)
    plate_top, plate_bottom = 1040, 1220
    placed = [(0.14, 3, -60), (0.28, 4, 60), (0.455, 1, -68), (0.475, 2, 68), (0.70, 5, -50), (0.84, 6, 50)]
    for t, num, off in placed:
        x, y, ang = bezier(p0, p1, p2, p3, t)
        ang += 180  # the field races up the picture, against the way the curve is drawn
        nx, ny = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        body += car(x + nx * off, y + ny * off, ang, CAR_COLOURS[num - 1], num, 1.5)
    body += rect(0, plate_top, W, plate_bottom - plate_top, fill=INK, opacity="0.9")
    for yy in (plate_top - 40, plate_bottom):
        for i in range(0, W, 40):
            for j in range(2):
                body += rect(i, yy + j * 20, 40, 20, fill=WHITE if (i // 40 + j) % 2 else INK)
    body += title("Slipstreak", 1178, size=132)
    write("assets/slipstreak/pictures/interstitial.svg", svg(W, H, body))


def make_interstitial_prototyping():
    defs = linear("bg", 0, 0, 0, H, [(0, NIGHT, None), (1, INK, None)])
    defs += radial("halo", 540, 890, 520, [(0, "#243c72", None), (1, NIGHT, 0)])
    body = rect(0, 0, W, H, fill="url(#bg)") + rect(0, 0, W, H, fill="url(#halo)")
    body += dot_field(W, H, 72, "#2f4677", 17, max_r=3.2, fade_centre=(540, 890, 700))
    for r, op in [(330, 0.10), (440, 0.07), (580, 0.05), (740, 0.035), (920, 0.025)]:
        body += circle(540, 890, r, fill="none", stroke=AMBER, stroke_width=3, opacity=f(op))
    body += sparkles(12, 8, colours=(AMBER,), avoid=(BAND_TOP - 40, H + 100))
    # fingertips held on the glass, one per bidder, below the ring
    for x, y, col in [(250, 1520, PAPER), (470, 1610, PAPER), (690, 1540, PAPER), (860, 1660, AMBER)]:
        for r, op in ((120, 0.07), (90, 0.14)):
            body += circle(x, y, r, fill="none", stroke=col, stroke_width=5, opacity=f(op))
        body += circle(x, y, 56, fill=col, opacity="0.14")
        body += circle(x, y, 56, fill="none", stroke=col, stroke_width=6, opacity="0.55")
    body += step_ring(540, 890, 190, 32, current=7, size_scale=1.2)
    body += gavel(557, 868, 0.7)
    body += title("Prototyping", 1208, size=112)
    body += underline(1250, AMBER)
    write("assets/prototyping/pictures/interstitial.svg", svg(W, H, body, defs))


def main():
    make_icons()
    make_logo()
    make_hub_background()
    make_tile_pilferwatch()
    make_tile_tumblecrag()
    make_tile_slipstreak()
    make_tile_prototyping()
    make_interstitial_hub()
    make_interstitial_pilferwatch()
    make_interstitial_tumblecrag()
    make_interstitial_slipstreak()
    make_interstitial_prototyping()


if __name__ == "__main__":
    main()
