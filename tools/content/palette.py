"""The night-city palette shared by the screen art and the game screen's scene: one edit changes a
colour everywhere."""

NIGHT = "#0e1030"          # deepest sky and panel backdrops
DUSK = "#3a1f5c"           # the horizon's purple
HORIZON = "#c2457a"        # the last light over the city
MOON = "#eef0ff"           # moon and light text
INK = "#1b1a2e"            # dark text on light bubbles
PAPER = "#fbfaff"          # bubbles
PHONE = "#2f8fd8"          # a person on the phone or in a chat
NEON_MAGENTA = "#e0368f"
NEON_CYAN = "#3fe0e8"
NEON_CYAN_DEEP = "#1798b8"
NEON_AMBER = "#ffb640"
BUILDING_FAR = "#221f4a"
BUILDING_NEAR = "#15142f"
WINDOW = "#ffd27a"
WATER = "#101a3a"
CONCRETE = "#2b2a40"
STEEL = "#3b3d5c"


def color(hex_text, alpha=1.0):
    h = hex_text.lstrip("#")
    return {"r": round(int(h[0:2], 16) / 255, 4), "g": round(int(h[2:4], 16) / 255, 4),
            "b": round(int(h[4:6], 16) / 255, 4), "a": alpha}
