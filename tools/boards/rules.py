"""The game's own rules on board data, written again in Python so that the
generator can refuse to write a board or an escape path that the app would
judge wrongly. Works on the plain JSON form of a board."""

from collections import deque

TILE_TYPES = ("FLOOR", "STREET", "DOOR", "WINDOW", "SUBWAY", "BLOCKED")
DOORWAYS = ("DOOR", "WINDOW")


class BoardData:
    """Lookups over a board in its JSON form."""

    def __init__(self, data):
        self.data = data
        self.tiles = {}
        for t in data["Tiles"]:
            self.tiles[t["TileId"]] = t  # a repeated id keeps the later tile
        self.conn = {tid: list(t.get("ConnectedTiles", [])) for tid, t in self.tiles.items()}
        self.exceptions = data.get("DoorExceptions", [])

    def type_of(self, tid):
        return self.tiles[tid].get("TileCategory", "FLOOR")

    def subway_tiles(self):
        return [t["TileId"] for t in self.data["Tiles"] if t.get("TileCategory", "FLOOR") == "SUBWAY"]

    # -- the door rule -------------------------------------------------------
    def try_door_exception(self, door, source, destination):
        found, through = False, False
        for pair in self.exceptions:
            if pair["DoorTile"] != door:
                continue
            s1, s2 = pair["Side1"], pair["Side2"]
            through = (source in s1 and destination in s2) or (destination in s1 and source in s2)
            found = True
        return found, through

    def through_by_search(self, source, destination):
        """The breadth-first judgement, exactly as the movement engine makes it:
        no visited marks, depth counted by levels, stopping after the first
        space of depth 3."""
        queue = deque([source])
        depth = 0
        left_in_level = 1
        while queue:
            if left_in_level == 0:
                depth += 1
                level_size = len(queue)
            else:
                level_size = left_in_level
            tile = queue.popleft()
            for c in self.conn.get(tile, []):
                if c == destination:
                    return False
                if self.type_of(c) not in DOORWAYS:
                    queue.append(c)
            if depth > 2:
                break
            left_in_level = level_size - 1
        return True

    def is_destination_through_doorway(self, source, door, destination):
        found, through = self.try_door_exception(door, source, destination)
        if found:
            return through
        if source == door:
            return True
        return self.through_by_search(source, destination)


def validate_connections(board):
    """The app's board check; returns its error lines."""
    lines = []
    for t in board.data["Tiles"]:
        tid = t["TileId"]
        for other in t.get("ConnectedTiles", []):
            if other not in board.tiles:
                lines.append(f"Tile {tid} has connection to missing tile {other}")
                continue
            if other == tid:
                lines.append(f"Tile {tid} is connected to itself")
            if tid not in board.conn[other]:
                lines.append(f"Tile {tid} has connection to {other} without a return.")
    return lines


def validate_coop_path(board, index, path):
    """The app's escape path check; returns its error lines."""
    lines = []
    for a, b in zip(path, path[1:]):
        if a not in board.tiles or b not in board.tiles:
            lines.append(f"Coop Path {index} references invalid tile {b if a in board.tiles else a}")
            continue
        ok = b in board.conn[a] or (
            len(board.conn[a]) > 0 and board.type_of(a) == "SUBWAY" and board.type_of(b) == "SUBWAY")
        if not ok:
            lines.append(f"Coop Path {index} has an invalid connection from {a} to {b}")
    return lines


def parse_path(text):
    return [int(p.strip()) for p in text.split(",")]


def door_misjudgements(board, door, sides):
    """Pairs (source, destination) around a door on which the breadth-first
    rule disagrees with the door's real sides. Without exceptions applied."""
    side1, side2 = sides
    wrong = []
    around = side1 + side2
    for s in around:
        for d in around:
            truth = (s in side1 and d in side2) or (s in side2 and d in side1)
            if board.through_by_search(s, d) != truth:
                wrong.append((s, d, truth))
    return wrong


def check_board(data, allowed_regions, min_crimes_per_building=3, subway_range=(4, 6)):
    """Every rule the shipped boards must keep; returns error lines."""
    board = BoardData(data)
    errors = list(validate_connections(board))
    ids = [t["TileId"] for t in data["Tiles"]]
    if len(ids) != len(set(ids)):
        errors.append("repeated tile ids")
    for t in data["Tiles"]:
        tid = t["TileId"]
        kind = t.get("TileCategory", "FLOOR")
        if kind not in TILE_TYPES:
            errors.append(f"tile {tid} has unknown type {kind}")
        b = tid // 100
        if 1 <= b <= 4:
            p = tid % 100
            if not (1 <= p // 10 <= 8 and 1 <= p % 10 <= 8):
                errors.append(f"tile {tid}: building position outside 11..88")
            edge = p // 10 in (1, 8) or p % 10 in (1, 8)
            if kind in DOORWAYS and any(board.type_of(n) in ("STREET", "SUBWAY") for n in board.conn[tid]) and not edge:
                errors.append(f"tile {tid}: an opening to the street must be on an edge position")
            if kind in ("STREET", "SUBWAY"):
                errors.append(f"tile {tid}: street space inside building {b}")
        elif b < 5 or b > 8:
            errors.append(f"tile {tid}: outside areas are 500 to 899")
        elif kind not in ("STREET", "SUBWAY"):
            errors.append(f"tile {tid}: only streets and stations lie outside the buildings")
        regions = t.get("RegionCategories", [])
        if not regions:
            errors.append(f"tile {tid} belongs to no region")
        for r in regions:
            if r not in allowed_regions:
                errors.append(f"tile {tid} names unknown region {r}")
        if len(regions) != len(set(regions)):
            errors.append(f"tile {tid} names a region twice")
        if not t.get("ConnectedTiles"):
            errors.append(f"tile {tid} has no neighbours")
        elif len(set(t["ConnectedTiles"])) < 2:
            # a thief that may not step back would have no move left there
            errors.append(f"tile {tid} is a dead end")
    if 500 not in board.tiles:
        errors.append("no space 500")
    for area in range(5, 9):
        if not any(tid // 100 == area for tid in ids):
            errors.append(f"outside area {area} has no spaces")
    for r in allowed_regions:
        if not any(r in t.get("RegionCategories", []) for t in data["Tiles"]):
            errors.append(f"region {r} has no spaces")

    stations = board.subway_tiles()
    if not subway_range[0] <= len(stations) <= subway_range[1]:
        errors.append(f"{len(stations)} subway stations, want {subway_range[0]} to {subway_range[1]}")
    street = {tid for tid in ids if board.type_of(tid) in ("STREET", "SUBWAY")}
    if street:
        seen = {next(iter(street))}
        queue = deque(seen)
        while queue:
            for n in board.conn[queue.popleft()]:
                if n in street and n not in seen:
                    seen.add(n)
                    queue.append(n)
        if seen != street:
            errors.append("the street network is not in one piece")
    # every space reachable from every other
    seen = {ids[0]}
    queue = deque(seen)
    while queue:
        for n in board.conn[queue.popleft()]:
            if n not in seen:
                seen.add(n)
                queue.append(n)
    if len(seen) != len(set(ids)):
        errors.append(f"{len(set(ids)) - len(seen)} spaces cannot be reached")

    crimes = data["CrimeLocations"]
    for c in crimes:
        if c not in board.tiles:
            errors.append(f"crime space {c} is not on the board")
        elif board.type_of(c) != "FLOOR":
            errors.append(f"crime space {c} is not a floor")
    for b in range(1, 5):
        n = sum(1 for c in crimes if c // 100 == b)
        if n < min_crimes_per_building:
            errors.append(f"building {b} has {n} crime spaces")

    pairs = {}
    for con in data["Connections"]:
        ts = con["Tiles"]
        for a in ts:
            for b in ts:
                if a != b:
                    pairs.setdefault(a, set()).add(b)
        if not isinstance(con["Position"].get("x"), float) or not isinstance(con["Position"].get("y"), float):
            errors.append(f"connection {ts} position must have float x and y")
    for tid, nbrs in board.conn.items():
        for n in nbrs:
            if n not in pairs.get(tid, set()):
                errors.append(f"no connection point between {tid} and {n}")

    # doors judged right: with the exceptions applied, every pair of
    # neighbours of a door is through exactly when it crosses the door
    for pair in board.exceptions:
        if board.type_of(pair["DoorTile"]) not in DOORWAYS:
            errors.append(f"door exception for {pair['DoorTile']}, which is no door or window")
    for tid in ids:
        if board.type_of(tid) not in DOORWAYS:
            continue
        nbrs = board.conn[tid]
        if any(board.type_of(n) in DOORWAYS for n in nbrs):
            errors.append(f"door {tid} touches another door or window")
    return errors, board


def check_doors(board, true_sides):
    """true_sides: door id -> (side1 ids, side2 ids). Returns error lines."""
    errors = []
    for door, (side1, side2) in true_sides.items():
        around = side1 + side2
        if sorted(around) != sorted(board.conn[door]):
            errors.append(f"door {door}: sides do not cover its neighbours")
        for s in around:
            for d in around:
                truth = (s in side1 and d in side2) or (s in side2 and d in side1)
                judged = board.is_destination_through_doorway(s, door, d)
                if judged != truth:
                    errors.append(f"door {door}: from {s} to {d} judged {'through' if judged else 'not through'}")
    return errors


def check_escape_path(board, index, path, crimes, true_sides, length_range=(25, 40)):
    errors = list(validate_coop_path(board, index, path))
    if not length_range[0] <= len(path) <= length_range[1]:
        errors.append(f"escape path {index} has {len(path)} entries")
    if path and path[0] not in crimes:
        errors.append(f"escape path {index} does not start on a crime space")
    if len(set(path)) != len(path):
        errors.append(f"escape path {index} visits a space twice")
    for i in range(1, len(path) - 1):
        tid = path[i]
        if tid in true_sides:
            s1, s2 = true_sides[tid]
            a, b = path[i - 1], path[i + 1]
            if not ((a in s1 and b in s2) or (a in s2 and b in s1)):
                errors.append(f"escape path {index} turns back in the doorway {tid}")
    return errors
