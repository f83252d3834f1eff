#!/usr/bin/env python3
"""Checks the hub's and the prototype's content: string tables, credits, game list, sounds.

Usage: check.py ASSETS_FOLDER            prints every problem, exits 1 if there is any
       check.py --self-test ASSETS_FOLDER  breaks copies of the content on purpose and
                                           makes sure that each fault is reported
Standard library only.
"""

import json
import re
import shutil
import struct
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
LANGUAGES = ["English", "German", "French", "Spanish"]
# context name -> table folder under the assets folder
CONTEXTS = {"Hub": "hub/strings", "Prototyping": "prototyping/strings"}
COMMON_FOLDER = "core/strings"

KEY_RE = re.compile(r"^[A-Z][A-Z0-9]*(_[A-Z0-9]+)*$")
PLACEHOLDER_RE = re.compile(r"\{(\d+)\}")

# Proper names the tables carry unchanged in every language.
GAME_NAMES = {
    "GAME_NAME_PILFERWATCH": "Pilferwatch",
    "GAME_NAME_TUMBLECRAG": "Tumblecrag",
    "GAME_NAME_SLIPSTREAK": "Slipstreak",
    "GAME_NAME_PROTOTYPING": "Prototyping",
}

# Keys the code is written against; KEYS.md documents these and the rest.
REQUIRED = {
    "Hub": set(GAME_NAMES) | {
        "GAME_TAGLINE_PILFERWATCH", "GAME_TAGLINE_TUMBLECRAG", "GAME_TAGLINE_SLIPSTREAK",
        "GAME_TAGLINE_PROTOTYPING", "HUB_CHOOSE_GAME", "HUB_BUTTON_SETTINGS", "HUB_BUTTON_WEBSITE",
        "HUB_SETTINGS_CREDITS", "CREDITS_TITLE",
    },
    "Prototyping": {
        "TWELVE_STEP_MODE_WAITING_FOR_TOUCHES", "TWELVE_STEP_MODE_AUCTION_COUNTDOWN",
        "TWELVE_STEP_MODE_AUCTION_RUNNING", "TWELVE_STEP_MODE_AUCTION_ENDED",
        "TWELVE_STEP_INSTRUCTIONS", "TWELVE_STEP_WINNER", "TWELVE_STEP_NO_WINNER",
        "TWELVE_STEP_BUTTON_RESET",
    },
    # the settings overlay, the quit confirmation and the back buttons use the common table
    "Common": {
        "LABEL_BUTTON_RESET", "LABEL_BUTTON_CLOSE", "LABEL_BUTTON_SAVE", "LABEL_BUTTON_BACK",
        "LABEL_BUTTON_HUB", "LABEL_BUTTON_QUIT", "LABEL_BUTTON_CANCEL", "SETTINGS_TITLE",
        "SETTINGS_LANGUAGE", "SETTINGS_CLOSED_CAPTIONS", "SETTINGS_MASTER_VOLUME",
        "SETTINGS_MUSIC_VOLUME", "SETTINGS_SFX_VOLUME", "SETTINGS_VERSION", "SETTINGS_QUIT_APP",
        "QUIT_CONFIRM_TITLE", "QUIT_CONFIRM_MESSAGE",
    },
}

# Components the app is built with; the last two only build and run its tests.
REQUIRED_COMPONENTS = {
    "SDL2": False, "SDL2_TTF": False, "FREETYPE": False, "HARFBUZZ": False, "SDL2_IMAGE": False,
    "LIBPNG": False, "LIBSNDFILE": False, "LIBOGG": False, "LIBVORBIS": False,
    "NLOHMANN_JSON": False, "FMT": False, "DEJAVU": False,
    "GOOGLETEST": True, "GOOGLE_BENCHMARK": True,
}
KNOWN_LICENCES = {
    "Zlib", "MIT", "BSD-3-Clause", "Apache-2.0", "LGPL-2.1-or-later", "LGPL-2.1-only",
    "FTL OR GPL-2.0-or-later", "FTL", "libpng-2.0", "Bitstream-Vera",
}
COMPONENT_FIELDS = {"id", "name", "licence", "licenceName", "url", "noteKey", "usedBy", "testOnly",
                    "noticeKey", "licenceFile"}

PROTOTYPE_SOUNDS = {"Auction"}
SOUND_RATE, SOUND_CHANNELS = 22050, 1
MIN_LEN, MAX_LEN = 0.3, 3.0
GAMES = ["PILFERWATCH", "TUMBLECRAG", "SLIPSTREAK", "PROTOTYPING"]


class Problems(list):
    def add(self, where, text):
        self.append("%s: %s" % (where, text))


def read_json(path, problems):
    try:
        return json.loads(Path(path).read_text(encoding="utf-8"))
    except FileNotFoundError:
        problems.add(path, "does not exist")
    except (ValueError, UnicodeDecodeError) as e:
        problems.add(path, "is not valid JSON (%s)" % e)
    return None


# ---------------------------------------------------------------- string tables

def read_table(path, problems):
    """The entries of one table file as a dict, or None when the file is unusable."""
    data = read_json(path, problems)
    if data is None:
        return None
    if not isinstance(data, dict) or not isinstance(data.get("strings"), list):
        problems.add(path, "has no \"strings\" list")
        return None
    if data.get("language") != path.stem:
        problems.add(path, "says its language is %r, its file name says %s" % (data.get("language"), path.stem))
    table = {}
    for i, entry in enumerate(data["strings"]):
        if not isinstance(entry, dict) or not isinstance(entry.get("key"), str) or not isinstance(entry.get("value"), str):
            problems.add(path, "entry %d is not a {\"key\", \"value\"} pair of texts" % i)
            continue
        key, value = entry["key"], entry["value"]
        if key in table:
            problems.add(path, "%s appears twice (a later entry would silently win)" % key)
        if not KEY_RE.match(key):
            problems.add(path, "key %r is not upper case with underscores" % key)
        if not value.strip():
            problems.add(path, "%s has an empty value" % key)
        elif value != value.strip():
            problems.add(path, "%s starts or ends with white space" % key)
        if "[MISSING" in value:
            problems.add(path, "%s holds a missing-text marker" % key)
        if re.search(r"[{}]", PLACEHOLDER_RE.sub("", value)):
            problems.add(path, "%s has a stray brace (only {0}, {1} ... are placeholders)" % key)
        table[key] = value
    return table


def placeholders(value):
    return sorted(set(int(n) for n in PLACEHOLDER_RE.findall(value)))


def check_context(assets, name, folder, problems):
    """Returns {language: table} of the context."""
    base = assets / folder
    tables = {}
    for lang in LANGUAGES:
        table = read_table(base / (lang + ".json"), problems)
        if table is not None:
            tables[lang] = table
    if base.is_dir():
        for extra in sorted(base.glob("*.json")):
            if extra.stem not in LANGUAGES:
                problems.add(extra, "is no table of the supported languages %s" % ", ".join(LANGUAGES))
    english = tables.get("English")
    if english is None:
        problems.add(base, "context %s has no usable English table (the fallback)" % name)
        return tables
    for lang, table in tables.items():
        if lang == "English":
            continue
        for key in sorted(set(english) - set(table)):
            problems.add(base / (lang + ".json"), "%s is missing (English has it)" % key)
        for key in sorted(set(table) - set(english)):
            problems.add(base / (lang + ".json"), "%s is not in the English table" % key)
        for key in sorted(set(english) & set(table)):
            if placeholders(english[key]) != placeholders(table[key]):
                problems.add(base / (lang + ".json"), "%s uses placeholders %s, English uses %s" % (
                    key, placeholders(table[key]), placeholders(english[key])))
    for key, value in english.items():
        ph = placeholders(value)
        if ph and ph != list(range(len(ph))):
            problems.add(base / "English.json", "%s numbers its placeholders %s, not from 0 without gaps" % (key, ph))
    for key in sorted(REQUIRED.get(name, set())):
        for lang in LANGUAGES:
            if lang in tables and key not in tables[lang]:
                problems.add(base / (lang + ".json"), "required key %s is missing" % key)
    for key, expected in GAME_NAMES.items():
        for lang, table in tables.items():
            if key in table and table[key] != expected:
                problems.add(base / (lang + ".json"), "%s is a name and reads %r in every language, not %r" % (
                    key, expected, table[key]))
    return tables


def keys_documented(path):
    """KEYS.md: {section: set of keys}, sections named by the context they document."""
    sections = {}
    current = None
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            head = line.lower()
            current = ("Hub" if "hub" in head else "Prototyping" if "prototyp" in head
                       else "Common" if "common" in head else None)
            continue
        if current and line.startswith("|"):
            m = re.match(r"\|\s*`([A-Z0-9_]+)`", line)
            if m:
                sections.setdefault(current, set()).add(m.group(1))
    return sections


def check_tables(assets, problems, keys_md):
    contexts = {name: check_context(assets, name, folder, problems) for name, folder in CONTEXTS.items()}
    common = {}
    for lang in LANGUAGES:
        table = read_table(assets / COMMON_FOLDER / (lang + ".json"), Problems())
        if table is not None:
            common[lang] = table
    for key in sorted(REQUIRED["Common"]):
        for lang in LANGUAGES:
            if key not in common.get(lang, {}):
                problems.add(assets / COMMON_FOLDER / (lang + ".json"), "%s, which the hub uses, is missing" % key)
    common_keys = set(common.get("English", {}))
    for name, tables in contexts.items():
        for key in sorted(set(tables.get("English", {})) & common_keys):
            problems.add(assets / CONTEXTS[name] / "English.json",
                         "%s is already in the common table; use that one" % key)
    documented = keys_documented(keys_md) if keys_md.is_file() else {}
    if not keys_md.is_file():
        problems.add(keys_md, "does not exist")
    for name, tables in contexts.items():
        have = set(tables.get("English", {}))
        listed = documented.get(name, set())
        for key in sorted(have - listed):
            problems.add(keys_md, "%s (%s) is not documented" % (key, name))
        for key in sorted(listed - have):
            problems.add(keys_md, "documents %s for %s, which its table lacks" % (key, name))
    for key in sorted(documented.get("Common", set()) - common_keys):
        problems.add(keys_md, "documents %s as a common key, which the common table lacks" % key)
    return contexts


# ---------------------------------------------------------------- credits and games

def need_key(where, key, tables, problems):
    if not isinstance(key, str):
        problems.add(where, "has no text key")
        return
    for lang in LANGUAGES:
        if key not in tables.get(lang, {}):
            problems.add(where, "refers to %s, which the %s hub table lacks" % (key, lang))


def check_name_list(path, label, section, tables, problems):
    where = "%s %s" % (path, label)
    if not isinstance(section, dict):
        problems.add(where, "is missing")
        return
    for field in ("headingKey", "thanksKey", "emptyKey"):
        need_key("%s.%s" % (where, field), section.get(field), tables, problems)
    names = section.get("names")
    if not isinstance(names, list) or not all(isinstance(n, str) and n.strip() for n in names):
        problems.add(where, "\"names\" must be a list of non-empty texts")
        return
    if len(set(names)) != len(names):
        problems.add(where, "lists a name twice")
    note = section.get("placeholder")
    if not names and not (isinstance(note, str) and "PLACEHOLDER" in note):
        problems.add(where, "is empty but not marked with a \"placeholder\" note")


def check_credits(assets, hub_tables, problems):
    path = assets / "hub" / "data" / "credits.json"
    data = read_json(path, problems)
    if data is None:
        return
    if not isinstance(data, dict) or data.get("format") != 1:
        problems.add(path, "must be an object with \"format\": 1")
        return
    app = data.get("app")
    if not isinstance(app, dict) or app.get("name") != "Quorvane":
        problems.add(path, "\"app\" must name Quorvane")
    else:
        need_key("%s app.aboutKey" % path, app.get("aboutKey"), hub_tables, problems)
        need_key("%s app.gamesLineKey" % path, app.get("gamesLineKey"), hub_tables, problems)
        team = app.get("team")
        if not isinstance(team, dict) or not isinstance(team.get("lineKeys"), list) or not team["lineKeys"]:
            problems.add(path, "app.team needs a list of \"lineKeys\"")
        else:
            need_key("%s app.team.headingKey" % path, team.get("headingKey"), hub_tables, problems)
            for key in team["lineKeys"]:
                need_key("%s app.team" % path, key, hub_tables, problems)
    check_name_list(path, "backers", data.get("backers"), hub_tables, problems)
    check_name_list(path, "playtesters", data.get("playtesters"), hub_tables, problems)

    oss = data.get("openSource")
    if not isinstance(oss, dict) or not isinstance(oss.get("components"), list):
        problems.add(path, "\"openSource\" needs a \"components\" list")
        return
    for field in ("headingKey", "introKey", "licenceLineKey", "usedByKey", "testOnlyKey"):
        need_key("%s openSource.%s" % (path, field), oss.get(field), hub_tables, problems)
    by_id = {}
    for i, comp in enumerate(oss["components"]):
        where = "%s component %d" % (path, i)
        if not isinstance(comp, dict) or not isinstance(comp.get("id"), str) or not KEY_RE.match(comp["id"]):
            problems.add(where, "needs an upper-case \"id\"")
            continue
        cid = comp["id"]
        where = "%s component %s" % (path, cid)
        if cid in by_id:
            problems.add(where, "is listed twice")
        by_id[cid] = comp
        for field in sorted(set(comp) - COMPONENT_FIELDS):
            problems.add(where, "has an unknown member %r" % field)
        for field in ("name", "licenceName"):
            if not isinstance(comp.get(field), str) or not comp[field].strip():
                problems.add(where, "needs a \"%s\"" % field)
        if comp.get("licence") not in KNOWN_LICENCES:
            problems.add(where, "licence %r is not one the app may ship under" % comp.get("licence"))
        if not (isinstance(comp.get("url"), str) and re.match(r"^https?://\S+$", comp["url"])):
            problems.add(where, "needs a web address in \"url\"")
        if comp.get("noteKey") != "CREDITS_NOTE_" + cid:
            problems.add(where, "\"noteKey\" must be CREDITS_NOTE_%s" % cid)
        need_key(where, comp.get("noteKey"), hub_tables, problems)
        if "noticeKey" in comp:
            need_key(where, comp["noticeKey"], hub_tables, problems)
        if not isinstance(comp.get("testOnly"), bool):
            problems.add(where, "needs \"testOnly\": true or false")
        if "licenceFile" in comp and not (assets / str(comp["licenceFile"])).is_file():
            problems.add(where, "licence file %s does not exist" % comp["licenceFile"])
    for cid, comp in by_id.items():
        parent = comp.get("usedBy")
        if parent is not None and (parent == cid or parent not in by_id):
            problems.add("%s component %s" % (path, cid), "is used by %r, which is not listed" % parent)
    for cid, test_only in REQUIRED_COMPONENTS.items():
        if cid not in by_id:
            problems.add(path, "does not acknowledge %s" % cid)
        elif by_id[cid].get("testOnly") is not test_only:
            problems.add("%s component %s" % (path, cid), "must have \"testOnly\": %s" % str(test_only).lower())
    for key in sorted(hub_tables.get("English", {})):
        if key.startswith("CREDITS_NOTE_") and key[len("CREDITS_NOTE_"):] not in by_id:
            problems.add(assets / CONTEXTS["Hub"] / "English.json", "%s belongs to no listed component" % key)


def check_games(assets, hub_tables, problems):
    path = assets / "hub" / "data" / "games.json"
    data = read_json(path, problems)
    if data is None:
        return
    if not isinstance(data, dict) or not isinstance(data.get("games"), list):
        problems.add(path, "needs a \"games\" list")
        return
    if not (isinstance(data.get("publisherWebsite"), str) and re.match(r"^https://\S+$", data["publisherWebsite"])):
        problems.add(path, "\"publisherWebsite\" must be an https address")
    if not (assets / str(data.get("hubInterstitial", ""))).is_file():
        problems.add(path, "hub interstitial %r does not exist" % data.get("hubInterstitial"))
    seen = []
    for game in data["games"]:
        gid = game.get("id") if isinstance(game, dict) else None
        where = "%s game %s" % (path, gid)
        if not isinstance(gid, str):
            problems.add(path, "a game has no id")
            continue
        seen.append(gid)
        for field in ("nameKey", "taglineKey"):
            need_key("%s %s" % (where, field), game.get(field), hub_tables, problems)
        for field in ("tile", "interstitial"):
            if not (assets / str(game.get(field, ""))).is_file():
                problems.add(where, "%s picture %r does not exist" % (field, game.get(field)))
        if not (assets / str(game.get("assetBundleName", ""))).is_dir():
            problems.add(where, "content folder %r does not exist" % game.get("assetBundleName"))
        if not isinstance(game.get("sceneName"), str) or not game["sceneName"]:
            problems.add(where, "needs a \"sceneName\"")
    if sorted(seen) != sorted(GAMES):
        problems.add(path, "lists %s; the hub offers exactly %s" % (seen, GAMES))


# ---------------------------------------------------------------- sounds

def ogg_vorbis_info(path):
    """(channels, sample rate, seconds) from the Vorbis identification header and the
    granule position of the last page; raises ValueError when the file is no Ogg Vorbis."""
    data = Path(path).read_bytes()
    pos, first_body, last_granule = 0, None, None
    while pos < len(data):
        if data[pos:pos + 4] != b"OggS" or len(data) < pos + 27:
            raise ValueError("broken Ogg page at byte %d" % pos)
        granule = struct.unpack_from("<q", data, pos + 6)[0]
        nseg = data[pos + 26]
        table = data[pos + 27:pos + 27 + nseg]
        body_start = pos + 27 + nseg
        body_len = sum(table)
        if body_start + body_len > len(data):
            raise ValueError("truncated Ogg page at byte %d" % pos)
        if first_body is None:
            first_body = data[body_start:body_start + body_len]
        if granule >= 0:
            last_granule = granule
        pos = body_start + body_len
    if first_body is None or not first_body.startswith(b"\x01vorbis") or len(first_body) < 16:
        raise ValueError("no Vorbis identification header")
    channels = first_body[11]
    rate = struct.unpack_from("<I", first_body, 12)[0]
    if not rate or last_granule is None:
        raise ValueError("no sample rate or length")
    return channels, rate, last_granule / rate


def check_sounds(assets, proto_tables, problems):
    folder = assets / "prototyping" / "sounds"
    path = folder / "manifest.json"
    data = read_json(path, problems)
    if data is None:
        return
    sounds = data.get("sounds") if isinstance(data, dict) else None
    if not isinstance(sounds, list):
        problems.add(path, "needs a \"sounds\" list")
        return
    listed = {}
    for snd in sounds:
        name = snd.get("name") if isinstance(snd, dict) else None
        if not isinstance(name, str):
            problems.add(path, "a sound has no name")
            continue
        where = "%s sound %s" % (path, name)
        if name in listed:
            problems.add(where, "is listed twice")
        listed[name] = snd
        if name not in PROTOTYPE_SOUNDS:
            problems.add(where, "is listed, but the prototype never asks for it")
        if snd.get("volumeCategory") not in ("Effects", "Music"):
            problems.add(where, "needs a volume category, Effects or Music")
        if "caption" in snd:
            for lang in LANGUAGES:
                if snd["caption"] not in proto_tables.get(lang, {}):
                    problems.add(where, "caption %s is missing from the %s table" % (snd["caption"], lang))
        file = folder / str(snd.get("file", ""))
        if not file.is_file():
            problems.add(where, "file %s does not exist" % snd.get("file"))
            continue
        try:
            channels, rate, seconds = ogg_vorbis_info(file)
        except ValueError as e:
            problems.add(where, "%s is no Ogg Vorbis file: %s" % (file.name, e))
            continue
        if channels != SOUND_CHANNELS or rate != SOUND_RATE:
            problems.add(where, "is %d channel(s) at %d Hz, not mono at %d Hz" % (channels, rate, SOUND_RATE))
        if not (MIN_LEN - 1e-3 <= seconds <= MAX_LEN + 1e-3):
            problems.add(where, "lasts %.3f s, out of bounds %.1f to %.1f s" % (seconds, MIN_LEN, MAX_LEN))
        if not isinstance(snd.get("duration"), (int, float)) or abs(snd["duration"] - seconds) > 0.02:
            problems.add(where, "the manifest says %r s, the file lasts %.3f s" % (snd.get("duration"), seconds))
    for name in sorted(PROTOTYPE_SOUNDS - set(listed)):
        problems.add(path, "sound %s, which the auction plays, is not listed" % name)
    files = {str(s.get("file")) for s in listed.values()}
    for ogg in sorted(folder.glob("*.ogg")):
        if ogg.name not in files:
            problems.add(ogg, "is in no manifest entry")


# ----------------------------------------------------------------

def check_all(assets, keys_md=HERE / "KEYS.md"):
    assets = Path(assets)
    problems = Problems()
    contexts = check_tables(assets, problems, Path(keys_md))
    check_credits(assets, contexts["Hub"], problems)
    check_games(assets, contexts["Hub"], problems)
    check_sounds(assets, contexts["Prototyping"], problems)
    return problems


def self_test(assets):
    """Each fault planted in a copy of the content must be reported (and the copy, unbroken, must pass)."""
    assets = Path(assets)

    def edit_json(rel, change):
        def apply(root):
            p = root / rel
            data = json.loads(p.read_text(encoding="utf-8"))
            change(data)
            p.write_text(json.dumps(data, indent=2, ensure_ascii=False), encoding="utf-8")
        return apply

    def entry(data, key):
        return next(e for e in data["strings"] if e["key"] == key)

    def drop_key(key):
        return lambda d: d["strings"].remove(entry(d, key))

    def set_value(key, value):
        return lambda d: entry(d, key).update(value=value)

    def write(rel, text):
        return lambda root: (root / rel).write_text(text, encoding="utf-8")

    def long_ogg(root):
        # push the last page's granule position to 4 s: the file now claims to last too long
        p = root / "prototyping" / "sounds" / "Auction.ogg"
        data = bytearray(p.read_bytes())
        last = data.rfind(b"OggS")
        struct.pack_into("<q", data, last + 6, 4 * SOUND_RATE)
        p.write_bytes(bytes(data))

    hub, proto = "hub/strings/", "prototyping/strings/"
    cases = [
        ("a key missing in one language", edit_json(hub + "German.json", drop_key("HUB_CHOOSE_GAME")),
         "HUB_CHOOSE_GAME is missing"),
        ("an empty value", edit_json(proto + "Spanish.json", set_value("TWELVE_STEP_NO_WINNER", " ")),
         "empty value"),
        ("a placeholder renumbered", edit_json(hub + "French.json", set_value("HUB_OPENING_GAME", "Ouverture de {1}…")),
         "placeholders [1], English uses [0]"),
        ("a placeholder dropped", edit_json(proto + "German.json", set_value("TWELVE_STEP_WINNER", "Verkauft!")),
         "TWELVE_STEP_WINNER uses placeholders []"),
        ("a stray brace", edit_json(hub + "Spanish.json", set_value("CREDITS_LICENCE_LINE", "Licencia: {0")),
         "stray brace"),
        ("broken JSON", write(proto + "English.json", "{\"language\": \"English\", \"strings\": ["),
         "not valid JSON"),
        ("a key twice", edit_json(hub + "English.json", lambda d: d["strings"].append(dict(entry(d, "CREDITS_TITLE")))),
         "CREDITS_TITLE appears twice"),
        ("a common key copied", edit_json(hub + "English.json",
                                          lambda d: d["strings"].append({"key": "LABEL_BUTTON_RESET", "value": "Reset"})),
         "already in the common table"),
        ("a translated game name", edit_json(hub + "German.json", set_value("GAME_NAME_PILFERWATCH", "Diebeswache")),
         "GAME_NAME_PILFERWATCH is a name"),
        ("a required key gone everywhere", lambda root: [edit_json(proto + l + ".json", drop_key("TWELVE_STEP_NO_WINNER"))(root)
                                                         for l in LANGUAGES],
         "required key TWELVE_STEP_NO_WINNER is missing"),
        ("a common key the hub needs gone", edit_json("core/strings/French.json", drop_key("LABEL_BUTTON_CLOSE")),
         "LABEL_BUTTON_CLOSE, which the hub uses, is missing"),
        ("an undocumented key", lambda root: [edit_json(hub + l + ".json", lambda d: d["strings"].append(
            {"key": "HUB_SECRET", "value": "x"}))(root) for l in LANGUAGES],
         "HUB_SECRET (Hub) is not documented"),
        ("an empty backer list without its note", edit_json("hub/data/credits.json", lambda d: d["backers"].pop("placeholder")),
         "not marked with a \"placeholder\" note"),
        ("an unknown licence", edit_json("hub/data/credits.json",
                                         lambda d: d["openSource"]["components"][0].update(licence="Proprietary")),
         "licence 'Proprietary'"),
        ("an acknowledgement dropped", edit_json("hub/data/credits.json", lambda d: d["openSource"].update(
            components=[c for c in d["openSource"]["components"] if c["id"] != "LIBSNDFILE"])),
         "does not acknowledge LIBSNDFILE"),
        ("a test library marked as shipped", edit_json("hub/data/credits.json", lambda d: next(
            c for c in d["openSource"]["components"] if c["id"] == "GOOGLETEST").update(testOnly=False)),
         "must have \"testOnly\": true"),
        ("a missing tile picture", edit_json("hub/data/games.json", lambda d: d["games"][1].update(tile="hub/pictures/nope.svg")),
         "picture 'hub/pictures/nope.svg' does not exist"),
        ("the auction sound removed", lambda root: (root / "prototyping/sounds/Auction.ogg").unlink(),
         "file Auction.ogg does not exist"),
        ("the auction sound unlisted", edit_json("prototyping/sounds/manifest.json", lambda d: d.update(sounds=[])),
         "sound Auction, which the auction plays, is not listed"),
        ("a sound too long", long_ogg, "lasts 4.000 s, out of bounds"),
        ("a sound that is no Ogg file", write("prototyping/sounds/Auction.ogg", "RIFF....WAVE"),
         "is no Ogg Vorbis file"),
    ]
    failures = 0
    with tempfile.TemporaryDirectory(prefix="qv-hubcontent-") as tmp:
        def fresh():
            root = Path(tmp) / "assets"
            if root.exists():
                shutil.rmtree(root)
            # only what the checks read: the two contexts, the common tables, the licence
            # file and the other games' interstitials
            for part in ("hub", "prototyping", "core/strings"):
                shutil.copytree(assets / part, root / part)
            for src in [assets / "core/fonts/LICENSE.txt"] + sorted(assets.glob("*/pictures/interstitial.svg")):
                dest = root / src.relative_to(assets)
                dest.parent.mkdir(parents=True, exist_ok=True)
                shutil.copy(src, dest)
            return root

        baseline = check_all(fresh())
        if baseline:
            failures += 1
            print("FAIL unbroken content reports problems:\n  " + "\n  ".join(baseline))
        for label, damage, expected in cases:
            root = fresh()
            damage(root)
            found = check_all(root)
            if any(expected in p for p in found):
                print("ok   %s" % label)
            else:
                failures += 1
                print("FAIL %s: expected a problem with %r, got:\n  %s" % (label, expected, "\n  ".join(found) or "none"))
    print("%d of %d planted faults missed" % (failures, len(cases)))
    return 1 if failures else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--self-test":
        return self_test(argv[2])
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = check_all(argv[1])
    for p in problems:
        print(p, file=sys.stderr)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
