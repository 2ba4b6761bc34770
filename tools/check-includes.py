#!/usr/bin/env python3
"""Checks that includes point one way: from the game's top (app, desktop) down to the engine, never back.

Levels, lowest first. A file may include files of its own level or of lower levels. The account screens and the
eight features are peers; within them, state never includes a screen. Nothing in Classes includes SDL or GL.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FEATURES = {"account", "player", "home", "world", "guild", "battle", "social", "progress", "commerce"}
LEVELS = {"engine": 0, "Protocol": 1, "base": 2, "config": 3, "core": 4, "net": 5, "app": 7, "desktop": 8}
for feature in FEATURES:
    LEVELS[feature] = 6
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
PLATFORM = re.compile(r"^(SDL2?/|SDL[_.]|GLES|GL/|EGL/)")


def place(path):
    """The level folder and the room (state or screens) of a project path, or None outside the checked tree."""
    parts = path.parts
    if parts[0] == "engine":
        return "engine", None
    if parts[0] == "desktop":
        return "desktop", None
    if parts[0] == "Classes" and len(parts) > 2:
        room = parts[2] if parts[1] in FEATURES and len(parts) > 3 else None
        return parts[1], room
    return None


def target_of(name):
    """The level folder and room that an include names, or None for system and generated headers."""
    parts = pathlib.PurePosixPath(name).parts
    if not parts or parts[0] not in LEVELS:
        return None
    room = parts[1] if parts[0] in FEATURES and len(parts) > 2 else None
    return parts[0], room


def main():
    faults = []
    for folder in ("engine", "Classes", "desktop"):
        for source in sorted((ROOT / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            relative = source.relative_to(ROOT)
            here = place(relative)
            if here is None or here[0] not in LEVELS:
                continue
            text = source.read_text(encoding="utf-8", errors="replace")
            for bracket, name in INCLUDE.findall(text):
                if folder == "Classes" and bracket == "<" and PLATFORM.match(name):
                    faults.append(f"{relative}: includes the platform header <{name}>")
                    continue
                there = target_of(name)
                if there is None:
                    continue
                if LEVELS[there[0]] > LEVELS[here[0]]:
                    faults.append(f"{relative}: includes {name}, which lies above it")
                elif here[1] == "state" and there[1] == "screens":
                    faults.append(f"{relative}: state includes the screen {name}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
