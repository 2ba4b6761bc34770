#!/usr/bin/env python3
"""Writes the skeletal animations of the client from a few templates, as a list names them.

  expand-skeletons.py LIST TEMPLATES OUTPUT
      LIST holds one `name template picture [new=old ...]` a line; blank lines and lines that begin with # are
      skipped. For each, OUTPUT/name.json is TEMPLATES/template.json, where each new=old gives the animation old
      also under the name new, or renames the event old to new; and OUTPUT/name.atlas holds the region of
      TEMPLATES/shape.atlas at the place of TEMPLATES/pictures/picture.svg in the sheet that the resource build
      packs all those pictures into: OUTPUT/templates/pictures.png, whose places OUTPUT/templates/pictures.atlas
      gives. Animations of different pictures then share one texture.

A line that names a missing template, picture, animation or event fails with its file and line, and leaves no
output of that line behind.
"""
import copy
import json
import os
import sys

SHEET = "templates/pictures"


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def expand(template, renames, where):
    skeleton = copy.deepcopy(template)
    animations = skeleton.setdefault("animations", {})
    events = skeleton.setdefault("events", {})
    for rename in renames:
        new, sep, old = rename.partition("=")
        if not sep or not new or not old:
            fail(f"{where}: {rename} is not new=old")
        if old in template.get("animations", {}):
            animations[new] = copy.deepcopy(template["animations"][old])
        elif old in events:
            events[new] = events.pop(old)
            for animation in animations.values():
                for key in animation.get("events", []):
                    if key.get("name") == old:
                        key["name"] = new
        else:
            fail(f"{where}: the template has no animation or event {old}")
    return skeleton


def read_atlas(path):
    """The page's lines of an atlas of one page, and the lines of each region by its name."""
    page, regions, region = [], {}, None
    with open(path, encoding="utf-8") as atlas_file:
        for line in atlas_file.read().splitlines():
            if not line.strip():
                continue
            if page and ":" not in line:
                region = regions.setdefault(line.strip(), [])
            elif region is not None:
                region.append(line)
            else:
                page.append(line)
    if not page:
        fail(f"{path}: no page")
    return page, regions


def main():
    if len(sys.argv) != 4:
        fail(__doc__)
    listing, templates, output = sys.argv[1:]
    _, template_regions = read_atlas(os.path.join(templates, "shape.atlas"))
    if len(template_regions) != 1:
        fail(f"{templates}/shape.atlas: not one region")
    shape = next(iter(template_regions))
    sheet_page, places = read_atlas(os.path.join(output, SHEET + ".atlas"))
    os.makedirs(output, exist_ok=True)
    seen = set()
    with open(listing, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            where = f"{listing}:{number}"
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) < 3:
                fail(f"{where}: not a `name template picture [new=old ...]` line")
            name, template_name, picture = words[:3]
            if name in seen:
                fail(f"{where}: the name {name} stands twice")
            seen.add(name)
            template_path = os.path.join(templates, template_name + ".json")
            if not os.path.isfile(template_path):
                fail(f"{where}: no template {template_path}")
            if not os.path.isfile(os.path.join(templates, "pictures", picture + ".svg")):
                fail(f"{where}: no picture {picture}.svg")
            if picture not in places:
                fail(f"{where}: the picture {picture} is not in {SHEET}.atlas")
            with open(template_path, encoding="utf-8") as template_file:
                template = json.load(template_file)
            skeleton = expand(template, words[3:], where)
            with open(os.path.join(output, name + ".json"), "w", encoding="utf-8") as out:
                json.dump(skeleton, out, indent=1)
            atlas = ["", os.path.dirname(SHEET) + "/" + sheet_page[0].strip()] + sheet_page[1:]
            atlas += [shape] + places[picture] + [""]
            with open(os.path.join(output, name + ".atlas"), "w", encoding="utf-8") as out:
                out.write("\n".join(atlas))


if __name__ == "__main__":
    main()
