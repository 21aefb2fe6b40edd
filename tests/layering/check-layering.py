#!/usr/bin/python3
"""Fails on any #include that runs up the floors of the game's folders.

Usage: check-layering.py REPO_ROOT

Each folder of src/ sits on a floor and includes only its own floor or lower ones; engine/ never
includes the game. The few upward includes the design forces are listed in ALLOWED with their
reason; an upward include not listed there, an include of a folder that is on no floor, and a
listed include that no longer exists all fail, naming the file and line.
"""
import pathlib
import re
import sys

# Lowest first; folders on one floor may include each other. src/main.cpp starts the game and sits
# with app.
FLOORS = [
    {"engine"},
    {"core"},
    {"catalogs"},
    {"units", "effects", "playerdata", "world"},
    {"hud", "menus"},
    {"scene"},
    {"dev"},
    {"app"},
]
FLOOR_OF = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}

# The scene's one entry point from below: any floor may call the scene through this interface.
SCENE_ENTRY = "scene/ICallToScene.h"

# (including file, included header): reason. Paths are relative to src/.
ALLOWED = {
    ("catalogs/CItemManager.cpp", "hud/DropedItemSprite.h"):
        "the item catalog keeps the list of dropped-item sprites and takes them off the scene",
    ("catalogs/CItemManager.cpp", "playerdata/CSettings.h"):
        "item names are localised through CSettings::Loc",
    ("catalogs/CMobDataManager.cpp", "playerdata/CSettings.h"):
        "monster names are localised through CSettings::Loc",
    ("dev/bots/BotFactory.h", "app/CommandLine.h"):
        "a bot is made from the command line's options",
    ("dev/stress/StressRun.h", "app/CommandLine.h"):
        "the stress run is set up by the command line's options",
    ("dev/bots/PlaythroughBot.cpp", "app/HostEntryPoints.h"):
        "the bot finds the game through getRunningLayer, one of the host's entry points",
    ("dev/bots/RestlessBot.cpp", "app/HostEntryPoints.h"):
        "the bot finds the game through getRunningLayer, one of the host's entry points",
    ("dev/stress/StressRun.cpp", "app/HostEntryPoints.h"):
        "the stress run finds the game through getRunningLayer, one of the host's entry points",
    ("dev/stress/StressRun.cpp", "app/AppDelegate.h"):
        "the headless stress run starts the game as the application does",
    ("effects/TimedBuffEffect.h", "hud/CTwinkleWhenNotMuchLeft.h"):
        "a timed buff blinks through the hud's twinkle as its life runs out",
    ("playerdata/CItemInventory.cpp", "menus/CPopupManager.h"):
        "enchanting tells its outcome through CPopupManager's static dialogs",
    ("scene/HelloWorld.cpp", "app/HostEntryPoints.h"):
        "showAdmob and hideAdmob call the host through callJavaMethod, one of the host's entry points",
    ("units/UnitSprite.cpp", "hud/RatioBarSprite.h"):
        "a unit carries its HP bar, a hud RatioBarSprite",
    ("world/CTmxManager.cpp", "menus/CPopupManager.h"):
        "a warp that cannot be entered says why through CPopupManager's static dialogs",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".inl"}


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.is_file() and p.suffix in SOURCE_SUFFIXES)


def folder_of(relative):
    parts = pathlib.PurePosixPath(relative).parts
    return parts[0] if len(parts) > 1 else "app"


def check(root):
    src = root / "src"
    engine = root / "engine"
    game_folders = {p.name for p in src.iterdir() if p.is_dir()} | set(FLOOR_OF) - {"engine"}
    faults = []
    used = set()

    for path in sources(engine):
        for number, header in includes(path):
            if header.split("/")[0] in game_folders or (src / header).is_file():
                faults.append(f"{path.relative_to(root)}:{number}: the engine includes the game's {header}")

    for path in sources(src):
        relative = path.relative_to(src).as_posix()
        own = folder_of(relative)
        if own not in FLOOR_OF:
            faults.append(f"src/{relative}:1: folder {own}/ is on no floor")
            continue
        for number, header in includes(path):
            target = header.split("/")[0] if "/" in header else own
            if target not in FLOOR_OF:
                faults.append(f"src/{relative}:{number}: {header} is in no folder on a floor")
                continue
            if FLOOR_OF[target] <= FLOOR_OF[own] or header == SCENE_ENTRY:
                continue
            if (relative, header) in ALLOWED:
                used.add((relative, header))
                continue
            faults.append(f"src/{relative}:{number}: {own}/ includes {header}, a floor above it")

    for relative, header in sorted(set(ALLOWED) - used):
        faults.append(f"src/{relative}:1: allowed include of {header} is gone; drop it from the list")
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    faults = check(pathlib.Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the floor plan (docs/ARCHITECTURE.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
