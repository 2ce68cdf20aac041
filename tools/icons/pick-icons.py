#!/usr/bin/env python3
"""Copies the icons the art map names out of the installed icon package into assets/icons/.

    npm install --prefix /tmp/icons @iconify-json/game-icons@1.2.4
    tools/icons/pick-icons.py --package /tmp/icons/node_modules/@iconify-json/game-icons

Writes one white SVG per icon, the license and the attribution, and removes icons the map no longer
names. Running it again on the same package writes the same bytes.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PINNED_VERSION = "1.2.4"


def named_icons(art_map):
    names = set()
    for rule in art_map["rules"]:
        names.update(rule.get("icons", []))
    for scene in art_map.get("scenes", {}).values():
        for layer in scene.get("layers", []):
            names.update(layer.get("icons", []))
    return sorted(names)


def svg_of(body, width, height):
    # The generator tints a white picture, so the set's "currentColor" becomes white.
    body = body.replace("currentColor", "#fff")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--package", required=True, help="folder of the installed @iconify-json/game-icons")
    parser.add_argument("--map", default=os.path.join(ROOT, "assets", "art-map.json"))
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "icons"))
    args = parser.parse_args()

    with open(os.path.join(args.package, "package.json")) as f:
        version = json.load(f)["version"]
    if version != PINNED_VERSION:
        sys.exit(f"pick-icons: the package is version {version}, the icons come from {PINNED_VERSION}")
    with open(os.path.join(args.package, "icons.json")) as f:
        icon_set = json.load(f)
    with open(os.path.join(args.package, "info.json")) as f:
        info = json.load(f)
    with open(args.map) as f:
        art_map = json.load(f)

    width, height = icon_set.get("width", 16), icon_set.get("height", 16)
    wanted = named_icons(art_map)
    missing = [n for n in wanted if n not in icon_set["icons"]]
    if missing:
        sys.exit("pick-icons: not in the icon set: " + ", ".join(missing))

    os.makedirs(args.out, exist_ok=True)
    for name in wanted:
        icon = icon_set["icons"][name]
        with open(os.path.join(args.out, name + ".svg"), "w", newline="\n") as f:
            f.write(svg_of(icon["body"], icon.get("width", width), icon.get("height", height)))
    for old in os.listdir(args.out):
        if old.endswith(".svg") and old[:-4] not in wanted:
            os.remove(os.path.join(args.out, old))

    license_ = info["license"]
    author = info["author"]
    with open(os.path.join(args.out, "LICENSE.md"), "w", newline="\n") as f:
        f.write(f"# License of the icons in this folder\n\n"
                f"The SVG files in this folder are icons of the {info['name']} collection "
                f"({author['url']}), by Lorc, Delapouite and the other contributors named there.\n\n"
                f"They are licensed under the Creative Commons Attribution 3.0 Unported license "
                f"({license_['spdx']}): {license_['url']}\n"
                f"Legal code: https://creativecommons.org/licenses/by/3.0/legalcode\n\n"
                f"You may copy, redistribute and adapt them, also commercially, as long as you give "
                f"appropriate credit, provide a link to the license and indicate if changes were made.\n\n"
                f"Changes made: each icon's body is taken unchanged from the {info['name']} package "
                f"on the npm registry (@iconify-json/game-icons {version}) and its colour set to white; "
                f"the game's asset generator tints, scales, shifts and layers them.\n")
    with open(os.path.join(args.out, "ATTRIBUTION.md"), "w", newline="\n") as f:
        f.write(f"# Attribution\n\n"
                f"Icons: {info['name']} by Lorc, Delapouite and contributors, {author['url']}, "
                f"licensed under {license_['title']} ({license_['url']}). Tinted and composed for this "
                f"game.\n\nIcons used ({len(wanted)}):\n\n")
        for name in wanted:
            f.write(f"- {name}\n")
    print(f"pick-icons: {len(wanted)} icons written to {args.out}")


if __name__ == "__main__":
    main()
