"""The two city boards, drawn as character maps.

Street layer, one character per map cell:
  '=' street   'S' subway station   'O' the central street space 500   ' ' nothing

Building plans, 8 x 8 cells each; the outer ring is the building wall:
  '#' wall     'D' door to the street     'W' window to the street
  '.' floor    '*' floor with a crime     'x' inner wall     'd' inner door

An inner door joins the two floors on either side of it along one axis. A floor
beside an inner door, inside the wall line, is an open archway: it joins the two
rooms but not the door.

Buildings sit clockwise from the lower left: 1 south-west, 2 north-west,
3 north-east, 4 south-east. The outside areas follow the same turn around space
500: 5 south-west, 6 north-west, 7 north-east, 8 south-east.
"""

CORNER_OF_BUILDING = {1: "SW", 2: "NW", 3: "NE", 4: "SE"}
CORNER_OF_AREA = {5: "SW", 6: "NW", 7: "NE", 8: "SE"}

STANDARD = {
    "token": "GAMEBOARD_STANDARD",
    "name": "Standard city",
    "advanced_modes": True,
    "picture": "map_standard.svg",
    "cell": 96,
    "size": 2048,
    # Side regions: every building and outside area belongs to the regions of
    # its two sides of town; the middle of town is OLDTOWN.
    "sides": {"N": "HARBOR", "E": "MARKET", "S": "PARK", "W": "RIVERSIDE"},
    "centre_region": "OLDTOWN",
    "centre_radius": 3,
    "streets": [
        "====S==============",
        "=        =        =",
        "=        =        =",
        "=        =        =",
        "=        =        S",
        "=        =        =",
        "=        =        =",
        "=        =        =",
        "=        =        =",
        "=====S===O=========",
        "=        =        =",
        "=        =        =",
        "=        S        =",
        "=        =        =",
        "=        =        =",
        "=        =        =",
        "=        =        =",
        "=        =        =",
        "==============S====",
    ],
    "buildings": {
        # Counting house: four rooms around a cross of walls.
        1: ((10, 1), [
            "#W##D#W#",
            "#..x...#",
            "D.*d.*.#",
            "#..x...W",
            "#xdxxdx#",
            "W...x..#",
            "#.*.x.*D",
            "##D###W#",
        ]),
        # Harbour warehouse: one long hall above two offices.
        2: ((1, 1), [
            "#W#D#W##",
            "#......#",
            "D.*..*.W",
            "#......#",
            "#xdxxdx#",
            "#..x...D",
            "W.*x*..#",
            "##D#W###",
        ]),
        # Museum: a gallery around a locked vault.
        3: ((1, 10), [
            "##D##W##",
            "#......#",
            "W.xxxx.#",
            "#.x**d.D",
            "#.x*.x.#",
            "D.xxxx.W",
            "#*.....#",
            "###W##D#",
        ]),
        # Market hall: two aisles, joined by a door and an open counter beside it.
        4: ((10, 10), [
            "#D#W##D#",
            "#......#",
            "#.*.d*.W",
            "W...x..#",
            "#...x..#",
            "D.*.x.*#",
            "#...x..D",
            "##W##W##",
        ]),
    },
}

CLASSIC = {
    "token": "GAMEBOARD_CLASSIC",
    "name": "Classic city",
    # The escape paths of the cooperative and solo modes are laid on the
    # standard board only.
    "advanced_modes": False,
    "picture": "map_classic.svg",
    "cell": 88,
    "size": 2048,
    "sides": {"N": "DOCKS", "E": "THEATRE", "S": "GARDENS", "W": "RAILYARD"},
    # The square in the middle hears every part of town.
    "centre_region": None,
    "centre_radius": 2,
    "streets": [
        "=====================",
        "=        = =        =",
        "=        = =        S",
        "=        = =        =",
        "S        = =        =",
        "=        = =        =",
        "=        = =        =",
        "=        = =        =",
        "=        = =        =",
        "=====================",
        "=        =O=        =",
        "=====================",
        "=        = =        =",
        "=        = =        =",
        "=        = =        =",
        "=        = =        =",
        "=        S =        =",
        "=        = =        =",
        "=        = =        =",
        "=        = =        =",
        "===============S=====",
    ],
    "buildings": {
        # Signal works: an engine hall around a wall block, a shed below. It
        # turns its back on the railyard: no doors to the west.
        1: ((12, 1), [
            "#D#W#D##",
            "#......#",
            "#.*xx*.W",
            "#..xx..#",
            "#xdxxdx#",
            "#..*...D",
            "#*.x.*.#",
            "##D##W##",
        ]),
        # Customs house: a corridor between two rooms above and a hall below.
        2: ((1, 1), [
            "##W#D#W#",
            "#*.x...#",
            "#..x.*.#",
            "#xdxxdx#",
            "D......D",
            "#xdxxdx#",
            "W.*...*W",
            "##D##W##",
        ]),
        # Playhouse: lobby, auditorium, stage.
        3: ((1, 12), [
            "#D#W##D#",
            "#....*.#",
            "#xdx.xx#",
            "W...*..W",
            "#......#",
            "#xxdxxx#",
            "D*..*..D",
            "####W###",
        ]),
        # Grand hotel: suites off a landing, with an open arch beside the suite door.
        4: ((12, 12), [
            "##D##W##",
            "#*.....#",
            "#..d.*.#",
            "W..x...#",
            "#xxxdxx#",
            "D..*...D",
            "#*.x.*.#",
            "##W##D##",
        ]),
    },
}

BOARDS = [STANDARD, CLASSIC]
