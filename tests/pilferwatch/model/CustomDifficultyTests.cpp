/*
 * Exercises CustomDifficultyManager against real files in a scratch folder. The fixture points the
 * global data folder at a fresh directory before each test and removes it afterwards, so the tests
 * share no profiles. Profiles are written through the manager, or as raw text when the file has to
 * be damaged or incomplete, and are then checked through the manager's list and load calls or by
 * looking at the files themselves. The last test is about the shared instance and touches no
 * files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Uuid.h"
#include "pilferwatch/model/CustomDifficultyManager.h"

using namespace Quorvane::Pilferwatch;
using Quorvane::Engine::CaptureLogSink;
using Quorvane::Engine::Files;
using Quorvane::Engine::LogLevel;
using Quorvane::Engine::Paths;
using Quorvane::Engine::Uuid;
namespace Json = Quorvane::Engine::Json;
namespace fs = std::filesystem;

namespace {

// A data folder of its own inside a scratch root, so a write that escaped "/custom" (or the data
// folder itself) would be seen in the root.
class CustomDifficultyStore : public ::testing::Test {
 protected:
  // The folder name holds a new Uuid, so runs side by side do not meet. Only the data folder is
  // created, not "custom" inside it, because one test needs that to be absent. The manager member
  // is constructed before this runs, so the tests also depend on it looking up the data folder
  // when used and not when built.
  void SetUp() override {
    Quorvane::Engine::Log::SetConsoleEnabled(false);
    _root = fs::temp_directory_path() / ("qv-custom-" + Uuid::NewText());
    _data = _root / "data";
    fs::create_directories(_data);
    Paths::SetDataFolder(_data.string());
  }
  void TearDown() override {
    // With an error_code, remove_all reports trouble there instead of throwing, so a failed
    // clean-up does not fail the test.
    std::error_code ignored;
    fs::remove_all(_root, ignored);
    Quorvane::Engine::Log::SetConsoleEnabled(true);
  }

  // Takes the file name with its extension, unlike the manager's calls, which take the bare id.
  std::string CustomPath(const std::string& fileName) const { return (_data / "custom" / fileName).string(); }
  // Goes round the manager so that a test can place text SaveProfile would not produce. A failed
  // ASSERT leaves only this helper, not the calling test, and needs the void return type.
  void WriteRaw(const std::string& fileName, const std::string& text) const {
    fs::create_directories(_data / "custom");
    ASSERT_TRUE(Files::WriteAllText(CustomPath(fileName), text));
  }
  // Every file below the scratch root, as paths relative to it.
  std::vector<std::string> AllFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(_root)) {
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), _root).generic_string());
    }
    // Directory iteration has no fixed order, so the list is sorted to make two calls comparable.
    // Folders are not listed.
    std::sort(files.begin(), files.end());
    return files;
  }

  // Gives a record that differs from a default one in known members, so a test can tell whether a
  // failed load has changed it.
  static GameParameters Named(const std::string& name, int stay = 10) {
    GameParameters p;
    p.name = name;
    p.thief.stayProbability = stay;
    return p;
  }

  CustomDifficultyManager _store;
  fs::path _root;
  fs::path _data;
};

TEST_F(CustomDifficultyStore, ProfilesLiveInTheCustomFolderOfTheDataFolder) {
  EXPECT_EQ(CustomDifficultyManager::Folder(), _data.string() + "/custom");
  EXPECT_EQ(CustomDifficultyManager::ProfilePath("STANDARD"), _data.string() + "/custom/STANDARD.json");
}

// The name is no key: the same record saved twice must give two profiles, told apart by id alone.
TEST_F(CustomDifficultyStore, NewProfileTwiceMakesTwoFilesUnderFreshIds) {
  const GameParameters p = Named("Twins");
  const std::string first = _store.NewProfile(p);
  const std::string second = _store.NewProfile(p);
  EXPECT_TRUE(Uuid::IsValidText(first)) << first;
  EXPECT_TRUE(Uuid::IsValidText(second)) << second;
  EXPECT_NE(first, second);
  EXPECT_TRUE(Files::Exists(CustomPath(first + ".json")));
  EXPECT_TRUE(Files::Exists(CustomPath(second + ".json")));

  auto list = _store.ProfileList();
  ASSERT_EQ(list.size(), 2u);
  for (const auto& info : list) {
    EXPECT_EQ(info.name, "Twins");
    EXPECT_TRUE(info.id == first || info.id == second) << info.id;
  }
  // Both ids are among the two saved ones, so their being different means that both profiles are
  // listed.
  EXPECT_NE(list[0].id, list[1].id);
}

TEST_F(CustomDifficultyStore, SavedProfileLoadsBackWithEveryMember) {
  GameParameters p = Named("Everything", 42);
  p.SetTipStyle(TipStyle::TWO_CHOICES);
  p.SetNewThiefArrival(NewThiefArrivalType::AMBIENT);
  p.SetClueBuildingFrequency(ClueBuildingFrequency::CRIME);
  p.winConditionThieves = true;
  p.mapType = "GAMEBOARD_CLASSIC";
  p.soundCategory = "CLASSIC";
  p.thief.canRideSubway = true;
  p.thief.runToSubwayRange = 4;
  p.thief.escapeArrestProbability = 20;
  // Ids chosen by the caller need not be Uuid texts; any plain file name will do.
  ASSERT_TRUE(_store.SaveProfile("SOLO", p));

  auto loaded = _store.LoadProfile("SOLO");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, p);

  // The file is the parameters' own JSON, thief settings nested.
  Json::Value json;
  // If the file cannot be read, the empty text fails to parse and the test stops here.
  ASSERT_TRUE(Json::Parse(Files::ReadAllText(CustomPath("SOLO.json")).value_or(""), json));
  EXPECT_EQ(json["name"], "Everything");
  EXPECT_EQ(json["thief"]["stayProbability"], 42);
}

TEST_F(CustomDifficultyStore, SavingUnderAnExistingIdReplacesThatProfile) {
  ASSERT_TRUE(_store.SaveProfile("mine", Named("Before", 5)));
  ASSERT_TRUE(_store.SaveProfile("mine", Named("After", 60)));
  // CustomDifficultyInfo is filled as name, then id. One entry shows that the second save replaced
  // the first.
  EXPECT_EQ(_store.ProfileList(), (std::vector<CustomDifficultyInfo>{{"After", "mine"}}));
  auto loaded = _store.LoadProfile("mine");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->thief.stayProbability, 60);
  // The exact list also shows that saving leaves no temporary file behind.
  EXPECT_EQ(AllFiles(), std::vector<std::string>{"data/custom/mine.json"});
}

TEST_F(CustomDifficultyStore, ListsEveryFileInFolderOrderByItsOwnName) {
  ASSERT_TRUE(_store.SaveProfile("a-first", Named("Alpha")));
  // Written by hand or by an older version: no name member at all.
  WriteRaw("b-nameless.json", R"({"tipStyle": "TWO_CHOICES"})");
  // Cut off in the middle of the object. The next file is complete JSON but an array; both must be
  // left out of the list with a warning.
  WriteRaw("c-damaged.json", R"({"name": "Broken", "thief": {)");
  WriteRaw("d-array.json", R"([1, 2, 3])");
  // The extension does not keep a file out of the list: this one appears under its name without
  // ".txt".
  WriteRaw("e-other.txt", R"({"name": "Text file"})");
  WriteRaw("f-nameless-again.json", R"({})");

  CaptureLogSink log;
  const auto list = _store.ProfileList();
  EXPECT_EQ(list, (std::vector<CustomDifficultyInfo>{{"Alpha", "a-first"},
                                                      {"b-nameless", "b-nameless"},
                                                      {"Text file", "e-other"},
                                                      {"f-nameless-again", "f-nameless-again"}}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "c-damaged.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "d-array.json"));
}

TEST_F(CustomDifficultyStore, ListIgnoresFoldersAndLeftoversOfInterruptedWrites) {
  ASSERT_TRUE(_store.SaveProfile("kept", Named("Kept")));
  // Complete JSON with a name, so only its file name can keep it out. Otherwise it would appear as
  // a second profile.
  WriteRaw("kept.json.tmp", R"({"name": "Half written"})");
  fs::create_directories(_data / "custom" / "subfolder");
  EXPECT_EQ(_store.ProfileList(), (std::vector<CustomDifficultyInfo>{{"Kept", "kept"}}));
}

TEST_F(CustomDifficultyStore, WithoutTheFolderNothingIsListedOrLoaded) {
  // Guards the premise of the test: SetUp must not have created the folder. The same check at the
  // end shows that listing, loading and deleting do not create it either.
  ASSERT_FALSE(fs::exists(_data / "custom"));
  EXPECT_TRUE(_store.ProfileList().empty());
  EXPECT_FALSE(_store.LoadProfile("anything"));
  GameParameters record = Named("untouched", 77);
  EXPECT_FALSE(_store.LoadProfile("anything", record));
  EXPECT_EQ(record, Named("untouched", 77));
  _store.DeleteProfile("anything");
  EXPECT_FALSE(fs::exists(_data / "custom"));
}

// The file is laid over the record, also inside the nested thief object: stayProbability becomes
// 50 while maxRetrack beside it keeps its 3.
TEST_F(CustomDifficultyStore, LoadingOverARecordSetsOnlyTheMembersInTheFile) {
  WriteRaw("partial.json", R"({"name": "Partial", "thief": {"stayProbability": 50}})");
  GameParameters record;
  record.mapType = "GAMEBOARD_CLASSIC";
  record.thief.maxRetrack = 3;
  ASSERT_TRUE(_store.LoadProfile("partial", record));
  EXPECT_EQ(record.name, "Partial");
  EXPECT_EQ(record.thief.stayProbability, 50);
  EXPECT_EQ(record.mapType, "GAMEBOARD_CLASSIC");
  EXPECT_EQ(record.thief.maxRetrack, 3);

  // The id-only form starts from defaults.
  auto fresh = _store.LoadProfile("partial");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->mapType, "GAMEBOARD_STANDARD");
  EXPECT_EQ(fresh->thief.maxRetrack, 0);
}

TEST_F(CustomDifficultyStore, DamagedFileLoadsAsMissing) {
  WriteRaw("broken.json", R"({"name": "Broken", "thief": {"stayProbability": )");
  CaptureLogSink log;
  EXPECT_FALSE(_store.LoadProfile("broken"));
  GameParameters record = Named("untouched", 77);
  EXPECT_FALSE(_store.LoadProfile("broken", record));
  // The name stands before the break in the text, yet it must not reach the record: a load either
  // succeeds or changes nothing.
  EXPECT_EQ(record, Named("untouched", 77));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken.json"));
}

TEST_F(CustomDifficultyStore, DeleteRemovesTheFileAndIgnoresMissingOnes) {
  ASSERT_TRUE(_store.SaveProfile("one", Named("One")));
  ASSERT_TRUE(_store.SaveProfile("two", Named("Two")));
  _store.DeleteProfile("one");
  EXPECT_FALSE(Files::Exists(CustomPath("one.json")));
  EXPECT_EQ(_store.ProfileList(), (std::vector<CustomDifficultyInfo>{{"Two", "two"}}));
  _store.DeleteProfile("one");
  EXPECT_EQ(_store.ProfileList().size(), 1u);
}

// Adds a parameter to the existing fixture, so each id gets its own scratch folder as well.
class UnsafeSaveId : public CustomDifficultyStore, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnsafeSaveId, IsRefusedAndNothingOutsideTheFolderIsTouched) {
  const std::string id = GetParam();
  // Files an escaping id could reach.
  ASSERT_TRUE(Files::WriteAllText((_data / "victim.json").string(), "{}"));
  // From the custom folder "../victim" leads to the file in the data folder and "../../victim" to
  // this one in the root.
  ASSERT_TRUE(Files::WriteAllText((_root / "victim.json").string(), "{}"));
  const auto before = AllFiles();

  CaptureLogSink log;
  EXPECT_FALSE(_store.SaveProfile(id, Named("Escape")));
  EXPECT_FALSE(_store.LoadProfile(id));
  GameParameters record = Named("untouched");
  EXPECT_FALSE(_store.LoadProfile(id, record));
  EXPECT_EQ(record, Named("untouched"));
  // Deleting returns nothing, so a refusal is seen only in the log and in the untouched files.
  _store.DeleteProfile(id);

  // Compares file names, so a victim that was deleted or a file written elsewhere below the root
  // would show.
  EXPECT_EQ(AllFiles(), before);
  // One error for each refused call: the save, the two forms of load and the delete.
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not a plain file name"));
}

// The backslash is an ordinary character in POSIX file names but a separator on Windows; it is
// refused everywhere, so ids mean the same on both.
INSTANTIATE_TEST_SUITE_P(CustomDifficultyStore, UnsafeSaveId,
                         ::testing::Values("", ".", "..", "../victim", "../../victim", "sub/victim", "sub\\victim",
                                           "/tmp/victim"));

TEST(CustomDifficultyInstance, IsMadeOnFirstUseAndAgainAfterItWasForgotten) {
  CustomDifficultyManager* first = CustomDifficultyManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CustomDifficultyManager::Instance(), first);
  // After this the old pointer must not be used. The new one is only compared with null, because
  // an allocator may hand out the same address again.
  CustomDifficultyManager::DestroyInstance();
  EXPECT_NE(CustomDifficultyManager::Instance(), nullptr);
}

}  // namespace
