/*
 * Checks how one context picks a language table, loads it and answers lookups. Tables are added
 * first, as text with a name, and are parsed only when SetLanguage selects one; a language without
 * a table falls back to English. TryLookup reports a missing key quietly, while Lookup logs a
 * warning and returns a marked text. A table that cannot be read leaves the loaded texts in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LocalizationTestSupport.h"
#include "engine/base/Files.h"

using namespace Quorvane;
using namespace Quorvane::Testing;
using Engine::CaptureLogSink;
using Engine::LogLevel;

namespace {

// Keeps the expected warnings and errors off the console; CaptureLogSink still receives them.
class LocalizationContextTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Log::SetConsoleEnabled(false); }
  void TearDown() override { Engine::Log::SetConsoleEnabled(true); }
};

TEST_F(LocalizationContextTest, AnUnsupportedLanguageLoadsEnglish) {
  LocalizationContext context("Scene");
  AddTable(context, SystemLanguage::English, {{"TITLE", "Heist"}});
  AddTable(context, SystemLanguage::Spanish, {{"TITLE", "Golpe"}});
  EXPECT_TRUE(context.SupportsLanguage(SystemLanguage::Spanish));
  EXPECT_FALSE(context.SupportsLanguage(SystemLanguage::German));
  context.SetLanguage(SystemLanguage::German);
  EXPECT_EQ(context.CurrentLanguage(), SystemLanguage::English);
  EXPECT_EQ(context.TryLookup("TITLE"), "Heist");
  context.SetLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(context.TryLookup("TITLE"), "Golpe");
}

// The fallback moves CurrentLanguage to English although there is no such table to load, so the
// reported language and the loaded texts can differ.
TEST_F(LocalizationContextTest, WithoutAnEnglishTableTheLoadedTableStays) {
  LocalizationContext context("Scene");
  AddTable(context, SystemLanguage::German, {{"TITLE", "Raub"}});
  context.SetLanguage(SystemLanguage::German);
  context.SetLanguage(SystemLanguage::French);
  EXPECT_EQ(context.CurrentLanguage(), SystemLanguage::English);
  EXPECT_EQ(context.TryLookup("TITLE"), "Raub");
}

TEST_F(LocalizationContextTest, TheLaterOfTwoEntriesWithOneKeyWins) {
  LocalizationContext context("Scene");
  AddTable(context, SystemLanguage::English, {{"TITLE", "first"}, {"OTHER", "x"}, {"TITLE", "second"}});
  context.SetLanguage(SystemLanguage::English);
  EXPECT_EQ(context.TryLookup("TITLE"), "second");
  // Three entries went in, but the repeated "TITLE" counts once.
  EXPECT_EQ(context.LoadedCount(), 2u);
}

TEST_F(LocalizationContextTest, SingleContextLookupMarksMissingKeys) {
  LocalizationContext context("Scene");
  AddTable(context, SystemLanguage::English, {{"TITLE", "Heist"}});
  AddTable(context, SystemLanguage::German, {{"TITLE", "Raub"}});
  context.SetLanguage(SystemLanguage::German);
  // Created after SetLanguage, so that it holds only what the lookups log.
  CaptureLogSink log;
  EXPECT_EQ(context.Lookup("TITLE"), "Raub");
  EXPECT_FALSE(context.TryLookup("NOPE").has_value());
  EXPECT_TRUE(log.Entries().empty()) << "TryLookup is silent";
  EXPECT_EQ(context.Lookup("NOPE"), "[MISSING] NOPE");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].Message, "Missing localization 'NOPE' for language German");
}

TEST_F(LocalizationContextTest, AnUnreadableTableIsReportedByNameAndTheOldTextsStay) {
  struct Case {
    const char* Label;
    std::string Text;
  };
  // Each text fails in its own way: cut off in the middle, an array at the top, an object where
  // "strings" should be a list, and no content at all.
  const Case cases[] = {
      {"not JSON", "{\"language\": \"German\", \"strings\": [ {\"key\": \"TITLE\", "},
      {"not an object", "[1, 2, 3]"},
      {"no strings list", "{\"language\": \"German\", \"strings\": {\"TITLE\": \"Raub\"}}"},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    // Adds the label of the current case to a failure inside the loop.
    SCOPED_TRACE(c.Label);
    LocalizationContext context("Scene");
    AddTable(context, SystemLanguage::English, {{"TITLE", "Heist"}});
    context.AddTable(SystemLanguage::German, "Deutsch", {"scene/German.json", c.Text});
    // English is loaded first, so there are texts that the failed switch to German could lose.
    context.SetLanguage(SystemLanguage::English);

    CaptureLogSink log;
    context.SetLanguage(SystemLanguage::German);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene/German.json")) << "the message names the table";
    EXPECT_EQ(context.TryLookup("TITLE"), "Heist") << "the context keeps what it had";

    // A context whose only table is broken has nothing, so lookups show the missing form.
    LocalizationContext broken("Broken");
    broken.AddTable(SystemLanguage::English, "English", {"broken/English.json", c.Text});
    broken.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(broken.LoadedCount(), 0u);
    EXPECT_EQ(broken.Lookup("TITLE"), "[MISSING] TITLE");
  }
}

TEST_F(LocalizationContextTest, EntriesWithoutAKeyAreSkippedWithAWarning) {
  LocalizationContext context("Scene");
  // Of the three list elements only "TITLE" is usable. The one without a key and the number 7 are
  // both skipped, and a single warning covers the two.
  context.AddTable(SystemLanguage::English, "English",
                   {"scene/English.json",
                    R"({"language":"English","strings":[{"value":"orphan"},{"key":"TITLE","value":"Heist"},7]})"});
  CaptureLogSink log;
  context.SetLanguage(SystemLanguage::English);
  EXPECT_EQ(context.LoadedCount(), 1u);
  EXPECT_EQ(context.TryLookup("TITLE"), "Heist");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // The entry without a key must not end up stored under an empty one.
  EXPECT_FALSE(context.TryLookup("").has_value());
}

TEST_F(LocalizationContextTest, TablesFromAFolderComeEnglishFirstAndIgnoreOtherFiles) {
  // The unique name keeps test runs that overlap from sharing a folder.
  const auto dir = std::filesystem::temp_directory_path() / ("qv-l10n-folder-" + Engine::Uuid::NewText());
  std::filesystem::create_directories(dir);
  // A lambda without a result, as ASSERT needs in order to return from it.
  const auto write = [&](const std::string& file, const std::string& text) {
    ASSERT_TRUE(Engine::Files::WriteAllText((dir / file).string(), text));
  };
  write("Spanish.json", TableText(SystemLanguage::Spanish, {{"TITLE", "Golpe"}}));
  write("English.json", TableText(SystemLanguage::English, {{"TITLE", "Heist"}}));
  write("German.json", TableText(SystemLanguage::German, {{"TITLE", "Raub"}}));
  // The text inside is a valid English table, but the file name is no known language, so the file
  // is ignored.
  write("Klingon.json", TableText(SystemLanguage::English, {{"TITLE", "?"}}));
  write("notes.txt", "not a table");

  LocalizationContext context("Folder");
  EXPECT_EQ(context.AddTablesFromFolder(dir.string()), 3);
  ASSERT_EQ(context.LanguageStringTables.size(), 3u);
  // Spanish was written first, yet English leads and the others follow by name.
  EXPECT_EQ(context.LanguageStringTables[0].language, SystemLanguage::English);
  EXPECT_EQ(context.LanguageStringTables[1].language, SystemLanguage::German);
  EXPECT_EQ(context.LanguageStringTables[2].language, SystemLanguage::Spanish);
  EXPECT_EQ(context.LanguageStringTables[2].nativeLanguageName, "Español");
  // The table's name joins the context's name and the file name, and it is the name that load
  // errors report.
  EXPECT_EQ(context.LanguageStringTables[1].stringTableJson.name, "Folder/German.json");
  context.SetLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(context.TryLookup("TITLE"), "Golpe");
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The same selection without a disk: the base name gives the language, whatever folder precedes
// it, and a name must end in ".json", so "French.json.bak" is ignored.
TEST_F(LocalizationContextTest, TablesFromMemoryTakeTheLanguageFromTheFileName) {
  LocalizationContext context("Bundle");
  const int added = context.AddTables({
      {"strings/French.json", TableText(SystemLanguage::French, {{"TITLE", "Casse"}})},
      {"strings/readme.md", "ignored"},
      {"strings/English.json", TableText(SystemLanguage::English, {{"TITLE", "Heist"}})},
      {"strings/French.json.bak", "ignored"},
      {"German.json", TableText(SystemLanguage::German, {{"TITLE", "Raub"}})},
  });
  EXPECT_EQ(added, 3);
  ASSERT_EQ(context.LanguageStringTables.size(), 3u);
  EXPECT_EQ(context.LanguageStringTables[0].language, SystemLanguage::English);
  EXPECT_EQ(context.LanguageStringTables[1].language, SystemLanguage::French);
  // Tables from memory keep the path they were given, without the context's name in front.
  EXPECT_EQ(context.LanguageStringTables[1].stringTableJson.name, "strings/French.json");
  EXPECT_EQ(context.LanguageStringTables[2].language, SystemLanguage::German);
  context.SetLanguage(SystemLanguage::French);
  EXPECT_EQ(context.TryLookup("TITLE"), "Casse");
}

}  // namespace
