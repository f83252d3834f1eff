#!/usr/bin/env python3
"""Breaks copies of the shipped thief-chase tables and manifest one way at a time and makes sure
the checker names each fault."""
import json
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, os.pardir, os.pardir))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import check  # noqa: E402

STRINGS = os.path.join(ROOT, "assets", "pilferwatch", "strings")
MANIFEST = os.path.join(ROOT, "assets", "pilferwatch", "sounds", "manifest.json")
COMMON = os.path.join(ROOT, "assets", "core", "strings")


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def save(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False)


def set_value(table, key, value):
    for entry in table["strings"]:
        if entry["key"] == key:
            entry["value"] = value
            return
    raise KeyError(key)


def drop_key(table, key):
    table["strings"] = [e for e in table["strings"] if e["key"] != key]


# Each case: (name, change(folder) applied to the copies, text the errors must contain).
def in_table(language, change):
    def apply(folder):
        path = os.path.join(folder, "strings", language + ".json")
        table = load(path)
        change(table)
        save(path, table)
    return apply


def in_every_table(change):
    def apply(folder):
        for language in check.LANGUAGES:
            in_table(language, change)(folder)
    return apply


def in_manifest(change):
    def apply(folder):
        path = os.path.join(folder, "manifest.json")
        manifest = load(path)
        change(manifest)
        save(path, manifest)
    return apply


def write_raw(language, text):
    def apply(folder):
        with open(os.path.join(folder, "strings", language + ".json"), "w", encoding="utf-8") as f:
            f.write(text)
    return apply


def add_sound(manifest, set_name, name):
    for s in manifest["sets"]:
        if s["name"] == set_name:
            s["sounds"].append({"name": name, "file": set_name + "/" + name + ".ogg", "duration": 1.0,
                                "caption": "CAPTION_%s_%s" % (set_name, name)})


def add_region(manifest):
    manifest["regions"]["GAMEBOARD_STANDARD"].append("LIGHTHOUSE")
    for s in manifest["sets"]:
        add_sound(manifest, s["name"], "REGION_LIGHTHOUSE")


CASES = [
    ("key missing in one language", in_table("German", lambda t: drop_key(t, "ARREST_STATUS_FAILED")),
     "German.json: missing ARREST_STATUS_FAILED"),
    ("extra key in one language", in_table("French", lambda t: t["strings"].append({"key": "ONLY_FRENCH", "value": "x"})),
     "French.json: ONLY_FRENCH is not in the English table"),
    ("empty value", in_table("French", lambda t: set_value(t, "TURN_BUTTON_TIP", "  ")),
     "French.json: TURN_BUTTON_TIP is empty"),
    ("numbered placeholder dropped", in_table("Spanish", lambda t: set_value(t, "STATUS_INVESTIGATOR_TURN", "Te toca")),
     "Spanish.json: STATUS_INVESTIGATOR_TURN has placeholders []"),
    ("named placeholder translated", in_table("Spanish", lambda t: set_value(t, "DIFFICULTY_CUSTOM_WITH_NAME", "Propia: %NOMBRE%")),
     "Spanish.json: DIFFICULTY_CUSTOM_WITH_NAME has placeholders ['%NOMBRE%']"),
    ("reference loses a placeholder the caller fills", in_every_table(lambda t: set_value(t, "BUTTON_REPLAY_CLUE_N", "Earlier")),
     "BUTTON_REPLAY_CLUE_N must hold the placeholders ['%NUM%']"),
    ("brace that is no placeholder", in_table("German", lambda t: set_value(t, "ARREST_STATUS", "Festnahme {Feld}")),
     "German.json: ARREST_STATUS has a brace"),
    ("invalid JSON", write_raw("German", '{"language": "German", "strings": ['),
     "German.json: not readable as UTF-8 JSON"),
    ("table missing", lambda folder: os.remove(os.path.join(folder, "strings", "Spanish.json")),
     "no table"),
    ("key twice", in_table("English", lambda t: t["strings"].append(dict(t["strings"][0]))),
     "English.json: key %s appears twice"),
    ("wrong language name", in_table("French", lambda t: t.__setitem__("language", "English")),
     "French.json: \"language\" is 'English'"),
    ("contexts differ", in_table("German", lambda t: t.__setitem__("context", "Hub")),
     "the tables name different contexts"),
    ("building name missing everywhere", in_every_table(lambda t: drop_key(t, "BUILDING_NAME_GAMEBOARD_CLASSIC_3")),
     "missing BUILDING_NAME_GAMEBOARD_CLASSIC_3"),
    ("difficulty text missing everywhere", in_every_table(lambda t: drop_key(t, "DIFFICULTY_CUSTOM")),
     "missing DIFFICULTY_CUSTOM"),
    ("new sound without caption", in_manifest(lambda m: add_sound(m, "MODERN", "SIREN")),
     "missing caption CAPTION_MODERN_SIREN"),
    ("new region: caption by sound name", in_manifest(add_region), "missing caption CAPTION_CLASSIC_REGION_LIGHTHOUSE"),
    ("new region: caption by bare region name", in_manifest(add_region), "missing caption CAPTION_MODERN_LIGHTHOUSE"),
    ("set without a region sound", in_manifest(lambda m: m["regions"]["GAMEBOARD_CLASSIC"].append("QUARRY")),
     "manifest: set MODERN has no sound REGION_QUARRY"),
    ("set without a page sound", in_manifest(lambda m: m["sets"][1].__setitem__(
        "sounds", [s for s in m["sets"][1]["sounds"] if s["name"] != "KEYPAD-7"])),
     "manifest: set CLASSIC has no sound KEYPAD-7"),
    ("caption key in the manifest differs", in_manifest(lambda m: m["sets"][0]["sounds"][0].__setitem__("caption", "CAPTION_FLOOR")),
     "expected CAPTION_MODERN_FLOOR"),
    ("arrest caption missing everywhere", in_every_table(lambda t: drop_key(t, "CAPTION_CLASSIC_ARREST_ESCAPE")),
     "missing caption CAPTION_CLASSIC_ARREST_ESCAPE"),
    ("common key repeated", in_every_table(lambda t: t["strings"].append({"key": "LABEL_BUTTON_OK", "value": "OK"})),
     "LABEL_BUTTON_OK is already a common key"),
]


class CheckerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="qv-strings-")
        shutil.copytree(STRINGS, os.path.join(self.folder, "strings"))
        shutil.copy(MANIFEST, os.path.join(self.folder, "manifest.json"))

    def tearDown(self):
        shutil.rmtree(self.folder)

    def run_check(self):
        return check.check(os.path.join(self.folder, "strings"), os.path.join(self.folder, "manifest.json"), COMMON)

    def test_shipped_tables_pass(self):
        errors, counts = self.run_check()
        self.assertEqual(errors, [])
        self.assertEqual(sorted(counts), sorted(check.LANGUAGES))
        self.assertEqual(len(set(counts.values())), 1)

    def test_each_fault_is_named(self):
        first_key = load(os.path.join(STRINGS, "English.json"))["strings"][0]["key"]
        for name, change, expected in CASES:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                change(self.folder)
                errors, _ = self.run_check()
                expected = expected.replace("%s", first_key) if "%s" in expected else expected
                self.assertTrue(any(expected in e for e in errors), "%s not in %s" % (expected, errors))

    def test_command_line_exit_codes(self):
        strings = os.path.join(self.folder, "strings")
        manifest = os.path.join(self.folder, "manifest.json")
        self.assertEqual(check.main(["check.py", strings, manifest, "--common", COMMON]), 0)
        in_table("German", lambda t: drop_key(t, "MAP_TITLE"))(self.folder)
        self.assertEqual(check.main(["check.py", strings, manifest, "--common", COMMON]), 1)
        self.assertEqual(check.main(["check.py", strings]), 2)


if __name__ == "__main__":
    unittest.main()
