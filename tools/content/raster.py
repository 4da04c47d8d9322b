"""A tiny flat-colour rasterizer and PNG writer (RGBA, no dependencies, deterministic output)."""
import math
import struct
import zlib


class Canvas:
    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.buf = bytearray(width * height * 4)

    # Fills one row from x0 to x1 (inclusive of x0, exclusive of x1), blending when alpha < 255.
    def span(self, y, x0, x1, color):
        if y < 0 or y >= self.h:
            return
        x0 = max(0, int(round(x0)))
        x1 = min(self.w, int(round(x1)))
        if x1 <= x0:
            return
        r, g, b, a = color
        off = (y * self.w + x0) * 4
        n = x1 - x0
        if a >= 255:
            self.buf[off:off + 4 * n] = bytes((r, g, b, 255)) * n
            return
        fa = a / 255.0
        for i in range(off, off + 4 * n, 4):
            da = self.buf[i + 3] / 255.0
            oa = fa + da * (1 - fa)
            if oa <= 0:
                continue
            for c, v in enumerate((r, g, b)):
                self.buf[i + c] = int(round((v * fa + self.buf[i + c] * da * (1 - fa)) / oa))
            self.buf[i + 3] = int(round(oa * 255))

    # Erases (makes transparent) a row segment.
    def clear_span(self, y, x0, x1):
        if 0 <= y < self.h:
            x0 = max(0, int(round(x0)))
            x1 = min(self.w, int(round(x1)))
            if x1 > x0:
                off = (y * self.w + x0) * 4
                self.buf[off:off + 4 * (x1 - x0)] = bytes(4 * (x1 - x0))

    def polygon(self, pts, color):
        if len(pts) < 3:
            return
        ys = [p[1] for p in pts]
        y0 = max(0, int(math.floor(min(ys))))
        y1 = min(self.h - 1, int(math.ceil(max(ys))))
        n = len(pts)
        for y in range(y0, y1 + 1):
            sy = y + 0.5
            xs = []
            for i in range(n):
                ax, ay = pts[i]
                bx, by = pts[(i + 1) % n]
                if (ay <= sy < by) or (by <= sy < ay):
                    xs.append(ax + (sy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self.span(y, xs[i], xs[i + 1], color)

    def ellipse(self, cx, cy, rx, ry, color):
        if rx <= 0 or ry <= 0:
            return
        for y in range(int(cy - ry), int(cy + ry) + 1):
            dy = (y + 0.5 - cy) / ry
            if abs(dy) > 1:
                continue
            dx = rx * math.sqrt(1 - dy * dy)
            self.span(y, cx - dx, cx + dx, color)

    def rect(self, x0, y0, x1, y1, color):
        for y in range(int(y0), int(y1)):
            self.span(y, x0, x1, color)

    def rounded_rect(self, x0, y0, x1, y1, r, color):
        r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
        for y in range(int(y0), int(y1)):
            sy = y + 0.5
            inset = 0.0
            if sy < y0 + r:
                d = (y0 + r) - sy
                inset = r - math.sqrt(max(0.0, r * r - d * d))
            elif sy > y1 - r:
                d = sy - (y1 - r)
                inset = r - math.sqrt(max(0.0, r * r - d * d))
            self.span(y, x0 + inset, x1 - inset, color)

    # A thick line segment as a quad with round caps.
    def line(self, x0, y0, x1, y1, width, color):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color)
        self.ellipse(x0, y0, width / 2, width / 2, color)
        self.ellipse(x1, y1, width / 2, width / 2, color)

    def polyline(self, pts, width, color):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], width, color)

    # An arc of an ellipse (angles in degrees, 0 = right, 90 = down) drawn as a thick polyline.
    def arc(self, cx, cy, rx, ry, a0, a1, width, color, steps=14):
        pts = []
        for i in range(steps + 1):
            t = math.radians(a0 + (a1 - a0) * i / steps)
            pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
        self.polyline(pts, width, color)

    def png(self):
        raw = bytearray()
        stride = self.w * 4
        for y in range(self.h):
            raw.append(0)
            raw += self.buf[y * stride:(y + 1) * stride]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def rgb(hexcode, alpha=255):
    hexcode = hexcode.lstrip("#")
    return (int(hexcode[0:2], 16), int(hexcode[2:4], 16), int(hexcode[4:6], 16), alpha)


def shade(color, factor):
    r, g, b, a = color
    f = lambda v: max(0, min(255, int(round(v * factor))))
    return (f(r), f(g), f(b), a)
