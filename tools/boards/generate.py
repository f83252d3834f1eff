#!/usr/bin/env python3
"""Writes the thief-chase board data, parameter sets, escape paths and map
pictures from the designs in layouts.py.

    python3 tools/boards/generate.py           check everything, then write
    python3 tools/boards/generate.py --check   check, and compare with the files

Nothing is written when any check fails. Standard library only.
"""

import json
import os
import random
import sys
from collections import deque

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw  # noqa: E402
import layouts  # noqa: E402
import params  # noqa: E402
import rules  # noqa: E402
from board import DOORWAYS, Board  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "assets", "pilferwatch", "data")
PICTURES = os.path.join(ROOT, "assets", "pilferwatch", "pictures")

ESCAPE_PATH_COUNT = 10
# Ambient arrivals play a region: the thief's space and its decoy should
# usually share one.
MIN_REGION_RATE = 0.75
ESCAPE_SEED = 2026


def board_json(board, exceptions):
    tiles = []
    for c in board.tiles:
        tiles.append({
            "TileId": c.id,
            "X": c.x,
            "Y": c.y,
            "TileCategory": c.kind,
            "Quadrant": c.quadrant,
            "ConnectedTiles": [n.id for n in c.neighbours],
            "RegionCategories": list(c.regions),
        })
    connections = []
    seen = set()
    for c in board.tiles:
        for n in c.neighbours:
            key = (min(c.id, n.id), max(c.id, n.id))
            if key in seen:
                continue
            seen.add(key)
            connections.append({
                "Position": {"x": float((c.x + n.x) / 2), "y": float((c.y + n.y) / 2)},
                "Tiles": [key[0], key[1]],
            })
    return {
        "Name": board.design["name"],
        "SupportsAdvancedModes": board.design["advanced_modes"],
        "Tiles": tiles,
        "CrimeLocations": board.crime_ids(),
        "Connections": connections,
        "DoorExceptions": exceptions,
    }


def door_sides(board):
    return {c.id: ([n.id for n in c.sides[0]], [n.id for n in c.sides[1]])
            for c in board.tiles if c.kind in DOORWAYS and c.sides}


def needed_exceptions(data, sides):
    """A door gets its sides written out only where the search judges it wrongly."""
    plain = rules.BoardData(dict(data, DoorExceptions=[]))
    out = []
    for door in sorted(sides):
        if rules.door_misjudgements(plain, door, sides[door]):
            s1, s2 = sides[door]
            out.append({"DoorTile": door, "Side1": sorted(s1), "Side2": sorted(s2)})
    return out


def dump_board(data):
    """One tile or connection per line: small diffs, still plain JSON."""
    def line(v):
        return json.dumps(v, separators=(", ", ": "))

    parts = ["{"]
    parts.append(f'  "Name": {json.dumps(data["Name"])},')
    parts.append(f'  "SupportsAdvancedModes": {json.dumps(data["SupportsAdvancedModes"])},')
    for key in ("Tiles",):
        parts.append(f'  "{key}": [')
        parts.append(",\n".join("    " + line(t) for t in data[key]))
        parts.append("  ],")
    parts.append(f'  "CrimeLocations": {line(data["CrimeLocations"])},')
    parts.append('  "Connections": [')
    parts.append(",\n".join("    " + line(t) for t in data["Connections"]))
    parts.append("  ],")
    parts.append('  "DoorExceptions": [')
    parts.append(",\n".join("    " + line(t) for t in data["DoorExceptions"]))
    parts.append("  ]")
    parts.append("}")
    return "\n".join(p for p in parts if p != "") + "\n"


# ---------------------------------------------------------------- escape paths
def shortest(board, start, goal, banned):
    """Shortest walk that never turns back inside a doorway and avoids banned."""
    sides = door_sides(board)
    # state: (tile, previous tile) so a door is always crossed
    queue = deque([(start, None)])
    parent = {(start, None): None}
    while queue:
        state = queue.popleft()
        tile, prev = state
        if tile == goal:
            path = []
            while state is not None:
                path.append(state[0])
                state = parent[state]
            return path[::-1]
        for n in board.by_id[tile].neighbours:
            nid = n.id
            if nid in banned or nid == prev:
                continue
            if tile in sides and prev is not None:
                s1, s2 = sides[tile]
                if not ((prev in s1 and nid in s2) or (prev in s2 and nid in s1)):
                    continue
            nxt = (nid, tile)
            if nxt not in parent:
                parent[nxt] = state
                queue.append(nxt)
    return None


def make_escape_paths(board, data, count, seed):
    """Walks from a crime space out of its building, sometimes through another
    building or by subway, to a far edge of town."""
    rng = random.Random(seed)
    crimes = board.crime_ids()
    stations = board.subway_ids()
    outer = [c.id for c in board.tiles if c.kind == "STREET"
             and (c.row in (0, board.rows - 1) or c.col in (0, board.cols - 1))]
    floors = [c.id for c in board.tiles if c.kind == "FLOOR"]
    sides = door_sides(board)
    chosen = []
    used_starts = set()
    kinds = ["walk", "subway", "building", "subway", "building", "walk", "subway", "building", "walk", "subway"]
    attempts = 0
    while len(chosen) < count and attempts < 20000:
        attempts += 1
        kind = kinds[len(chosen) % len(kinds)]
        building = 1 + len(chosen) % 4  # thieves start in every building in turn
        start = rng.choice([c for c in crimes if c not in used_starts and c // 100 == building] or crimes)
        end = rng.choice(outer)
        if end // 100 == start // 100 + 4:  # escape to another part of town
            continue
        legs = [start]
        if kind == "subway":
            a, b = rng.sample(stations, 2)
            legs += [a, ("ride", b)]
        elif kind == "building":
            others = [f for f in floors if f // 100 != start // 100]
            legs.append(rng.choice(others))
        legs.append(end)
        path = [start]
        ok = True
        for target in legs[1:]:
            if isinstance(target, tuple):
                path.append(target[1])
                continue
            leg = shortest(board, path[-1], target, set(path[:-1]))
            if leg is None:
                ok = False
                break
            # a leg must not turn back where the previous one ended
            if len(path) >= 2 and len(leg) >= 2 and leg[1] == path[-2]:
                ok = False
                break
            path += leg[1:]
        if not ok:
            continue
        if kind == "building" and len({t // 100 for t in path if t < 500}) < 2:
            continue
        errs = rules.check_escape_path(rules.BoardData(data), len(chosen), path, crimes, sides)
        if errs:
            continue
        # every path its own: at most half of it shared with another one
        if any(len(set(path) & set(p)) * 2 > min(len(path), len(p)) for p in chosen):
            continue
        chosen.append(path)
        used_starts.add(start)
    return chosen


# --------------------------------------------------------------------- writing
def build():
    errors = []
    outputs = {}
    report = []
    boards = {}
    for design in layouts.BOARDS:
        board = Board(design)
        errors += [f"{design['token']}: {e}" for e in board.errors]
        if board.errors:
            continue
        data = board_json(board, [])
        sides = door_sides(board)
        data["DoorExceptions"] = needed_exceptions(data, sides)
        allowed = set(design["sides"].values()) | ({design["centre_region"]} if design.get("centre_region") else set())
        errs, bd = rules.check_board(data, allowed)
        errs += rules.check_doors(bd, sides)
        errors += [f"{design['token']}: {e}" for e in errs]
        rate = region_rate(data)
        if rate < MIN_REGION_RATE:
            errors.append(f"{design['token']}: the region query finds a region for only {rate:.0%} of spaces")
        boards[design["token"]] = (board, data, bd, sides)
        outputs[os.path.join(DATA, "boards", design["token"] + ".json")] = dump_board(data)
        outputs[os.path.join(PICTURES, design["picture"])] = draw.svg(board, data)
        report.append(summary(board, data, bd))

    if "GAMEBOARD_STANDARD" in boards:
        board, data, bd, sides = boards["GAMEBOARD_STANDARD"]
        paths = make_escape_paths(board, data, ESCAPE_PATH_COUNT, ESCAPE_SEED)
        if len(paths) < 8:
            errors.append(f"only {len(paths)} escape paths could be made")
        paths_text = {"paths": [", ".join(str(t) for t in p) for p in paths]}
        # read back as the app reads it, and check every path again
        for i, text in enumerate(paths_text["paths"]):
            errors += rules.check_escape_path(bd, i, rules.parse_path(text), data["CrimeLocations"], sides)
        outputs[os.path.join(DATA, "escape_paths.json")] = json.dumps(paths_text, indent=2) + "\n"
        rides = sum(1 for p in paths if any(bd.type_of(a) == "SUBWAY" and bd.type_of(b) == "SUBWAY"
                                             for a, b in zip(p, p[1:])))
        report.append(f"escape paths: {len(paths)}, lengths {sorted(len(p) for p in paths)}, "
                      f"{rides} with a subway ride")

    for file_name, values in params.SETS.items():
        errs = params.check(values, list(boards))
        errors += [f"{file_name}: {e}" for e in errs]
        outputs[os.path.join(DATA, "parameters", file_name)] = json.dumps(values, indent=2) + "\n"
    return errors, outputs, report


def summary(board, data, bd):
    lines = [f"{board.design['token']}: {len(data['Tiles'])} spaces, {len(data['Connections'])} connection points, "
             f"{len(data['DoorExceptions'])} door exceptions"]
    kinds = {}
    for t in data["Tiles"]:
        kinds[t["TileCategory"]] = kinds.get(t["TileCategory"], 0) + 1
    lines.append("  types: " + ", ".join(f"{k} {v}" for k, v in sorted(kinds.items())))
    lines.append("  subway: " + ", ".join(str(s) for s in bd.subway_tiles()))
    for b in range(1, 5):
        lines.append(f"  building {b} crimes: " + ", ".join(str(c) for c in data["CrimeLocations"] if c // 100 == b))
    for a in range(5, 9):
        lines.append(f"  area {a}: {sum(1 for t in data['Tiles'] if t['TileId'] // 100 == a)} spaces")
    regions = {}
    for t in data["Tiles"]:
        for r in t["RegionCategories"]:
            regions[r] = regions.get(r, 0) + 1
    lines.append("  regions: " + ", ".join(f"{k} {v}" for k, v in regions.items()))
    lines.append(f"  region found for a thief: {region_rate(data):.0%} of spaces, averaged over decoys")
    return "\n".join(lines)


def region_rate(data):
    """How often the region query finds a region, averaged over every space
    and every decoy the query can choose there."""
    tiles = {t["TileId"]: t for t in data["Tiles"]}
    by_area = {}
    for t in data["Tiles"]:
        by_area.setdefault(t["TileId"] // 100, []).append(t)
    total = 0.0
    for t in data["Tiles"]:
        b = t["TileId"] // 100
        if 1 <= b <= 4:
            alts = [4 if b - 1 < 1 else b - 1, 1 if b + 1 > 4 else b + 1]
            decoy_sets = [[d for d in by_area[a] if d["TileCategory"] == t["TileCategory"]] for a in alts]
        else:
            decoy_sets = [by_area[a] for a in range(5, 9) if a != b]
        rate = 0.0
        for decoys in decoy_sets:
            if not decoys:
                decoys = list(tiles.values())
            hit = sum(1 for d in decoys if set(t["RegionCategories"]) & set(d["RegionCategories"]))
            rate += hit / len(decoys) / len(decoy_sets)
        total += rate
    return total / len(data["Tiles"])


def main(argv):
    check_only = "--check" in argv
    errors, outputs, report = build()
    if errors:
        print("Refusing to write; the content breaks these rules:", file=sys.stderr)
        for e in errors:
            print("  " + e, file=sys.stderr)
        return 1
    print("\n".join(report))
    stale = []
    for path, text in sorted(outputs.items()):
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        stale.append(os.path.relpath(path, ROOT))
        if not check_only:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if check_only and stale:
        print("Out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    print(("written: " + ", ".join(stale)) if stale else "all files up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
