"""Shared pieces of the minigame stages: a scene of objects by path (3D poses, interface rects,
references by path), look-at rotations, animation curves and the stage's interface art."""
import math

import palette as P
from gen_gameui import Scene, rect, ref, stretch, image, text
from gen_hub import pill


class StageScene(Scene):
    """A gen_gameui scene whose objects may carry a 3D pose."""

    def add(self, path, comps=(), active=True, tag=None, pos=None, rot=None):
        super().add(path, comps, active, tag)
        if pos is not None or rot is not None:
            self.by_path[path]["transform"] = {"position": [round(c, 4) for c in (pos or (0, 0, 0))],
                                               "rotation": [round(c, 3) for c in (rot or (0, 0, 0))],
                                               "scale": [1, 1, 1]}
        return path


def environment(model, parts):
    """An environment scene: its tagged root with one renderer per node of the stage's model; the
    caller adds the lights under the returned root."""
    s = StageScene()
    root = s.add("SceneEnvironmentRoot", tag="SceneEnvironmentRoot")
    for part in parts:
        s.add(root + "/" + part, [renderer(model, part)], pos=(0, 0, 0))
    return s, root


def look(pos, target):
    """Euler degrees (pitch, yaw, 0) that look from pos at target (game axes, +z forward)."""
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    return (-math.degrees(math.atan2(dy, math.hypot(dx, dz))), math.degrees(math.atan2(dx, dz)), 0)


def keys(points):
    return {"keys": [{"t": round(t, 4), "v": round(v, 4)} for t, v in points]}


def smooth(a, b, t0, t1, n=8):
    """Keys easing from a to b between t0 and t1 (smoothstep)."""
    out = []
    for i in range(n + 1):
        f = i / n
        out.append((t0 + (t1 - t0) * f, a + (b - a) * f * f * (3 - 2 * f)))
    return out


def anim_clip(name, start, duration, curves):
    """A timeline clip of the Animation track: curves = [(path, property, [(t, v)])]."""
    return {"displayName": name, "start": start, "duration": duration,
            "data": {"name": name, "length": duration, "loop": False,
                     "curves": [{"path": p, "property": prop, "curve": keys(pts)} for p, prop, pts in curves]}}


def loop_clip(name, start, duration, loop):
    return {"displayName": name, "start": start, "duration": duration, "data": {"isLoop": loop, "continuePlay": False}}


def renderer(mesh, node):
    return {"type": "MeshRenderer", "fields": {"mesh": mesh, "node": node}}


def light(kind, color, intensity, rng=10):
    return {"type": "Light", "fields": {"type": kind, "color": dict(zip("rgba", color)), "intensity": intensity,
                                        "range": rng}}


def camera(fov, background):
    return {"type": "Camera", "fields": {"fieldOfView": fov, "nearClipPlane": 0.05, "farClipPlane": 120,
                                         "backgroundColor": P.color(background)}}


def canvas(s, path, order):
    """A portrait canvas over the 3D view, above the game screen, found by the bot as an interface root."""
    return s.add(path, [stretch(), {"type": "Canvas", "fields": {"referenceWidth": 540, "referenceHeight": 960,
                                                                 "fit": True, "sortingOrder": order}}], tag="UIRoot")


def loc(key):
    """The text on the same object follows the interface language."""
    return {"type": "UILocalizationText", "fields": {"_key": {"_str": key}}}


def button(s, path, label, amin, pos, size, sprite, tint="#ffffff", size_text=24, color=P.INK, active=True,
           pivot=None, key=None, alpha=1.0):
    """`label` (in English until the language's text arrives for `key`); a transparent label is
    for the terminal and screen readers only."""
    s.add(path, [rect(amin, pos=pos, size=size, pivot=pivot or amin), image(tint, sprite=sprite, touch=True),
                 {"type": "Button", "fields": {}}], active=active)
    if label is not None:
        s.add(path + "/Text", [stretch((8, 0, 8, 0)), text(label, size_text, color, bold=True, alpha=alpha)] +
              ([loc(key)] if key else []))
    return path


def popup(s, path, title, message):
    """A centred card over a dimmed screen; its one button is named as every popup's OK. `title` and
    `message` are (key, English text)."""
    s.add(path, [stretch(), image(P.NIGHT, 0.6, touch=True), {"type": "PopupPanel", "fields": {
        "_btClose": ref(path + "/Box/Ok", "Button")}}], active=False)
    s.add(path + "/Box", [rect(size=(420, 280)), image(sprite="Art/ui/popup.png")])
    s.add(path + "/Box/Coin", [rect((0.5, 1), pos=(0, -22), size=(64, 64), pivot=(0.5, 1)), image(sprite="Art/ui/coin.png")])
    s.add(path + "/Box/Title", [rect((0, 1), (1, 1), pos=(0, -94), size=(-40, 36), pivot=(0.5, 1)),
                                text(title[1], 28, P.MOON, bold=True), loc(title[0])])
    s.add(path + "/Box/Message", [rect((0, 1), (1, 1), pos=(0, -134), size=(-48, 56), pivot=(0.5, 1)),
                                  text(message[1], 21, P.MOON), loc(message[0])])
    button(s, path + "/Box/Ok", "OK", (0.5, 0), (0, 22), (200, 56), "Art/ui/choice_button.png", P.NEON_AMBER,
           key="HUB_OK")


# --- art ----------------------------------------------------------------------------------------

def round_arrow(right):
    from gen_screen_art import svg, SHADOW
    tip = "M30 20 L48 36 L30 52" if right else "M42 20 L24 36 L42 52"
    return svg(72, 72, '<circle cx="36" cy="38" r="31" fill="#000" opacity="0.4" filter="url(#shadow)"/>'
                       '<circle cx="36" cy="36" r="31" fill="%s" fill-opacity="0.85" stroke="%s" stroke-width="3"/>'
                       '<path d="%s" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" '
                       'stroke-linejoin="round"/>' % (P.NIGHT, P.NEON_CYAN, tip), SHADOW)


def card(w, h, accent):
    from gen_screen_art import svg, SHADOW
    return svg(w, h, '<rect x="6" y="10" width="%d" height="%d" rx="26" fill="#000" opacity="0.45" filter="url(#shadow)"/>'
                     '<rect x="4" y="4" width="%d" height="%d" rx="26" fill="url(#g)" stroke="%s" stroke-opacity="0.8" '
                     'stroke-width="2.5"/>' % (w - 12, h - 14, w - 8, h - 12, accent),
               SHADOW + '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s" '
               'stop-opacity="0.92"/><stop offset="1" stop-color="%s" stop-opacity="0.96"/></linearGradient>'
               % (P.DUSK, P.NIGHT))


def stage_art(content):
    from gen_screen_art import render
    render(content, "Art/minigames/select_button.png", pill(300, 78, "#7dff9a", "#1faa5a"))
    render(content, "Art/minigames/price_button.png", pill(300, 78, "#ffd27a", "#e08a1e"))
    render(content, "Art/minigames/arrow_left.png", round_arrow(False))
    render(content, "Art/minigames/arrow_right.png", round_arrow(True))
    render(content, "Art/minigames/panel.png", card(500, 250, P.NEON_CYAN))
