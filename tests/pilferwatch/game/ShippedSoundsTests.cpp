/*
 * Holds the shipped sound sets to what the game asks of them: files, clip lengths, captions and
 * translated texts. The demanded names are a fixed list plus region names read from the two
 * boards, so a new region on a board calls for a new sound in both sets. The manifest is loaded
 * once through files on disk and once through an in-memory map, which shows that both loaders give
 * usable clips. Caption and set-name keys are then looked up in each language table.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "pilferwatch/game/SoundLibrary.h"
#include "pilferwatch/model/GameBoard.h"
#include "tests/pilferwatch/game/GameTestSupport.h"

namespace Quorvane::Pilferwatch::GameTest {
namespace {

const std::string kSounds = kAssets + "/pilferwatch/sounds";

// Every name the pages and the movement engine ask a set for, apart from the regions.
std::vector<std::string> RequiredSoundNames() {
  std::vector<std::string> names = {
      "FLOOR",         "DOOR",          "WINDOW",        "STREET",      "BLOCKED",
      "STAY",          "CRIME",         "SUBWAY",        "ARREST_START", "ARREST_SUCCESS",
      "ARREST_FAILED", "ARREST_CORRECT_MALE", "ARREST_CORRECT_FEMALE", "ARREST_ESCAPED_MALE",
      "ARREST_ESCAPED_FEMALE", "COOP_ESCAPE", "TIP", "KEYCLICK", "KEYPAD-INVALID"};
  // Adds KEYPAD-0 to KEYPAD-9 to the 19 fixed names, 29 in all.
  for (int digit = 0; digit <= 9; ++digit) names.push_back("KEYPAD-" + std::to_string(digit));
  return names;
}

// "REGION_" + every region that a space of a shipped board belongs to.
std::set<std::string> RegionSoundNames() {
  std::set<std::string> names;
  for (const char* board : {"GAMEBOARD_STANDARD", "GAMEBOARD_CLASSIC"}) {
    auto parsed = GameBoard::FromText(ReadAsset(kData + "/boards/" + board + ".json"));
    EXPECT_TRUE(parsed) << board;
    // The failure is already recorded above; skipping keeps the empty optional from being
    // dereferenced and lets the other board still add its regions.
    if (!parsed) continue;
    for (const auto& tile : parsed->Tiles) {
      // A region shared by several tiles or by both boards ends up as one name.
      for (const auto& region : tile.RegionCategories) names.insert("REGION_" + region);
    }
  }
  return names;
}

SoundManifest ReadManifest() {
  std::string error;
  auto manifest = Engine::Json::FromText<SoundManifest>(ReadAsset(kSounds + "/manifest.json"), &error);
  // ASSERT macros only work in functions returning void, so a bad manifest is recorded here and
  // the caller goes on with an empty one.
  EXPECT_TRUE(manifest) << error;
  return manifest.value_or(SoundManifest{});
}

class ShippedSounds : public GameFixture {};

TEST_F(ShippedSounds, BothSetsHaveEveryNameAsAPlayableFileOfSensibleLength) {
  const auto regions = RegionSoundNames();
  // Without this, an empty region list would let the loop below pass without testing a single
  // region.
  ASSERT_GE(regions.size(), 2u);
  std::vector<std::string> required = RequiredSoundNames();
  required.insert(required.end(), regions.begin(), regions.end());

  FileClipLoader loader(kSounds, _audio);
  auto library = SoundLibrary::FromManifest(ReadManifest(), loader);
  ASSERT_TRUE(library);
  std::set<std::string> sets;
  for (const auto& set : library->Categories()) sets.insert(set.CategoryName);
  ASSERT_EQ(sets, (std::set<std::string>{"MODERN", "CLASSIC"}));

  for (const auto& set : library->Categories()) {
    for (const auto& name : required) {
      SCOPED_TRACE(set.CategoryName + " " + name);
      // This path is built from the set and sound names, not from the manifest's file entry, so it
      // also pins the folder layout.
      EXPECT_TRUE(Engine::Files::Exists(kSounds + "/" + set.CategoryName + "/" + name + ".ogg"));
      auto clip = set.Clip(name);
      // Ends the whole test at the first missing clip, because the next lines dereference it.
      ASSERT_NE(clip, nullptr);
      EXPECT_GE(clip->Length(), 0.3 - 0.01);
      EXPECT_LE(clip->Length(), 3.0 + 0.01);
    }
  }
}

TEST_F(ShippedSounds, ManifestCaptionsAndLengthsMatchTheLibrarysKeysAndTheFiles) {
  const SoundManifest manifest = ReadManifest();
  FileClipLoader loader(kSounds, _audio);
  auto library = SoundLibrary::FromManifest(manifest, loader);
  ASSERT_TRUE(library);
  for (const auto& set : manifest.sets) {
    // GetCaptionKey and ActiveSet answer for the active set, so the switch has to come before this
    // set's sounds are compared.
    library->ActiveCagtegory(set.name);
    EXPECT_EQ(set.displayNameKey, SoundLibrary::DisplayNameKey(set.name));
    for (const auto& sound : set.sounds) {
      SCOPED_TRACE(set.name + " " + sound.name);
      EXPECT_EQ(sound.caption, library->GetCaptionKey(sound.name));
      auto clip = library->ActiveSet()->Clip(sound.name);
      ASSERT_NE(clip, nullptr);
      EXPECT_NEAR(clip->Length(), sound.duration, 0.02);
    }
  }
}

// A content bundle serves the same files from memory, below its own folder.
TEST_F(ShippedSounds, SetsLoadFromInMemoryFilesAsABundleServesThem) {
  const SoundManifest manifest = ReadManifest();
  std::map<std::string, std::string> bundle;
  for (const auto& set : manifest.sets) {
    for (const auto& sound : set.sounds) bundle["sounds/" + sound.file] = ReadAsset(kSounds + "/" + sound.file);
  }
  BytesClipLoader loader(
      [&](std::string_view path) -> std::optional<std::string_view> {
        const auto it = bundle.find("sounds/" + std::string(path));
        if (it == bundle.end()) return std::nullopt;
        // The view points into the map's own string, so bundle must stay unchanged while the
        // loader reads from it.
        return std::string_view(it->second);
      },
      _audio);
  auto library = SoundLibrary::FromManifest(manifest, loader);
  ASSERT_TRUE(library);
  ASSERT_EQ(library->Categories().size(), manifest.sets.size());
  for (const auto& set : library->Categories()) {
    for (const auto& info : set.Categories) EXPECT_NE(info.sound, nullptr) << set.CategoryName << " " << info.Category;
  }
  library->ActiveCagtegory("CLASSIC");
  EXPECT_NEAR(library->PlaySounds({"SUBWAY", "STREET"}, AudioManager::VolumeCategory::Effects),
              library->ActiveSet()->Clip("SUBWAY")->Length() + library->ActiveSet()->Clip("STREET")->Length(), 1e-4);
}

// The caption and set-name texts are looked up in the thief-chase string tables of every language.
TEST_F(ShippedSounds, EveryCaptionAndSetNameHasATextInEveryLanguage) {
  const std::string folder = kAssets + "/pilferwatch/strings";
  const auto files = Engine::Files::ListDirectory(folder);
  // The count is fixed, so adding or removing a language means changing it here.
  ASSERT_EQ(files.size(), 4u) << folder;

  std::vector<std::string> keys;
  // The loop binds to a data member of the returned temporary, which keeps the whole manifest
  // alive until the loop ends.
  for (const auto& set : ReadManifest().sets) {
    keys.push_back(SoundLibrary::DisplayNameKey(set.name));
    for (const auto& sound : set.sounds) keys.push_back("CAPTION_" + set.name + "_" + sound.name);
  }
  ASSERT_FALSE(keys.empty());
  for (const auto& file : files) {
    std::string error;
    auto table = Engine::Json::FromText<StringTable>(ReadAsset(folder + "/" + file), &error);
    ASSERT_TRUE(table) << file << ": " << error;
    std::set<std::string> present;
    for (const auto& entry : table->strings) {
      // A key with a blank text counts as absent, so an untranslated entry fails below.
      if (!entry.value.empty()) present.insert(entry.key);
    }
    for (const auto& key : keys) EXPECT_TRUE(present.contains(key)) << file << " lacks " << key;
  }
}

}  // namespace
}  // namespace Quorvane::Pilferwatch::GameTest
