"""Writes content/derived.sha256: the SHA-256 of every input of the content generators and of every
file they made, so a test can tell without rebuilding whether the committed derived files are up to
date and untouched. Usage: manifest.py ROOT CONTENT_DIR FIXTURES_DIR
CONTENT_DIR and FIXTURES_DIR are where this build wrote (a scratch copy under --check); paths in
the manifest are always relative to ROOT as committed.

Lines: "in HEX PATH" (an input), "out HEX PATH" (a derived file), "dir PATH" (a folder that holds
derived files only, so any other file in it is stale)."""
import glob
import hashlib
import os
import sys

MANIFEST = "derived.sha256"

# Folders of the content that hold generated files only (relative to the content folder).
DERIVED_DIRS = ["Art", "Catalog/persons", "Catalog/cars", "Assets/Prefabs", "Assets/Scenes/Story",
                "Assets/Scenes/Cards", "Resources/Audio/Story", "Resources/Audio/UI", "Resources/pp"]
# Generated files that sit next to authored ones.
DERIVED_FILES = ["catalog.json", "Catalog/customization-icons-provider.json", "Catalog/story/ink.json",
                 "Catalog/story/redline.en.json", "Catalog/story/redline.ru.json",
                 "Catalog/story/viewfilters.json", "Catalog/story/default-profile.json", "Scenes/GameUI.scene",
                 "Scenes/HubMenu.scene", "Scenes/Download.scene", "Scenes/Intro.scene", "Scenes/Benchmark.scene",
                 "Scenes/Advert.scene", "coin.png", "Assets/Scenes/Store.scene", "Resources/Animations/StoreBlink.json"]
# What the generators read, relative to the root.
INPUT_GLOBS = ["scripts/build-content", "tools/content/*.py", "tools/content/*.mjs",
               "tools/ink/package-lock.json", "content/Story/*.ink", "content/Catalog/story/prices.txt",
               "content/catalog-extra.json", "tests/app/fixtures/lint/*.ink"]


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def files_below(base, rel_dir):
    out = []
    for dirpath, _, names in os.walk(os.path.join(base, rel_dir)):
        for name in names:
            out.append(os.path.relpath(os.path.join(dirpath, name), base).replace(os.sep, "/"))
    return out


def main(root, content, fixtures):
    lines = []
    inputs = set()
    for pattern in INPUT_GLOBS:
        for path in glob.glob(os.path.join(root, pattern)):
            inputs.add(os.path.relpath(path, root).replace(os.sep, "/"))
    for rel in sorted(inputs):
        lines.append("in %s %s" % (digest(os.path.join(root, rel)), rel))
    for d in DERIVED_DIRS:
        lines.append("dir content/" + d)
    outputs = {}
    for d in DERIVED_DIRS:
        for rel in files_below(content, d):
            outputs["content/" + rel] = os.path.join(content, rel)
    for rel in DERIVED_FILES:
        outputs["content/" + rel] = os.path.join(content, rel)
    fixtures_rel = os.path.relpath(os.path.join(root, "tests/app/fixtures/lint"), root).replace(os.sep, "/")
    for path in glob.glob(os.path.join(fixtures, "*.json")):
        outputs[fixtures_rel + "/" + os.path.basename(path)] = path
    for rel in sorted(outputs):
        lines.append("out %s %s" % (digest(outputs[rel]), rel))
    with open(os.path.join(content, MANIFEST), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Written by scripts/build-content; do not edit. in: what the generators read, out: what they\n"
                "# wrote, dir: folders of generated files only.\n")
        f.write("\n".join(lines) + "\n")
    print("manifest: %d inputs, %d derived files" % (len(inputs), len(outputs)))


if __name__ == "__main__":
    main(*sys.argv[1:4])
