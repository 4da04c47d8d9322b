"""Writes the data assets of the demo story (view filters, cars with their customization groups
and model templates, the default story profile), the story scenes and the catalog file, then
checks that every address the content names resolves. (The store items and reward information
are authored in Resources/ with the rest of the built-in configuration.)
Usage: gen_data.py CONTENT_DIR"""
import json
import os
import sys

import content_data as D
import gen_car_lot
import gen_cars as C
import gen_cinematic
import gen_garage
import gen_street
import gen_trash
import gen_wardrobe
from gen_art import sh, write_json


def view_filters(content):
    filters = []
    for fid, groups in list(D.WARDROBE_FILTERS.items()) + list(D.GARAGE_FILTERS.items()):
        filters.append({"hashID": sh(fid),
                        "groups": [{"hash": sh(cat), "items": [sh(i) for i in items]} for cat, items in groups]})
    write_json(os.path.join(content, "Catalog/story/viewfilters.json"),
               {"_hash": sh("viewfilters"), "_knownFilters": filters})


def hex_color(h, a=1.0):
    h = h.lstrip("#")
    return {"r": round(int(h[0:2], 16) / 255, 4), "g": round(int(h[2:4], 16) / 255, 4),
            "b": round(int(h[4:6], 16) / 255, 4), "a": a}


def cars(content):
    wheel_items = [{"_hash": sh(w), "model": C.wheel_model(content, w)} for w in D.WHEELS]
    exhaust_items = [{"_hash": sh(e), "model": C.exhaust_model(content, e)} for e in D.EXHAUSTS]
    flame = C.flame_model(content)
    for car, spec in D.CARS.items():
        colors = [{"_hash": sh(cid), "bodyColor": {"hash": sh(cid), "color": hex_color(c or spec["factory"]),
                                                    "smoothness": 0.6}} for cid, c in D.COLORS.items()]
        doc = {"_hash": sh(car), "carModel": C.car_model(content, car, spec, flame),
               "wheels": {"_hash": sh("wheels"), "items": wheel_items},
               "exhaust": {"_hash": sh("exhaust"), "items": exhaust_items},
               "colors": {"_hash": sh("colors"), "items": colors},
               "lowering": {"_hash": sh("lowering"),
                            "items": [{"_hash": sh(k), "lowering": v} for k, v in D.LOWERING.items()]},
               "performance": {"_hash": sh("performance"),
                               "items": [{"_hash": sh(k), "performance": v} for k, v in D.PERFORMANCE.items()]}}
        write_json(os.path.join(content, "Catalog/cars/%s.json" % car), doc)


def inventory(owner, cats, prems):
    return {"ownr": sh(owner), "cats": [{"hash": sh(c), "itms": [sh(i) for i in items], "eqpd": sh(eq)}
                                        for c, items, eq in cats],
            "premsCanBuy": [{"hash": sh(c), "itms": [sh(i) for i in items]} for c, items in prems]}


def default_profile(content, prices):
    s = D.HERO_START
    free = lambda items: [i for i in items if i not in prices]
    paid = lambda items: [i for i in items if i in prices]
    clothes = list(D.HERO_CLOTHES)
    hair_colors = list(D.HAIR_COLORS)
    prs = inventory("hero", [
        ("race", list(D.RACES), s["race"]),
        ("body", ["body_slim", "body_athletic"], s["body"]),
        ("clothes", free(clothes), s["clothes"]),
        ("hair_type", free(D.HERO_HAIR_TYPES), s["hair_type"]),
        ("hair_color", free(hair_colors), s["hair_color"]),
    ], [("clothes", paid(clothes)), ("hair_type", paid(D.HERO_HAIR_TYPES)), ("hair_color", paid(hair_colors))])
    car_cats = [("wheels", D.WHEELS), ("exhaust", D.EXHAUSTS), ("colors", list(D.COLORS)),
                ("lowering", list(D.LOWERING)), ("performance", list(D.PERFORMANCE))]
    car = inventory("", [(c, free(items)[:1], free(items)[0]) for c, items in car_cats],
                    [(c, paid(items)) for c, items in car_cats])
    write_json(os.path.join(content, "Catalog/story/default-profile.json"), {"icar": car, "iprs": prs})


def scene_objects(roots):
    objs, next_id = [], [1]

    def add(node):
        i = next_id[0]
        next_id[0] += 1
        o = {"id": i, "name": node["name"], "active": True, "components": node.get("components", []), "children": []}
        if node.get("tag"):
            o["tag"] = node["tag"]
        objs.append(o)
        for child in node.get("children", []):
            o["children"].append(add(child))
        return i

    for r in roots:
        add(r)
    return {"objects": objs}


# The picture behind the persons in each story scene (Art/backgrounds); a scene without its own
# shares the one of its place.
BACKDROPS = {"docks_race": "docks_night", "bridge_race": "bridge", "minigame_cars": "garage_night",
             "minigame_trash": "garage_day"}
SECTION_SECONDS = 2.0


def timeline_object(name, sections):
    """A timeline with one loop track: the story's sections one after another, then an idle loop."""
    clips = [{"displayName": sec, "start": i * SECTION_SECONDS, "duration": SECTION_SECONDS,
              "data": {"isLoop": False, "continuePlay": False}} for i, sec in enumerate(sections)]
    clips.append({"displayName": "idle", "start": len(sections) * SECTION_SECONDS, "duration": SECTION_SECONDS,
                  "data": {"isLoop": True, "continuePlay": False}})
    timeline = {"name": name, "tracks": [{"type": "LoopTrack", "name": "Sections", "clips": clips}]}
    return {"name": name, "components": [
        {"type": "PlayableDirector", "fields": {"playOnAwake": False, "timeline": timeline}},
        # The section names are read by the story linter; the controller takes them from its timeline.
        {"type": "LoopController", "fields": {"sections": [{"name": c["displayName"]} for c in clips]}}]}


def story_scenes(content):
    made = {}
    envs = set()
    for key, spec in D.STORY_SCENES.items():
        if spec.get("minigame"):
            continue  # its stage generator writes it
        env_path = "Assets/Scenes/Story/%s.scene" % spec["env"]
        envs.add(spec["env"])
        roots = [
            {"name": "SceneAnimationRoot", "tag": "SceneAnimationRoot",
             "components": [{"type": "EnvironmentSceneLoader", "fields": {"_environmentScene": {"_path": env_path}}},
                            {"type": "SceneBackdrop", "fields": {"_sprite": "Art/backgrounds/" + BACKDROPS.get(key, key)}}],
             "children": [{"name": "CarRig", "components": []}]},
            {"name": "TimelineController", "tag": "TimelineController",
             "components": [{"type": "TimelinesController", "fields": {}}],
             "children": [timeline_object(tl, sections) for tl, sections in spec["timelines"].items()]},
            {"name": "SoundProvider", "tag": "SoundProvider",
             "components": [{"type": "SceneAudioClipProvider",
                             "fields": {"_clips": ["Audio/Story/" + c for c in spec["clips"]]}}]},
        ]
        if spec.get("car"):
            # The player's car as the garage left it goes here when the scene loads.
            roots.append({"name": "CarsRoot", "tag": "CarsRoot", "components": [],
                          "children": [{"name": "PlayerCar", "components": [{"type": "CarDummyController", "fields": {}}]}]})
        rel = "Assets/Scenes/Story/%s.scene" % key
        write_json(os.path.join(content, rel), scene_objects(roots))
        made[key] = rel
    for env in sorted(envs):
        rel = "Assets/Scenes/Story/%s.scene" % env
        write_json(os.path.join(content, rel), scene_objects([
            {"name": "SceneEnvironmentRoot", "tag": "SceneEnvironmentRoot"}]))
        made[env] = rel
    made.update(gen_wardrobe.wardrobe(content))
    made.update(gen_car_lot.car_lot(content))
    made.update(gen_trash.trash(content))
    for card in D.CARD_SCENES:
        rel = "Assets/Scenes/Cards/%s.scene" % card
        write_json(os.path.join(content, rel), scene_objects([
            {"name": "Card", "components": [{"type": "PlayableDirector", "fields": {"playOnAwake": False}}],
             "children": [{"name": "Picture", "components": [{"type": "Image", "fields": {
                 "sprite": "Art/cards/%s.png" % card}}]}]}]))
        made[card] = rel
    return made


def catalog(content, scenes):
    entries = [("story/ink", "Catalog/story/ink.json"), ("story/prices", "Catalog/story/prices.txt"),
               ("story/viewfilters", "Catalog/story/viewfilters.json"),
               ("store/items", "Resources/store-items-provider.json"),
               ("customization-icons-provider", "Catalog/customization-icons-provider.json")]
    for name in sorted(os.listdir(os.path.join(content, "Catalog/persons"))):
        entries.append(("persons/" + name[:-5], "Catalog/persons/" + name))
    for car in D.CARS:
        entries.append(("cars/" + car, "Catalog/cars/%s.json" % car))
    for key, rel in scenes.items():
        entries.append((key, rel))
    extra = os.path.join(content, "catalog-extra.json")
    if os.path.exists(extra):
        for e in json.load(open(extra, encoding="utf-8")):
            entries.append((e["address"], e["path"]))
    doc = {"entries": [{"address": a, "path": p, "labels": ["redline"]} for a, p in entries], "bundles": []}
    write_json(os.path.join(content, "catalog.json"), doc)
    return doc


def check(content, doc):
    """Every address the content names resolves to a file, and every file reference exists."""
    problems = []
    addresses = {e["address"]: e["path"] for e in doc["entries"]}
    for a, p in addresses.items():
        if not os.path.exists(os.path.join(content, p)):
            problems.append("address '%s': missing file %s" % (a, p))

    def need(path, where):
        if path and not os.path.exists(os.path.join(content, path)):
            problems.append("%s: missing file %s" % (where, path))

    for a, p in addresses.items():
        full = os.path.join(content, p)
        if not p.endswith(".json") and not p.endswith(".scene"):
            continue
        if not os.path.exists(full):
            continue
        d = json.load(open(full, encoding="utf-8"))
        if a.startswith("persons/"):
            for g in d["_spriteGroups"]:
                for s in g["_sprites"]:
                    need(s["_sprite"], a)
        elif a.startswith("cars/"):
            need(d["carModel"], a)
            for g in ("wheels", "exhaust"):
                for it in d[g]["items"]:
                    need(it["model"], a)
        elif a == "story/ink":
            need(d["_defaultProfile"], a)
            for v in d["_versions"]:
                for loc in v["storyLocalizations"]:
                    need(loc["textJson"], a)
        elif a == "customization-icons-provider":
            for g in d["_groups"]:
                need(g["sprite"], a)
        elif p.endswith(".scene"):
            for o in d["objects"]:
                for c in o.get("components", []):
                    f = c.get("fields", {})
                    if c["type"] == "EnvironmentSceneLoader":
                        key = os.path.basename(f["_environmentScene"]["_path"])[:-6]
                        if key not in addresses:
                            problems.append("scene '%s': environment '%s' has no catalog entry" % (a, key))
                    for clip in f.get("_clips", []):
                        need("Resources/" + clip + ".wav", a)
    for fid_groups in (D.WARDROBE_FILTERS, D.GARAGE_FILTERS):
        for fid, groups in fid_groups.items():
            for cat, items in groups:
                known = known_items(cat)
                for i in items:
                    if i not in known:
                        problems.append("filter '%s': unknown %s item '%s'" % (fid, cat, i))
    return problems


def known_items(cat):
    return {"clothes": set(D.HERO_CLOTHES), "hair_type": set(D.HERO_HAIR_TYPES), "hair_color": set(D.HAIR_COLORS),
            "body": {"body_slim", "body_athletic"}, "wheels": set(D.WHEELS), "exhaust": set(D.EXHAUSTS),
            "colors": set(D.COLORS), "lowering": set(D.LOWERING), "performance": set(D.PERFORMANCE)}[cat]


def read_prices(content):
    prices = {}
    for line in open(os.path.join(content, "Catalog/story/prices.txt"), encoding="utf-8").read().split("\n"):
        f = line.strip().split()
        if 1 <= len(f) <= 2:
            prices.setdefault(f[0], int(f[1]) if len(f) == 2 else 999)
    return prices


def main(content):
    prices = read_prices(content)
    view_filters(content)
    cars(content)
    default_profile(content, prices)
    scenes = dict(story_scenes(content), **gen_garage.garage(content), **gen_cinematic.scenes(content))
    scenes.update(gen_street.street(content, "Assets/Prefabs/Cars/%s.prefab" % next(iter(D.CARS))))
    doc = catalog(content, scenes)
    problems = check(content, doc)
    for p in problems:
        print("catalog check: " + p, file=sys.stderr)
    print("gen_data: %d catalog entries, %d problem(s)" % (len(doc["entries"]), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
