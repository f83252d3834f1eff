/*
 * Checks how stored settings turn into a difficulty, a set of game parameters and a display text.
 * The first fixture supplies four parameter sets with distinct names and numbers plus a small
 * English table, so a result can be traced back to the setting behind it. Tests steer the
 * selection by writing settings, and one DifficultySelection object gives the new answer on its
 * next call. A second group reads the asset tables instead and checks their keys and a few
 * finished texts in English and German. The last test covers the name substitution by itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "pilferwatch/game/CustomDifficultyOption.h"
#include "pilferwatch/game/DifficultySelection.h"
#include "tests/pilferwatch/game/GameTestSupport.h"

namespace Quorvane::Pilferwatch::GameTest {
namespace {

using Engine::CaptureLogSink;
using Engine::LogLevel;
using Engine::SettingsStore;

// Sets are handed over as JSON text, so this fills in the two values the tests look at and leaves
// the other fields at their defaults.
std::string SetText(const std::string& name, int stay) {
  GameParameters p;
  p.name = name;
  p.thief.stayProbability = stay;
  return Engine::Json::ToText(p);
}

class DifficultySelectionTest : public GameFixture {
 protected:
  // The base set-up resets the localization service, so the strings must be installed after it or
  // they would be lost.
  void SetUp() override {
    GameFixture::SetUp();
    // The two custom texts are worded differently on purpose: the selection answers with "Custom
    // (...)" and the option with "Own: ...", so a mix-up of their keys would show.
    UseStrings({{"DIFFICULTY_STANDARD", "Standard"},
                {"DIFFICULTY_INTERMEDIATE", "Intermediate"},
                {"DIFFICULTY_ADVANCED", "Advanced"},
                {"DIFFICULTY_CLASSIC", "Classic"},
                {"DIFFICULTY_CUSTOM", "Custom (%NAME%)"},
                {"DIFFICULTY_CUSTOM_WITH_NAME", "Own: %NAME%"},
                {"CUSTOM_GAME_STATUS", "Custom game"}});
  }
  // Leaving out customId writes an empty id, so an id from an earlier call does not linger.
  void Select(const std::string& difficulty, const std::string& customId = "") {
    SettingsStore::Instance().SetString("Pilferwatch.Difficulty", difficulty);
    SettingsStore::Instance().SetString("Pilferwatch.CustomDifficultyId", customId);
  }

  // The arguments are positional: classic, standard, intermediate, advanced. The numbers 1 to 4
  // follow that order, so the advanced set has a stay probability of 4.
  StandardParameters _sets{SetText("classic set", 1), SetText("standard set", 2), SetText("intermediate set", 3),
                           SetText("advanced set", 4)};
  CustomDifficultyManager _store;
  // Members are built in declaration order, so this one has to come after the sets and the store
  // it is given.
  DifficultySelection _selection{_sets, &_store};
};

TEST_F(DifficultySelectionTest, WithNothingStoredTheStandardSetIsSelected) {
  EXPECT_EQ(_selection.CurrentDifficulty(), GameDifficulty::STANDARD);
  EXPECT_EQ(_selection.CurrentParameters().name, "standard set");
  EXPECT_EQ(_selection.CurrentDifficultyText(), "Standard");
}

TEST_F(DifficultySelectionTest, EachStoredNameSelectsItsSet) {
  struct Case {
    const char* stored;
    GameDifficulty difficulty;
    const char* set;
    const char* text;
  };
  // CUSTOM is left out because it also needs a stored profile; it has its own tests below.
  for (const Case& c : {Case{"STANDARD", GameDifficulty::STANDARD, "standard set", "Standard"},
                        Case{"INTERMEDIATE", GameDifficulty::INTERMEDIATE, "intermediate set", "Intermediate"},
                        Case{"ADVANCED", GameDifficulty::ADVANCED, "advanced set", "Advanced"},
                        Case{"CLASSIC", GameDifficulty::CLASSIC, "classic set", "Classic"}}) {
    Select(c.stored);
    EXPECT_EQ(_selection.CurrentDifficulty(), c.difficulty) << c.stored;
    EXPECT_EQ(_selection.CurrentParameters().name, c.set) << c.stored;
    EXPECT_EQ(_selection.CurrentDifficultyText(), c.text) << c.stored;
  }
}

TEST_F(DifficultySelectionTest, AStoredStringThatIsNoDifficultyReadsAsStandardWithAWarning) {
  // Names must match exactly: lower case and a number are refused. A stored empty string also
  // warns, and the text looked for is then just two quotation marks.
  for (const char* stored : {"EXPERT", "advanced", "", "4"}) {
    Select(stored);
    // A new sink for each value keeps an earlier warning from satisfying the check.
    CaptureLogSink log;
    EXPECT_EQ(_selection.CurrentDifficulty(), GameDifficulty::STANDARD) << stored;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + stored + "\"")) << stored;
  }
}

TEST_F(DifficultySelectionTest, EveryReadGivesANewObject) {
  Select("ADVANCED");
  GameParameters first = _selection.CurrentParameters();
  // The change to 99 must stay in this copy: the next read still gives 4, the value the fixture
  // put in the advanced set.
  first.thief.stayProbability = 99;
  EXPECT_EQ(_selection.CurrentParameters().thief.stayProbability, 4);
}

TEST_F(DifficultySelectionTest, CustomSelectionUsesTheStoredProfile) {
  GameParameters mine;
  mine.name = "Night Owl";
  mine.mapType = "GAMEBOARD_CLASSIC";
  mine.thief.stayProbability = 55;
  // The store chooses the id, and the selection finds the profile only if exactly that id is
  // written to the settings.
  const std::string id = _store.NewProfile(mine);
  ASSERT_FALSE(id.empty());
  Select("CUSTOM", id);

  EXPECT_EQ(_selection.CurrentDifficulty(), GameDifficulty::CUSTOM);
  // The whole object is compared, so the map type and the other fields must survive saving and
  // loading too.
  EXPECT_EQ(_selection.CurrentParameters(), mine);
  EXPECT_EQ(_selection.CurrentDifficultyText(), "Custom (Night Owl)");
}

TEST_F(DifficultySelectionTest, CustomSelectionWithoutItsProfileFallsBackToStandard) {
  // An unknown id, no id and one shaped like a relative path must all end the same way. With no id
  // the message reads "id . Falling back", with a space before the full stop.
  for (const char* id : {"ghost", "", "../Settings"}) {
    Select("CUSTOM", id);
    CaptureLogSink log;
    EXPECT_EQ(_selection.CurrentParameters().name, "standard set") << id;
    EXPECT_TRUE(log.Contains(std::string("Failed to load custom difficulty id ") + id +
                             ". Falling back to Standard."))
        << id;
    // The parameters fall back but the text does not: with no profile to name, it comes from
    // CUSTOM_GAME_STATUS instead of saying "Standard".
    EXPECT_EQ(_selection.CurrentDifficultyText(), "Custom game") << id;
  }
}

TEST_F(DifficultySelectionTest, CustomOptionShowsItsNameInTheLocalizedTextAndFollowsRenames) {
  CustomDifficultyOption option("Night Owl", "id-1");
  EXPECT_EQ(option.saveId, "id-1");
  EXPECT_EQ(option.name(), "Night Owl");
  EXPECT_EQ(option.text, "Own: Night Owl");
  // The setter also rebuilds the public text field, so the two stay in step.
  option.name("Early Bird");
  EXPECT_EQ(option.name(), "Early Bird");
  EXPECT_EQ(option.text, "Own: Early Bird");
  // A name that itself looks like the placeholder is shown as it is.
  option.name("%NAME%%NAME%");
  EXPECT_EQ(option.text, "Own: %NAME%%NAME%");
}

// The shipped thief-chase tables, as the scene installs them.
class ShippedDifficultyTexts : public GameFixture {};

TEST_F(ShippedDifficultyTexts, EveryLanguageHasTheDifficultyTexts) {
  const std::string folder = kAssets + "/pilferwatch/strings";
  const auto files = Engine::Files::ListDirectory(folder);
  // The count is exact, so an additional file in this folder fails the test as well.
  ASSERT_EQ(files.size(), 4u);
  for (const auto& file : files) {
    auto table = Engine::Json::FromText<StringTable>(ReadAsset(folder + "/" + file));
    ASSERT_TRUE(table) << file;
    std::map<std::string, std::string> texts;
    for (const auto& entry : table->strings) texts[entry.key] = entry.value;
    for (const char* key : {"DIFFICULTY_STANDARD", "DIFFICULTY_INTERMEDIATE", "DIFFICULTY_ADVANCED",
                            "DIFFICULTY_CLASSIC", "DIFFICULTY_CUSTOM", "CUSTOM_GAME_STATUS"}) {
      // Indexing a map creates an empty string for an absent key, so a missing entry and a blank
      // one fail alike.
      EXPECT_FALSE(texts[key].empty()) << file << " " << key;
    }
    // This key is tested apart from the others because it must contain the placeholder; without it
    // a translation would drop the player's chosen name.
    EXPECT_NE(texts["DIFFICULTY_CUSTOM_WITH_NAME"].find("%NAME%"), std::string::npos) << file;
  }
}

TEST_F(ShippedDifficultyTexts, OptionAndSelectionReadTheInstalledTables) {
  LocalizationContext context("Pilferwatch");
  ASSERT_EQ(context.AddTablesFromFolder(kAssets + "/pilferwatch/strings"), 4);
  Localization::Instance()->SetContext(&context);
  // The fixture reports "en-US" as the preferred locale, so the first texts are expected in
  // English.
  EXPECT_EQ(CustomDifficultyOption("Night Owl", "x").text, "Custom: Night Owl");

  const StandardParameters sets = StandardParameters::FromFolder(kData + "/parameters");
  CustomDifficultyManager store;
  DifficultySelection selection(sets, &store);
  Engine::SettingsStore::Instance().SetString("Pilferwatch.Difficulty", "ADVANCED");
  EXPECT_EQ(selection.CurrentDifficultyText(), "Advanced");
  Localization::Instance()->SetLanguage(SystemLanguage::German);
  // The option is built after the language change, and its text is composed from the German table
  // at that point.
  EXPECT_EQ(CustomDifficultyOption("Nachteule", "x").text, "Eigene: Nachteule");
  // The context is local and is destroyed before TearDown runs, so the service has to let go of it
  // here.
  Localization::Instance()->SetContext(nullptr);
}

TEST(NamePlaceholder, EveryPlaceholderIsReplaced) {
  EXPECT_EQ(ReplaceNamePlaceholder("%NAME% and %NAME%", "Ann"), "Ann and Ann");
  EXPECT_EQ(ReplaceNamePlaceholder("no placeholder", "Ann"), "no placeholder");
  // An empty name removes the placeholder and leaves the text around it untouched.
  EXPECT_EQ(ReplaceNamePlaceholder("[%NAME%]", ""), "[]");
}

}  // namespace
}  // namespace Quorvane::Pilferwatch::GameTest
