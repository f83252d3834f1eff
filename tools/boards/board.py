"""Turns a character map of layouts.py into board data: spaces, numbers,
neighbours, regions, quadrants, connection points and door sides."""

from collections import deque

from layouts import CORNER_OF_AREA, CORNER_OF_BUILDING

FLOOR, STREET, DOOR, WINDOW, SUBWAY, BLOCKED = "FLOOR", "STREET", "DOOR", "WINDOW", "SUBWAY", "BLOCKED"
TILE_TYPES = (FLOOR, STREET, DOOR, WINDOW, SUBWAY, BLOCKED)
DOORWAYS = (DOOR, WINDOW)
ON_STREET = (STREET, SUBWAY)

# Neighbour order on the grid: north, east, south, west. The movement engine
# walks ConnectedTiles in this order, so it is part of the design.
STEPS = ((-1, 0), (0, 1), (1, 0), (0, -1))

CORNER_SIDES = {"NW": ("N", "W"), "NE": ("N", "E"), "SE": ("S", "E"), "SW": ("S", "W")}


class Cell:
    def __init__(self, row, col, kind, building=0, local=None):
        self.row, self.col = row, col
        self.kind = kind  # one of TILE_TYPES
        self.building = building  # 1..4, or 0 outside
        self.local = local  # (row, col) 0..7 inside the building plan
        self.crime = False
        self.centre = False
        self.inner = False  # inner door
        self.id = None
        self.neighbours = []  # Cells, in ConnectedTiles order
        self.sides = None  # door sides: (list of Cells, list of Cells)
        self.regions = []
        self.quadrant = -1
        self.x = self.y = 0


def is_edge_position(p):
    """The movement engine's edge test on a two-digit position."""
    return p % 10 in (1, 8) or 10 <= p <= 19 or 80 <= p <= 89


class Board:
    def __init__(self, design):
        self.design = design
        self.errors = []
        self.cells = {}  # (row, col) -> Cell
        self.plan_chars = {}  # (row, col) -> plan character, for drawing walls
        rows = design["streets"]
        self.rows, self.cols = len(rows), len(rows[0])
        self.cell_px = design["cell"]
        self.size = design["size"]
        self.margin_x = (self.size - self.cols * self.cell_px) / 2
        self.margin_y = (self.size - self.rows * self.cell_px) / 2
        self._read_streets(rows)
        self._read_buildings()
        self._connect()
        if self.centre is None:
            return  # numbers and regions count from the central space
        self._number()
        self._place()
        self._assign_regions()
        self._assign_quadrants()

    # ------------------------------------------------------------------ reading
    def _read_streets(self, rows):
        self.centre = None
        for r, line in enumerate(rows):
            if len(line) != self.cols:
                self.errors.append(f"street row {r} has {len(line)} cells, not {self.cols}")
            for c, ch in enumerate(line):
                if ch == " ":
                    continue
                if ch not in "=SO":
                    self.errors.append(f"unknown street character {ch!r} at {r},{c}")
                    continue
                cell = Cell(r, c, SUBWAY if ch == "S" else STREET)
                if ch == "O":
                    if self.centre is not None:
                        self.errors.append("more than one central space")
                    cell.centre = True
                    self.centre = cell
                self.cells[(r, c)] = cell
        if self.centre is None:
            self.errors.append("no central space 500")

    def _read_buildings(self):
        for b, ((top, left), plan) in sorted(self.design["buildings"].items()):
            if len(plan) != 8 or any(len(line) != 8 for line in plan):
                self.errors.append(f"building {b} plan is not 8 x 8")
                continue
            for lr, line in enumerate(plan):
                for lc, ch in enumerate(line):
                    pos = (top + lr, left + lc)
                    if pos in self.cells:
                        self.errors.append(f"building {b} overlaps a street at {pos}")
                    self.plan_chars[pos] = (b, ch)
                    ring = lr in (0, 7) or lc in (0, 7)
                    if ch in "#x":
                        if ch == "x" and ring:
                            self.errors.append(f"building {b}: inner wall on the outer wall at {lr},{lc}")
                        continue
                    if ring and ch not in "DW":
                        self.errors.append(f"building {b}: {ch!r} on the outer wall at {lr},{lc}")
                        continue
                    if not ring and ch in "DW":
                        self.errors.append(f"building {b}: {ch!r} inside at {lr},{lc}; inner doors are 'd'")
                        continue
                    kind = {"D": DOOR, "W": WINDOW, "d": DOOR, ".": FLOOR, "*": FLOOR}.get(ch)
                    if kind is None:
                        self.errors.append(f"building {b}: unknown character {ch!r} at {lr},{lc}")
                        continue
                    cell = Cell(pos[0], pos[1], kind, b, (lr, lc))
                    cell.crime = ch == "*"
                    cell.inner = ch == "d"
                    self.cells[pos] = cell

    def _at(self, r, c):
        return self.cells.get((r, c))

    # ---------------------------------------------------------------- neighbours
    def _connect(self):
        links = {id(c): [] for c in self.cells.values()}

        def link(a, b):
            if b not in links[id(a)]:
                links[id(a)].append(b)

        for cell in self.cells.values():
            for dr, dc in STEPS:
                other = self._at(cell.row + dr, cell.col + dc)
                if other is None:
                    continue
                if self._joined(cell, other, (dr, dc)):
                    link(cell, other)
        for cell in self.cells.values():
            cell.neighbours = links[id(cell)]
        for cell in self.cells.values():
            if cell.kind in DOORWAYS:
                self._door_sides(cell)

    def _joined(self, a, b, step):
        """Whether two grid neighbours are one move apart."""
        if a.building == 0 and b.building == 0:
            return True
        if a.building and b.building:
            if a.building != b.building:
                return False
            ring_a = _is_ring(a.local)
            ring_b = _is_ring(b.local)
            if ring_a and ring_b:
                return False  # neighbouring wall openings are not joined
            if a.inner or b.inner:
                door, other = (a, b) if a.inner else (b, a)
                return self._door_axis(door) == _axis(step)
            return True
        # one in a building, one outside: only through an opening in the wall
        inside = a if a.building else b
        return inside.kind in DOORWAYS and not inside.inner and _is_ring(inside.local)

    def _door_axis(self, door):
        """An inner door lies in a wall: it joins the two floors across it."""
        r, c = door.row, door.col
        ns = all(self._floorish(self._at(r + d, c), door) for d in (-1, 1))
        ew = all(self._floorish(self._at(r, c + d), door) for d in (-1, 1))
        if ns and not ew:
            return "NS"
        if ew and not ns:
            return "EW"
        self.errors.append(f"inner door at {door.local} of building {door.building} must have floor on exactly two opposite sides")
        return None

    @staticmethod
    def _floorish(cell, door):
        return cell is not None and cell.building == door.building and cell.kind == FLOOR

    def _door_sides(self, door):
        """Splits a door's neighbours into the two sides of its wall."""
        if door.inner:
            axis = self._door_axis(door)
            if axis == "NS":
                side1 = [n for n in door.neighbours if n.row < door.row]
                side2 = [n for n in door.neighbours if n.row > door.row]
            else:
                side1 = [n for n in door.neighbours if n.col < door.col]
                side2 = [n for n in door.neighbours if n.col > door.col]
        else:
            side1 = [n for n in door.neighbours if n.building == door.building]
            side2 = [n for n in door.neighbours if n.building != door.building]
        door.sides = (side1, side2)
        what = "inner door" if door.inner else door.kind.lower()
        if len(side1) + len(side2) != len(door.neighbours):
            self.errors.append(f"{what} at {door.local} of building {door.building} has a neighbour on neither side")
        if not side1 or not side2:
            self.errors.append(f"{what} at {door.local} of building {door.building} does not lead anywhere on one side")
        for n in door.neighbours:
            if n.kind in DOORWAYS:
                self.errors.append(f"{what} at {door.local} of building {door.building} touches another door or window")

    # ------------------------------------------------------------------ numbers
    def _area_of(self, cell):
        dr = cell.row - self.centre.row
        dc = cell.col - self.centre.col
        if dr == 0 and dc == 0:
            return 5
        if dr >= 0 and dc < 0:
            return 5
        if dr < 0 and dc <= 0:
            return 6
        if dr <= 0 and dc > 0:
            return 7
        return 8

    def street_distance(self, start):
        """Street moves from a space to every other street space."""
        dist = {id(start): 0}
        queue = deque([start])
        while queue:
            cur = queue.popleft()
            for n in cur.neighbours:
                if n.kind in ON_STREET and id(n) not in dist:
                    dist[id(n)] = dist[id(cur)] + 1
                    queue.append(n)
        return dist

    def _number(self):
        for cell in self.cells.values():
            if cell.building:
                lr, lc = cell.local
                cell.id = cell.building * 100 + (lr + 1) * 10 + (lc + 1)
        if self.centre is None:
            return
        dist = self.street_distance(self.centre)
        by_area = {a: [] for a in range(5, 9)}
        for cell in self.cells.values():
            if not cell.building:
                by_area[self._area_of(cell)].append(cell)
        for area, cells in by_area.items():
            # Numbers grow along the area's own lanes, outwards from the middle
            # of town, so players find a number between its neighbours. Spaces
            # in front of a door or window take numbers that the movement
            # engine counts as building edges, so a thief who has only just
            # stepped in does not step straight back out before its time.
            if not cells:
                continue  # reported by the board check
            members = {id(c) for c in cells}
            first = min(cells, key=lambda c: (dist.get(id(c), 999), c.row, c.col))
            local = {id(first): 0}
            queue = deque([first])
            while queue:
                cur = queue.popleft()
                for n in cur.neighbours:
                    if id(n) in members and id(n) not in local:
                        local[id(n)] = local[id(cur)] + 1
                        queue.append(n)
            cells.sort(key=lambda c: (local.get(id(c), 999), dist.get(id(c), 999), c.row, c.col))
            last = 0
            for cell in cells:
                if cell.centre:
                    cell.id = 500
                    continue
                at_door = any(n.kind in DOORWAYS for n in cell.neighbours)
                p = next((p for p in range(last + 1, 100) if is_edge_position(p) == at_door), None)
                if p is None:
                    self.errors.append(f"outside area {area} runs out of numbers")
                    break
                cell.id = area * 100 + p
                last = p
        self.tiles = sorted(self.cells.values(), key=lambda c: c.id or 0)
        self.by_id = {c.id: c for c in self.tiles}

    def _place(self):
        for cell in self.cells.values():
            cell.x, cell.y = self.cell_centre(cell.row, cell.col)

    def cell_centre(self, r, c):
        return (int(round(self.margin_x + (c + 0.5) * self.cell_px)),
                int(round(self.margin_y + (r + 0.5) * self.cell_px)))

    # ------------------------------------------------------------------ regions
    def _assign_regions(self):
        sides = self.design["sides"]
        centre_region = self.design.get("centre_region")
        radius = self.design.get("centre_radius", 0)
        dist = self.street_distance(self.centre) if self.centre else {}
        every_side = [sides[s] for s in ("N", "E", "S", "W")]
        for cell in self.cells.values():
            dr = cell.row - self.centre.row
            dc = cell.col - self.centre.col
            if cell.building:
                corner = CORNER_OF_BUILDING[cell.building]
            else:
                corner = CORNER_OF_AREA[self._area_of(cell)]
            first, second = CORNER_SIDES[corner]
            # the nearer side of town first
            if abs(dc) > abs(dr):
                first, second = second, first
            names = [sides[first], sides[second]]
            central = False
            if cell.building:
                central = self._faces_centre(cell)
            else:
                central = dist.get(id(cell), 999) <= radius
            if central:
                if centre_region:
                    names.insert(0, centre_region)
                elif not cell.building:
                    names += [n for n in every_side if n not in names]
            cell.regions = names

    def _faces_centre(self, cell):
        """The quarter of a building that looks onto the middle of town."""
        lr, lc = cell.local
        corner = CORNER_OF_BUILDING[cell.building]
        south_half, east_half = lr >= 4, lc >= 4
        want_south = corner[0] == "N"
        want_east = corner[1] == "W"
        return south_half == want_south and east_half == want_east

    # ---------------------------------------------------------------- quadrants
    def _assign_quadrants(self):
        """Quadrant 0 is the north-east quarter of a building, then clockwise:
        1 south-east, 2 south-west, 3 north-west. Outside spaces get the
        quarter of their outside area."""
        groups = {}
        for cell in self.cells.values():
            key = cell.building or self._area_of(cell)
            groups.setdefault(key, []).append(cell)
        for key, cells in groups.items():
            rows = [c.row for c in cells]
            cols = [c.col for c in cells]
            mid_r = (min(rows) + max(rows)) / 2
            mid_c = (min(cols) + max(cols)) / 2
            for c in cells:
                north = c.row <= mid_r
                east = c.col > mid_c
                c.quadrant = {(True, True): 0, (False, True): 1, (False, False): 2, (True, False): 3}[(north, east)]

    # ---------------------------------------------------------------- summaries
    def subway_ids(self):
        return [c.id for c in self.tiles if c.kind == SUBWAY]

    def crime_ids(self):
        return sorted(c.id for c in self.tiles if c.crime)

    def connected(self, a, b):
        return any(n.id == b for n in self.by_id[a].neighbours)


def _is_ring(local):
    return local[0] in (0, 7) or local[1] in (0, 7)


def _axis(step):
    return "NS" if step[1] == 0 else "EW"
