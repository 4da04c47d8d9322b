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


def coffee_cup(x, y, s, lid=NEON_MAGENTA, dot="#ffc94a"):
    """The cups currency's picture on every screen: a take-away coffee cup with steam, its base centred
    on (x, y), about 1.2 s high."""
    return ('<path d="M%.1f %.1f q%.1f %.1f 0 %.1f q%.1f %.1f 0 %.1f" fill="none" stroke="%s" stroke-width="%.1f" '
            'stroke-linecap="round" opacity="0.7"/>' % (x - s * 0.12, y - s * 1.18, s * 0.12, s * 0.1, s * 0.2,
                                                        -s * 0.12, s * 0.1, s * 0.2, MOON, s * 0.05) +
            '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s"/>'
            % (x - s * 0.36, y - s * 0.8, x + s * 0.36, y - s * 0.8, x + s * 0.28, y, x - s * 0.28, y, PAPER) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
            % (x - s * 0.42, y - s * 0.92, s * 0.84, s * 0.16, s * 0.05, lid) +
            '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s"/>'
            % (x - s * 0.33, y - s * 0.55, x + s * 0.33, y - s * 0.55, x + s * 0.3, y - s * 0.3, x - s * 0.3,
               y - s * 0.3, "#8a4b2a") +
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x, y - s * 0.43, s * 0.07, dot))
