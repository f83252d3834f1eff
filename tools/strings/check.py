#!/usr/bin/env python3
"""Checks the thief-chase string tables against each other and against the clue sound manifest.

Usage: check.py STRINGS_DIR MANIFEST [--common COMMON_STRINGS_DIR]

STRINGS_DIR holds one "<Language>.json" per language; English is the reference. The common
tables default to STRINGS_DIR/../../core/strings when that folder exists. Exits 1 and lists every
problem when a check fails.
"""
import json
import os
import re
import sys

LANGUAGES = ["English", "German", "French", "Spanish"]
REFERENCE = "English"

# Names the code composes keys from.
DIFFICULTIES = ["STANDARD", "INTERMEDIATE", "ADVANCED", "CLASSIC", "CUSTOM"]
GAME_MODES = ["STANDARD", "ONEVSMANY", "COOPERATIVE", "SOLO", "RETRO"]
RETRO_CLUE_KINDS = ["CRIME", "STREET", "FLOOR", "DOOR", "WINDOW"]
# Building numbers a space can have: 1-4 the buildings, 5-8 the outside areas.
BUILDING_NUMBERS = range(1, 9)
QUADRANTS = range(4)

# Every sound the thief-chase pages and the movement engine ask a clue sound set for.
PAGE_SOUNDS = (["FLOOR", "DOOR", "WINDOW", "STREET", "BLOCKED", "STAY", "CRIME", "SUBWAY",
                "ARREST_START", "ARREST_SUCCESS", "ARREST_FAILED",
                "ARREST_CORRECT_MALE", "ARREST_CORRECT_FEMALE", "ARREST_ESCAPED_MALE", "ARREST_ESCAPED_FEMALE",
                "COOP_ESCAPE", "TIP", "KEYCLICK", "KEYPAD-INVALID"]
               + ["KEYPAD-%d" % d for d in range(10)])
# Caption names that are not sound names: the arrest page captions by these.
CAPTION_ONLY_NAMES = ["ARREST_CORRECT", "ARREST_ESCAPE"]

# Keys the pages look up by their literal name.
FIXED_KEYS = """
ARREST_INSTRUCTIONS_TEXT ARREST_INSTRUCTIONS_TEXT_ONEVSMANY ARREST_IN_PROGRESS_CORRECT ARREST_IN_PROGRESS_START
ARREST_STATUS ARREST_STATUS_ESCAPED ARREST_STATUS_FAILED ARREST_STATUS_INVALID_TILE ARREST_STATUS_IN_PROGRESS
ARREST_STATUS_SUCCESSFUL ARREST_SUCCESS_BODY ARREST_SUCCESS_HEADER ARREST_SUCCESS_HEADER_COOP ARREST_SUCCESS_PROMPT
ARREST_SUCCESS_THIEVES_PROMPT ARREST_VICTORY_BODY_COOP ARREST_VICTORY_HEADER_COOP ARREST_VICTORY_PROMPT_COOP
BUTTON_REPLAY_CLUE_CURRENT BUTTON_REPLAY_CLUE_N BUTTON_REPLAY_CLUE_OLDEST BUTTON_REPLAY_CLUE_PREVIOUS
CAPTION_ONEVSMANY_TAUNT CLUE_ARREST_COOP_REMINDER CLUE_CRIME_COOP_REMINDER CLUE_CRIME_REWARD_REMINDER
COOP_GAME_LOST_BODY COOP_GAME_LOST_HEADER COOP_GAME_LOST_PROMPT CRIME_ALERT_STATUS
CUSTOM_GAME_STATUS DIFFICULTY_CUSTOM_WITH_NAME
LABEL_MAKE_YOUR_MOVE LABEL_SELECT_STARTING_LOCATION
LABEL_THIEF_RULE_DOOR_ALWAYS LABEL_THIEF_RULE_DOOR_CUSTOM LABEL_THIEF_RULE_DOOR_OFTEN LABEL_THIEF_RULE_STAY_CUSTOM
LABEL_THIEF_RULE_STAY_NEVER LABEL_THIEF_RULE_STAY_RARELY LABEL_THIEF_RULE_SUBWAY_ALWAYS LABEL_THIEF_RULE_SUBWAY_NEVER
LABEL_VICTORY_RULE_MONEY LABEL_VICTORY_RULE_THIEVES
ONE_VS_MANY_ARREST_SUCCESS ONE_VS_MANY_TIP_REMINDER
STATUS_ARREST_SPOTTED STATUS_BAR_SELECT_MOVE STATUS_BAR_SELECT_SECRET_MOVE STATUS_BAR_SELECT_STARTING_LOCATION
STATUS_COOP_GAME_LOST STATUS_INVESTIGATOR_TURN STATUS_SHOW_INVESTIGATORS STATUS_VICTORY
TIP_2_QUADRANTS_MAP TIP_CONTINUE_BUTTON TIP_CONTINUE_BUTTON_COOP TIP_CONTINUE_INSTRUCTIONS_SOLO TIP_REMINDER_COOP
""".split()

# The placeholders each formatted text must hold (the callers fill exactly these in).
PLACEHOLDERS = {
    "STATUS_INVESTIGATOR_TURN": ["{0}"],
    "STATUS_BAR_SELECT_SECRET_MOVE": ["{0}", "{1}"],
    "ONE_VS_MANY_ARREST_SUCCESS": ["{0}"],
    "ARREST_IN_PROGRESS_START": ["%LOC%"],
    "ARREST_IN_PROGRESS_CORRECT": ["%LOC%"],
    "BUTTON_REPLAY_CLUE_N": ["%NUM%"],
    "TIP_2_QUADRANTS_MAP": ["%BUILDING%"],
    "DIFFICULTY_CUSTOM_WITH_NAME": ["%NAME%"],
}

KEY_PATTERN = re.compile(r"^[A-Z][A-Z0-9_-]*$")
PLACEHOLDER_PATTERN = re.compile(r"\{\d+\}|%[A-Z][A-Z0-9_]*%")
NUMBERED_PATTERN = re.compile(r"\{\d+\}")


def placeholders(text):
    return sorted(PLACEHOLDER_PATTERN.findall(text))


def composed_keys(boards):
    keys = ["DIFFICULTY_" + d for d in DIFFICULTIES]
    for board in boards:
        keys.append(board)  # the board lists show the board token's text
        keys += ["BUILDING_NAME_%s_%d" % (board, b) for b in BUILDING_NUMBERS]
    keys += ["CLASSICMODE_CLUE_TYPE_" + k for k in RETRO_CLUE_KINDS]
    keys += ["TIP_2_QUADRANTS_BUILDING_%d_QUADRANT_%d" % (b, q) for b in BUILDING_NUMBERS for q in QUADRANTS]
    for mode in ("COOPERATIVE", "SOLO"):
        keys += [prefix + mode for prefix in ("DEFEAT_HEADLINE_", "DEFEAT_ARTICLE2_HEADLINE_", "DEFEAT_ARTICLE3_HEADLINE_")]
    for suffix in ("", "-2"):
        keys += [k + suffix for k in ("COOP_ARREST_SUCCESS_BODY", "COOP_ARREST_SUCCESS_BODY_CRIME",
                                      "COOP_ARREST_SUCCESS_BODY_SUBWAY")]
    return keys


def read_json(path, errors):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as e:
        errors.append("%s: not readable as UTF-8 JSON: %s" % (path, e))
        return None


def read_table(path, language, errors, require_context=True):
    """Returns (context, {key: value}) or None; duplicate keys are errors (a later entry would
    silently replace the earlier one)."""
    data = read_json(path, errors)
    if data is None:
        return None
    name = os.path.basename(path)
    if not isinstance(data, dict) or not isinstance(data.get("strings"), list):
        errors.append('%s: expected an object with a "strings" array' % name)
        return None
    if data.get("language") != language:
        errors.append('%s: "language" is %r, expected %r' % (name, data.get("language"), language))
    context = data.get("context")
    if require_context and (not isinstance(context, str) or not context):
        errors.append('%s: no "context" name' % name)
    table = {}
    for i, entry in enumerate(data["strings"]):
        if not isinstance(entry, dict) or not isinstance(entry.get("key"), str) or not isinstance(entry.get("value"), str):
            errors.append('%s: entry %d is not {"key": string, "value": string}' % (name, i))
            continue
        key, value = entry["key"], entry["value"]
        if not KEY_PATTERN.match(key):
            errors.append("%s: key %r is not upper case with underscores" % (name, key))
        if key in table:
            errors.append("%s: key %s appears twice" % (name, key))
        if not value.strip():
            errors.append("%s: %s is empty" % (name, key))
        if "{" in NUMBERED_PATTERN.sub("", value) or "}" in NUMBERED_PATTERN.sub("", value):
            errors.append("%s: %s has a brace that is no {n} placeholder: %r" % (name, key, value))
        table[key] = value
    return context, table


def check_manifest(manifest_path, keys, errors):
    """Caption and set-name keys of every sound set; returns the board tokens it names."""
    manifest = read_json(manifest_path, errors)
    if manifest is None:
        return []
    regions = manifest.get("regions", {})
    sets = manifest.get("sets", [])
    if not isinstance(regions, dict) or not regions or not isinstance(sets, list) or not sets:
        errors.append("%s: expected non-empty \"regions\" and \"sets\"" % manifest_path)
        return []
    all_regions = [r for board in regions.values() for r in board]
    for sound_set in sets:
        set_name = sound_set.get("name", "")
        names = [s.get("name", "") for s in sound_set.get("sounds", [])]
        display = "SOUND_CATEGORY_" + set_name
        if sound_set.get("displayNameKey") != display:
            errors.append("manifest: set %s names its display key %r, expected %s"
                          % (set_name, sound_set.get("displayNameKey"), display))
        if display not in keys:
            errors.append("missing set name %s" % display)
        for sound in sound_set.get("sounds", []):
            expected = "CAPTION_%s_%s" % (set_name, sound.get("name", ""))
            if sound.get("caption") != expected:
                errors.append("manifest: %s/%s has caption key %r, expected %s"
                              % (set_name, sound.get("name"), sound.get("caption"), expected))
        for name in PAGE_SOUNDS + ["REGION_" + r for r in all_regions]:
            if name not in names:
                errors.append("manifest: set %s has no sound %s" % (set_name, name))
        # Captions are looked up by sound name, by bare region name and by the arrest names.
        wanted = names + all_regions + CAPTION_ONLY_NAMES
        for name in wanted:
            key = "CAPTION_%s_%s" % (set_name, name)
            if key not in keys:
                errors.append("missing caption %s" % key)
    return list(regions.keys())


def check(strings_dir, manifest_path, common_dir=None):
    errors = []
    tables = {}
    contexts = {}
    for language in LANGUAGES:
        path = os.path.join(strings_dir, language + ".json")
        if not os.path.isfile(path):
            errors.append("no table %s" % path)
            continue
        result = read_table(path, language, errors)
        if result is not None:
            contexts[language], tables[language] = result
    if REFERENCE not in tables:
        return errors or ["no readable %s table" % REFERENCE], {}
    if len(set(contexts.values())) > 1:
        errors.append("the tables name different contexts: %s" % contexts)

    reference = tables[REFERENCE]
    for language, table in tables.items():
        if language == REFERENCE:
            continue
        for key in sorted(set(reference) - set(table)):
            errors.append("%s.json: missing %s" % (language, key))
        for key in sorted(set(table) - set(reference)):
            errors.append("%s.json: %s is not in the %s table" % (language, key, REFERENCE))
        for key in sorted(set(table) & set(reference)):
            if placeholders(table[key]) != placeholders(reference[key]):
                errors.append("%s.json: %s has placeholders %s, %s has %s" % (
                    language, key, placeholders(table[key]), REFERENCE, placeholders(reference[key])))

    boards = check_manifest(manifest_path, reference, errors)
    for key in FIXED_KEYS + composed_keys(boards):
        if key not in reference:
            errors.append("missing %s" % key)
    for key, wanted in PLACEHOLDERS.items():
        if key in reference and placeholders(reference[key]) != sorted(wanted):
            errors.append("%s must hold the placeholders %s, has %s" % (key, wanted, placeholders(reference[key])))

    if common_dir and os.path.isdir(common_dir):
        common_path = os.path.join(common_dir, REFERENCE + ".json")
        common_errors = []
        common = read_table(common_path, REFERENCE, common_errors, require_context=False) if os.path.isfile(common_path) else None
        errors += common_errors
        if common is not None:
            for key in sorted(set(common[1]) & set(reference)):
                errors.append("%s is already a common key; the scene table would shadow it" % key)
    return errors, {language: len(table) for language, table in tables.items()}


def main(argv):
    args = list(argv[1:])
    common_dir = None
    if "--common" in args:
        i = args.index("--common")
        if i + 1 >= len(args):
            print(__doc__)
            return 2
        common_dir = args[i + 1]
        del args[i:i + 2]
    if len(args) != 2:
        print(__doc__)
        return 2
    strings_dir, manifest_path = args
    if common_dir is None:
        common_dir = os.path.join(strings_dir, os.pardir, os.pardir, "core", "strings")
    errors, counts = check(strings_dir, manifest_path, common_dir)
    for error in errors:
        print("error: " + error)
    if errors:
        print("%d problem(s) in %s" % (len(errors), strings_dir))
        return 1
    print("string tables complete: " + ", ".join("%s %d keys" % item for item in counts.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
