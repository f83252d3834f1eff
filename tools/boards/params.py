"""The four named difficulty sets, from gentle to hard."""

ENUMS = {
    "tipStyle": ("EXACT", "TWO_CHOICES", "TWO_QUADRANTS"),
    "newThiefStyle": ("BUILDING", "AMBIENT"),
    "showBuildingWithClue": ("CHANGE", "ALWAYS", "NEVER", "CRIME"),
}

PARAMETER_FIELDS = ("name", "tipStyle", "newThiefStyle", "showBuildingWithClue", "winConditionThieves",
                    "mapType", "soundCategory", "thief")

THIEF_FIELDS = {
    "name": str, "useMaleVoice": bool, "stayProbability": int, "minTurnsBeforeExitingBuilding": int,
    "goThroughDoorProbability": int, "tryNotToShortLoop": bool, "maxTurnsOnSameSpace": int,
    "canRepeatCrimes": bool, "attractedToAdjacentCrime": bool, "resetCrimesOnBuildingExit": bool,
    "maxRetrack": int, "canRideSubway": bool, "canExitAtSameSubway": bool, "alwaysUseSubway": bool,
    "runToSubwayRange": int, "runToSubwayProbability": int, "canStayInDoorway": bool,
    "escapeArrestProbability": int,
}

# Preset values the difficulty editor offers.
STAY_RARELY = 10
GO_THROUGH_DOOR_OFTEN = 75
SUBWAY_RARELY = 10
SUBWAY_SOMETIMES = 25
ESCAPE_RARELY = 20


def thief(name, **values):
    t = {
        "name": name,
        "useMaleVoice": True,
        "stayProbability": STAY_RARELY,
        "minTurnsBeforeExitingBuilding": 5,
        "goThroughDoorProbability": 100,
        "tryNotToShortLoop": True,
        "maxTurnsOnSameSpace": 2,
        "canRepeatCrimes": True,
        "attractedToAdjacentCrime": True,
        "resetCrimesOnBuildingExit": False,
        "maxRetrack": 0,
        "canRideSubway": False,
        "canExitAtSameSubway": True,
        "alwaysUseSubway": False,
        "runToSubwayRange": 0,
        "runToSubwayProbability": 0,
        "canStayInDoorway": False,
        "escapeArrestProbability": 0,
    }
    for k, v in values.items():
        if k not in t:
            raise KeyError(k)
        t[k] = v
    return t


def parameters(name, thief_values, **values):
    p = {
        "name": name,
        "tipStyle": "EXACT",
        "newThiefStyle": "BUILDING",
        "showBuildingWithClue": "ALWAYS",
        "winConditionThieves": False,
        "mapType": "GAMEBOARD_STANDARD",
        "soundCategory": "MODERN",
        "thief": thief_values,
    }
    for k, v in values.items():
        if k not in p:
            raise KeyError(k)
        p[k] = v
    return p


SETS = {
    # The board game's own rules on its own board: exact tips, the building
    # with every clue, a thief that walks and never rides.
    "classic.json": parameters(
        "Classic",
        thief("Classic thief", stayProbability=STAY_RARELY, minTurnsBeforeExitingBuilding=4),
        mapType="GAMEBOARD_CLASSIC", soundCategory="CLASSIC"),
    # Gentle: a thief who lingers, keeps to one building for a while, always
    # names its building and cannot slip an arrest.
    "standard.json": parameters(
        "Standard",
        thief("Standard thief", stayProbability=20, minTurnsBeforeExitingBuilding=6,
              maxTurnsOnSameSpace=2),
        winConditionThieves=True),
    # Intermediate: rides whenever a walk after a crime takes it onto a
    # station (it does not run for one), does not rob the same
    # place twice until it has left the building, and the building is only
    # named when it changes.
    "intermediate.json": parameters(
        "Intermediate",
        thief("Intermediate thief", stayProbability=STAY_RARELY, minTurnsBeforeExitingBuilding=4,
              goThroughDoorProbability=GO_THROUGH_DOOR_OFTEN, canRepeatCrimes=False,
              resetCrimesOnBuildingExit=True, maxRetrack=1, canRideSubway=True,
              canExitAtSameSubway=False, alwaysUseSubway=True),
        tipStyle="TWO_CHOICES", newThiefStyle="AMBIENT", showBuildingWithClue="CHANGE"),
    # Advanced: runs for the subway after a crime, never repeats a crime,
    # rarely stays, and may escape a correct arrest.
    "advanced.json": parameters(
        "Advanced",
        thief("Advanced thief", stayProbability=5, minTurnsBeforeExitingBuilding=3,
              goThroughDoorProbability=GO_THROUGH_DOOR_OFTEN, maxTurnsOnSameSpace=1,
              canRepeatCrimes=False, resetCrimesOnBuildingExit=False, maxRetrack=1,
              canRideSubway=True, canExitAtSameSubway=False, alwaysUseSubway=True,
              runToSubwayRange=6, runToSubwayProbability=SUBWAY_SOMETIMES,
              escapeArrestProbability=ESCAPE_RARELY),
        tipStyle="TWO_QUADRANTS", newThiefStyle="AMBIENT", showBuildingWithClue="CRIME"),
}


def check(values, boards):
    errors = []
    if tuple(values) != PARAMETER_FIELDS:
        errors.append(f"members {tuple(values)}")
    for k, names in ENUMS.items():
        if values.get(k) not in names:
            errors.append(f"{k} {values.get(k)!r} is no name of its enumeration")
    if not values.get("name"):
        errors.append("no name")
    if values.get("mapType") not in boards:
        errors.append(f"board {values.get('mapType')} is not made here")
    if not isinstance(values.get("winConditionThieves"), bool):
        errors.append("winConditionThieves is not a bool")
    t = values.get("thief", {})
    if tuple(t) != tuple(THIEF_FIELDS):
        errors.append("thief members out of order or missing")
    for k, kind in THIEF_FIELDS.items():
        if type(t.get(k)) is not kind:
            errors.append(f"thief.{k} is not a {kind.__name__}")
    for k in ("stayProbability", "goThroughDoorProbability", "runToSubwayProbability", "escapeArrestProbability"):
        if not 0 <= t.get(k, 0) <= 100:
            errors.append(f"thief.{k} is no percentage")
    if t.get("runToSubwayRange", 0) > 0 and not t.get("canRideSubway"):
        errors.append("runs to a subway it may not ride")
    return errors
