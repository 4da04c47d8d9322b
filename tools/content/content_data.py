"""The authored content of the demo story: persons and their looks, races, wardrobe and garage
items, view filters, cars and story scenes. The generators turn this into assets."""

STORY_ID = "redline"
STORY_VERSION = "1.0"
LANGUAGES = ["en", "ru"]

RACES = {"fair": "#f2d2b6", "olive": "#d4a373", "brown": "#8d5b3e"}
RACE_PERSONS = ["hero", "vera"]
HAIR_COLORS = {"black": "#231f20", "copper": "#b5542c", "blonde": "#e2c170", "blue": "#3f6fd8"}
HERO_HAIR_TYPES = ["bob", "long", "pony"]

# Clothes: id -> (top colour, sleeves, bottom, bottom colour, accent painter name, accent colour)
HERO_CLOTHES = {
    "hoodie_grey": ("#8a8f99", "long", "jeans", "#2c3e66", "hood", "#7a7f89"),
    "jacket_leather": ("#1f1d22", "long", "jeans", "#34466e", "open_jacket", "#f3f0ea"),
    "racing_suit": ("#c8242f", "long", "full", "#c8242f", "stripes", "#ffffff"),
    "dress_red": ("#b3123a", "dress", "none", "#000000", None, None),
    "overalls": ("#f3f0ea", "short", "jeans", "#3a5f9e", "bib", "#3a5f9e"),
    "tank_white": ("#f5f5f0", "none", "cargo", "#5b6140", None, None),
}

# Every person: build, skin (or None for race persons), iris, brow, hair [(type, colour)], clothes.
PERSONS = {
    "hero": {"build": ["slim", "athletic"], "iris": "#4a7a4a", "brow": "#3a2a22",
             "hair": [(t, c) for t in HERO_HAIR_TYPES for c in HAIR_COLORS], "clothes": HERO_CLOTHES},
    "vera": {"build": ["slim"], "iris": "#5a4030", "brow": "#3a2a22", "hair": [("bun", "brown")],
             "clothes": {"coat_beige": ("#c8b08a", "long", "jeans", "#2a2a35", None, None),
                         "sweater_green": ("#4d7a5a", "long", "skirt", "#30303a", None, None)}},
    "mira": {"build": ["athletic"], "skin": "#c68a60", "iris": "#3b2a20", "brow": "#2a1e1a",
             "hair": [("undercut", "purple")],
             "clothes": {"overalls_mira": ("#e0762b", "short", "full", "#e0762b", "stripes", "#2a2a2a"),
                         "tank_mira": ("#1e1e22", "none", "cargo", "#4a5236", None, None),
                         "jacket_mira": ("#44593c", "long", "jeans", "#222838", "open_jacket", "#d8d2c4")}},
    "dash": {"build": ["male"], "skin": "#e6b894", "iris": "#3d6fa0", "brow": "#1e1a18", "hair": [("quiff", "black")],
             "clothes": {"jacket_racing": ("#1f4fa8", "long", "jeans", "#1d1d24", "stripes", "#f2f2f2"),
                         "tshirt_white": ("#f4f4f0", "short", "jeans", "#2c3e66", None, None),
                         "hoodie_black": ("#202024", "long", "jeans", "#3a3a44", "hood", "#2a2a30")}},
    "oleg": {"build": ["big"], "skin": "#eac0a0", "iris": "#5a6a6a", "brow": "#6a6a6a", "hair": [("slick", "grey")],
             "clothes": {"suit_cheap": ("#5b2a7a", "long", "jeans", "#3e1c55", "chain", "#e6c14a"),
                         "coat_fur": ("#6b4a32", "long", "jeans", "#2a2228", "fur", "#e8dcc6")}},
    "zoe": {"build": ["slim"], "skin": "#7a4e38", "iris": "#2a1a12", "brow": "#1a1210", "hair": [("braids", "pink")],
            "clothes": {"crop_neon": ("#39e6b0", "none", "skirt", "#24243a", "crop", "#ff4fa8"),
                        "jacket_holo": ("#b9a8f0", "long", "shorts", "#2a2a3a", "neon_trim", "#5ff0ff")}},
    "announcer": {"build": ["male"], "skin": "#c99870", "iris": "#2a1a12", "brow": "#2a1e1a", "hair": [("cap", "red")],
                  "clothes": {"shirt_announcer": ("#f2c230", "short", "jeans", "#22252e", "headset", "#ff3b3b")}},
}
for voice in ("voice_1", "voice_2", "voice_3"):
    PERSONS[voice] = {"build": ["male"], "skin": "#4a4e5a", "iris": "#9aa0b0", "brow": "#2a2d35",
                      "hair": [("hood", "shadow")],
                      "clothes": {"shadow": ("#2a2d35", "long", "full", "#2a2d35", "shadow_cloak", "#23262e")}}

EXTRA_HAIR_COLORS = {"brown": "#5a3a26", "purple": "#7b3fb0", "grey": "#9a9a9a", "pink": "#ff6fae",
                     "red": "#c8242f", "shadow": "#202229"}

# What the hero owns at the start of the story (the default story profile).
HERO_START = {"race": "fair", "body": "body_slim", "clothes": "hoodie_grey", "hair_type": "bob", "hair_color": "black"}

# Wardrobe visits: filter id -> [(category, [items])].
WARDROBE_FILTERS = {
    "wf_ep1_racenight": [("clothes", ["hoodie_grey", "jacket_leather", "racing_suit", "tank_white"]),
                         ("hair_type", ["bob", "long", "pony"]),
                         ("hair_color", ["black", "copper", "blonde", "blue"])],
    "wf_ep3_finale": [("clothes", ["racing_suit", "jacket_leather", "dress_red", "overalls"]),
                      ("hair_type", ["bob", "long", "pony"]),
                      ("hair_color", ["black", "copper", "blonde", "blue"]),
                      ("body", ["body_slim", "body_athletic"])],
}

# Cars: id -> name, body colour default, and the five customization groups.
WHEELS = ["wheels_stock", "wheels_star", "wheels_mesh", "wheels_deep"]
EXHAUSTS = ["exhaust_stock", "exhaust_twin", "exhaust_side", "exhaust_none"]
COLORS = {"paint_factory": None, "paint_midnight": "#1b2a55", "paint_redline": "#c8242f", "paint_lime": "#8fd14f",
          "paint_pearl": "#ece8e1"}
LOWERING = {"lower_stock": 0.0, "lower_street": -0.03, "lower_slammed": -0.07}
PERFORMANCE = {"perf_stock": 1.0, "perf_stage1": 1.15, "perf_stage2": 1.3, "perf_race": 1.5}
CARS = {
    "vostok": {"factory": "#7a8a70", "length": 4.2, "width": 1.7, "height": 1.35, "style": "wagon"},
    "sable": {"factory": "#2b2b30", "length": 4.5, "width": 1.8, "height": 1.3, "style": "saloon"},
    "kestrel": {"factory": "#d8a21e", "length": 4.0, "width": 1.75, "height": 1.25, "style": "coupe"},
}
GARAGE_FILTERS = {
    "gf_ep1_tuneup": [("wheels", ["wheels_stock", "wheels_star", "wheels_mesh"]),
                      ("colors", ["paint_factory", "paint_midnight", "paint_redline"]),
                      ("exhaust", ["exhaust_stock", "exhaust_twin"])],
    "gf_ep3_finale": [("wheels", WHEELS), ("exhaust", EXHAUSTS), ("colors", list(COLORS)),
                      ("lowering", list(LOWERING)), ("performance", list(PERFORMANCE))],
}

# Story scenes: key -> environment key, timelines and their sections, sound clips the story names,
# and whether the scene shows the player's car.
STORY_SCENES = {
    "docks_night": {"env": "docks_night_env", "timelines": {"tl_docks_arrival": ["arrival"]},
                    "clips": ["harbor_wind", "crowd_murmur", "night_drive", "engine_rev", "crowd_cheer"]},
    # The docks' ambience plays on through the garage and the race: a resumed episode needs it here.
    "garage_night": {"env": "garage_env", "timelines": {"tl_garage_idle": []},
                     "clips": ["garage_groove", "harbor_wind", "crowd_murmur"], "car": True},
    "docks_race": {"env": "docks_night_env", "car": True,
                   "timelines": {"tl_docks_race": ["grid_lineup", "launch", "finish_line"]},
                   "clips": ["race_pulse", "engine_start", "nitro_burst", "crowd_cheer", "harbor_wind",
                             "crowd_murmur"]},
    "garage_day": {"env": "garage_env", "timelines": {"tl_garage_day": []}, "car": True,
                   "clips": ["harbor_wind", "rain_roof", "garage_groove", "phone_buzz"]},
    "rooftop": {"env": "rooftop_env", "timelines": {"tl_rooftop_dusk": []},
                "clips": ["rain_roof", "city_night", "slow_neon"]},
    "quarry_lake": {"env": "quarry_lake_env", "timelines": {"tl_lake_night": []},
                    "clips": ["slow_neon", "city_night", "crickets", "splash"]},
    "bridge_race": {"env": "bridge_env", "car": True,
                    "timelines": {"tl_bridge_night": ["bridge_start", "bridge_midpoint", "bridge_finish"]},
                    "clips": ["crickets", "bridge_wind", "crowd_murmur", "race_pulse", "nitro_burst",
                              "sunrise_theme"]},
    "minigame_cars": {"env": "garage_env", "timelines": {}, "clips": [], "minigame": "CarSelectionMinigame"},
    "minigame_trash": {"env": "garage_env", "timelines": {}, "clips": [], "minigame": "TrashMinigame"},
}
CARD_SCENES = ["card_rooftop_kiss"]

# Sounds: story clips (music and ambience loops, effects) and interface sounds.
MUSIC = {"night_drive": (92, "minor"), "garage_groove": (104, "major"), "race_pulse": (140, "minor"),
         "slow_neon": (72, "major"), "sunrise_theme": (84, "major")}
AMBIENCE = ["harbor_wind", "crowd_murmur", "rain_roof", "city_night", "crickets", "bridge_wind"]
EFFECTS = ["engine_rev", "engine_start", "nitro_burst", "crowd_cheer", "phone_buzz", "splash"]
UI_SOUNDS = ["but_switch", "but_close", "but_up", "toggle_switch", "buy_coins", "buy_coffee"]
