#!/usr/bin/env python3
"""Writes the stress scenario as a plain input script (keys, touches and developer commands), so a
build without --stress, such as the one before a change, plays a comparable crowded minute and
its state dump can be compared with a later build's.

Usage: make-stress-script.py [SECONDS] > stress.txt
then:  totembound --headless --dev --seed 7 --script stress.txt --dump-state OUT.json
"""
import sys

SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 60.0
START = 2.0  # the game scene runs from 1.5 s; commands due earlier would wait anyway
TILE = 32
FEVER_BUTTON = (605, 120)  # the fever button's centre on the 640 x 360 screen

# The first act's kinds (its spawn groups hold monsters 0 ... 14), and the host zombie that
# makes the hero a summoner through his fever fires.
FIRST_ACT_KINDS = list(range(15))
WORN = [(0, 2), (1, 28), (2, 5), (3, 8), (4, 4)]
# Phases: world, the road row, start column and the columns walked between, the spawn area.
PHASES = [
    (0, 16, 58, 40, 68, (36, 5, 36, 22), ""),
    (2, 34, 29, 25, 39, (24, 26, 16, 16), " middle 2"),
]


def centre(tile):
    return tile * TILE + TILE // 2


lines = []


def at(t, text):
    lines.append((round(t, 4), text))


at(START, "classlv 60")
for mob in FIRST_ACT_KINDS + [28]:
    at(START, f"totem {mob} 30")
for slot, mob in WORN:
    at(START, f"equiptotem {slot} {mob}")

second_phase = START + (SECONDS - START) * 2 / 3
cursor = 0
for index, (world, row, start, west, east, area, tail) in enumerate(PHASES):
    begin = START if index == 0 else second_phase
    end = second_phase if index == 0 else SECONDS
    at(begin, f"teleport {world} {centre(start)} {centre(row)}")
    x0, y0, width, height = area
    # A full registry: eighty monsters of every first-act kind spread over the area.
    for n in range(80):
        x = x0 + (cursor * 7) % width
        y = y0 + (cursor * 5) % height
        cursor += 1
        at(begin + 0.05, f"spawn {FIRST_ACT_KINDS[n % len(FIRST_ACT_KINDS)]} {centre(x)} {centre(y)}{tail}")
    at(begin + 0.05, f"spawn 28 {centre(start + 4)} {centre(row + 2)}")
    # Four-second rounds: 1.5 s walking, 2.5 s striking; the fever button at every round's end.
    t = begin + 0.1
    eastward = True
    column = start
    while t + 4 <= end:
        key = "right" if eastward else "left"
        at(t, f"key down {key}")
        at(t + 1.5, f"key up {key}")
        at(t + 1.5, "key down a")
        at(t + 3.9, "key up a")
        at(t + 3.9, f"touch down {FEVER_BUTTON[0]} {FEVER_BUTTON[1]}")
        at(t + 3.95, f"touch up {FEVER_BUTTON[0]} {FEVER_BUTTON[1]}")
        column += 3 if eastward else -3
        if column >= east:
            eastward = False
        elif column <= west:
            eastward = True
        t += 4
# The party outlasts the run: the hero and the pets back to full HP every second (the value is
# held to each one's maximum).
second = START + 1
while second < SECONDS:
    for tag in (3, 4, 5):
        at(second, f"hp {tag} 1000000")
    second += 1
at(SECONDS, "quit")

for t, text in sorted(lines, key=lambda line: line[0]):
    print(f"at {t:g} {text}")
