"""Checks of the generator's rule checks on small hand-made boards: a check
that lets a broken board through would let the generator write it."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generate  # noqa: E402
import rules  # noqa: E402
from board import Board  # noqa: E402


def tile(tid, kind, *conn, regions=("A",)):
    return {"TileId": tid, "X": 0, "Y": 0, "TileCategory": kind, "Quadrant": 0,
            "ConnectedTiles": list(conn), "RegionCategories": list(regions)}


def board_data(tiles, exceptions=(), crimes=()):
    return {"Name": "t", "SupportsAdvancedModes": True, "Tiles": tiles, "CrimeLocations": list(crimes),
            "Connections": [], "DoorExceptions": list(exceptions)}


# Two rooms on a grid, joined by door 23 between 22 and 24 and by an arch at
# 13 directly above the door; floors join N, E, S, W. From 22 the search finds
# 24 through the arch on its first depth-3 space, so it calls the door "not
# through" although 22 and 24 lie on its two sides.
#   12 13 14
#   22 23 24     (23 the door, not joined to 13)
ARCH = [
    tile(12, "FLOOR", 13, 22),
    tile(13, "FLOOR", 14, 12),
    tile(14, "FLOOR", 24, 13),
    tile(22, "FLOOR", 12, 23),
    tile(23, "DOOR", 24, 22),
    tile(24, "FLOOR", 14, 23),
]


class DoorRule(unittest.TestCase):
    def test_plain_door_is_through_only_to_the_far_side(self):
        b = rules.BoardData(board_data([
            tile(1, "STREET", 2, 4), tile(4, "STREET", 1), tile(2, "DOOR", 1, 3), tile(3, "FLOOR", 2, 5),
            tile(5, "FLOOR", 3)]))
        self.assertTrue(b.is_destination_through_doorway(1, 2, 3))
        self.assertTrue(b.is_destination_through_doorway(3, 2, 1))
        self.assertFalse(b.is_destination_through_doorway(1, 2, 1))
        self.assertTrue(b.is_destination_through_doorway(2, 2, 1), "no previous space: through")

    def test_search_misjudges_a_door_beside_an_arch(self):
        b = rules.BoardData(board_data(ARCH))
        self.assertFalse(b.through_by_search(22, 24))
        self.assertTrue(b.through_by_search(24, 22), "the search is not symmetric here")
        self.assertTrue(rules.door_misjudgements(b, 23, ([22], [24])))

    def test_exception_is_written_and_then_judges_right(self):
        sides = {23: ([22], [24])}
        exceptions = generate.needed_exceptions(board_data(ARCH), sides)
        self.assertEqual(exceptions, [{"DoorTile": 23, "Side1": [22], "Side2": [24]}])
        self.assertEqual(rules.check_doors(rules.BoardData(board_data(ARCH, exceptions)), sides), [])
        self.assertTrue(rules.check_doors(rules.BoardData(board_data(ARCH)), sides))

    def test_later_exception_for_the_same_door_decides(self):
        exceptions = [{"DoorTile": 23, "Side1": [22], "Side2": [24]},
                      {"DoorTile": 23, "Side1": [22, 24], "Side2": []}]
        b = rules.BoardData(board_data(ARCH, exceptions))
        self.assertEqual(b.try_door_exception(23, 22, 24), (True, False))
        self.assertEqual(b.try_door_exception(23, 22, 99), (True, False))
        self.assertEqual(b.try_door_exception(12, 22, 24), (False, False))


class AppChecks(unittest.TestCase):
    def test_board_check_messages(self):
        b = rules.BoardData(board_data([tile(1, "STREET", 2, 1, 9), tile(2, "STREET")]))
        self.assertEqual(rules.validate_connections(b), [
            "Tile 1 has connection to 2 without a return.",
            "Tile 1 is connected to itself",
            "Tile 1 has connection to missing tile 9",
        ])

    def test_escape_path_steps(self):
        b = rules.BoardData(board_data([
            tile(1, "SUBWAY", 2), tile(2, "STREET", 1, 3), tile(3, "STREET", 2),
            tile(4, "SUBWAY"), tile(5, "SUBWAY", 3)]))
        cases = [
            ([1, 2, 3], []),
            ([3, 1], ["Coop Path 0 has an invalid connection from 3 to 1"]),
            ([1, 5], []),  # a ride between stations
            ([4, 1], ["Coop Path 0 has an invalid connection from 4 to 1"]),  # no ride from an unconnected station
            ([2, 7], ["Coop Path 0 references invalid tile 7"]),
            ([7, 2], ["Coop Path 0 references invalid tile 7"]),
        ]
        for path, want in cases:
            with self.subTest(path=path):
                self.assertEqual(rules.validate_coop_path(b, 0, path), want)

    def test_escape_path_content_rules(self):
        b = rules.BoardData(board_data(ARCH))
        sides = {23: ([22], [24])}
        self.assertEqual(rules.check_escape_path(b, 0, [22, 23, 24], [22], sides, (3, 3)), [])
        errs = rules.check_escape_path(b, 0, [12, 22, 23, 22], [22], sides, (3, 3))
        self.assertIn("escape path 0 has 4 entries", errs)
        self.assertIn("escape path 0 does not start on a crime space", errs)
        self.assertIn("escape path 0 visits a space twice", errs)
        self.assertIn("escape path 0 turns back in the doorway 23", errs)

    def test_parse_path_allows_spaces(self):
        self.assertEqual(rules.parse_path(" 101 ,102,  500"), [101, 102, 500])


def layout(streets, plan, top=1, left=1):
    return {"token": "T", "name": "t", "advanced_modes": True, "cell": 10, "size": 400, "sides": {"N": "N", "E": "E", "S": "S", "W": "W"},
            "centre_region": None, "centre_radius": 0, "streets": streets,
            "buildings": {1: ((top, left), plan)}}


RING = ["==========", "=        =", "=        =", "=        =", "=        =",
        "=        =", "=        =", "=        =", "=        =", "====O====="]


class Layouts(unittest.TestCase):
    def test_a_board_without_space_500_is_refused(self):
        plan = ["#D######", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#", "########"]
        b = Board(layout(RING[:9] + ["=========="], plan))
        self.assertIn("no central space 500", b.errors)

    def test_inner_door_needs_floor_on_two_opposite_sides(self):
        plan = ["#D######", "#......#", "#..d...#", "#......#", "#......#", "#......#", "#......#", "########"]
        b = Board(layout(RING, plan))
        self.assertTrue(any("inner door" in e for e in b.errors), b.errors)

    def test_door_must_open_onto_a_street(self):
        plan = ["########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#", "###D####"]
        streets = ["====O=====", *RING[1:9], "          "]
        b = Board(layout(streets, plan))
        self.assertTrue(any("does not lead anywhere" in e for e in b.errors), b.errors)

    def test_numbers_follow_the_plan(self):
        plan = ["#D######", "#......#", "#.*....#", "#......#", "#......#", "#......#", "#......#", "########"]
        b = Board(layout(RING, plan))
        self.assertEqual(b.errors, [])
        self.assertIn(112, b.by_id)
        self.assertEqual(b.by_id[112].kind, "DOOR")
        self.assertEqual(b.crime_ids(), [133])
        self.assertEqual([n.id for n in b.by_id[112].neighbours][1:], [122])
        # the street in front of the door gets an edge number
        front = b.by_id[112].neighbours[0]
        self.assertTrue(front.id >= 500 and ((front.id % 100) // 10 in (1, 8) or front.id % 10 in (1, 8)))

    def test_board_rules_catch_dead_ends_and_few_crimes(self):
        data = board_data([tile(101, "FLOOR", 102), tile(102, "FLOOR", 101, 500), tile(500, "STREET", 102)],
                          crimes=[101])
        errs, _ = rules.check_board(data, {"A"})
        self.assertIn("tile 101 is a dead end", errs)
        self.assertIn("building 1 has 1 crime spaces", errs)
        self.assertIn("outside area 6 has no spaces", errs)
        self.assertIn("no connection point between 101 and 102", errs)


class ShippedContent(unittest.TestCase):
    def test_generator_accepts_its_own_designs(self):
        errors, outputs, _ = generate.build()
        self.assertEqual(errors, [])
        self.assertEqual(len(outputs), 9)


if __name__ == "__main__":
    unittest.main()
