/*
 * Covers the base helpers: logging, text formatting, random numbers, identifiers, files, settings
 * and long dates. The file and settings tests work on real folders from TempDir and remove them at
 * the end. Where a test provokes a warning or an error, a CaptureLogSink created beforehand
 * collects the entries to be counted. The random tests draw from one shared generator, so they
 * seed it first to be repeatable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"

using namespace Quorvane::Engine;
namespace fs = std::filesystem;

namespace {
// The fresh Uuid in the name gives each call its own folder, so parallel runs and leftovers of an
// aborted run do not collide. The caller removes the folder.
std::string TempDir(const char* name) {
  auto dir = fs::temp_directory_path() / ("qv-base-" + std::string(name) + "-" + Uuid::NewText());
  fs::create_directories(dir);
  return dir.string();
}
}  // namespace

TEST(Log, PositionalFormattingAndCapture) {
  CaptureLogSink capture;
  // The sink receives entries even with the console off. The switch is global, so it is turned on
  // again for later tests.
  Log::SetConsoleEnabled(false);
  Log::Warning("Tile {0} is connected to {1} and {0}", 111, "street");
  Log::Error("Plain {oops");
  Log::SetConsoleEnabled(true);
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].Message, "Tile 111 is connected to street and 111");
  EXPECT_EQ(capture.Entries()[0].Level, LogLevel::Warning);
  EXPECT_EQ(capture.Entries()[1].Message, "Plain {oops");  // a bad format is shown raw, never thrown
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(Format, ListArguments) {
  EXPECT_EQ(FormatList("{1} before {0}", {"a", "b"}), "b before a");
  // An index past the end of the list leaves the placeholder as written.
  EXPECT_EQ(FormatList("{2}", {"a"}), "{2}");
}

TEST(Random, RangesStayInBoundsAndCoverThem) {
  Random::Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The upper end is exclusive for whole numbers, so 3 to 7 can come up, whereas the float
    // ranges below may reach both ends.
    const int v = Random::Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seen.insert(v);
    const float f = Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    const float g = Random::Range(-2.0f, 2.0f);
    ASSERT_GE(g, -2.0f);
    ASSERT_LE(g, 2.0f);
  }
  // Five possible values, each met at least once in 2000 draws; a range that missed an end would
  // give fewer.
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0, 1000));
    return v;
  };
  Random::Seed(1234);
  const auto a = draw();
  Random::Seed(1234);
  EXPECT_EQ(draw(), a);
  // Rules out a generator that ignores its seed, which the equality check alone would let through.
  Random::Seed(1235);
  EXPECT_NE(draw(), a);
}

TEST(Uuid, TextFormAndUniqueness) {
  std::set<std::string> ids;
  for (int i = 0; i < 100; ++i) {
    const auto id = Uuid::NewText();
    EXPECT_TRUE(Uuid::IsValidText(id)) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 100u);
  // The groups have the usual 8-4-4-4-12 lengths, yet the text is refused, so the check covers
  // more than lengths and dashes.
  EXPECT_FALSE(Uuid::IsValidText("ABCDEF00-0000-0000-0000-000000000000"));
}

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporary) {
  const auto dir = TempDir("files");
  const auto path = Files::Join(dir, "save.json");
  ASSERT_TRUE(Files::WriteAllText(path, "first"));
  ASSERT_TRUE(Files::WriteAllText(path, "second"));
  EXPECT_EQ(Files::ReadAllText(path).value_or(""), "second");
  EXPECT_FALSE(Files::Exists(path + ".tmp"));
  // Comparing the whole listing also catches a temporary file left under some other name.
  EXPECT_EQ(Files::ListDirectory(dir), std::vector<std::string>{"save.json"});
  fs::remove_all(dir);
}

TEST(Files, FailedWriteKeepsThePreviousFile) {
  const auto dir = TempDir("files-fail");
  const auto path = Files::Join(dir, "save.json");
  ASSERT_TRUE(Files::WriteAllText(path, "intact"));
  // A folder in the way of the temporary file makes the write fail before the rename.
  fs::create_directory(path + ".tmp");
  CaptureLogSink capture;
  EXPECT_FALSE(Files::WriteAllText(path, "lost"));
  EXPECT_EQ(Files::ReadAllText(path).value_or(""), "intact");
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  fs::remove_all(dir);
}

TEST(Files, FoldersAndNames) {
  const auto dir = TempDir("folders");
  const auto nested = Files::Join(dir, "a/b/c");
  EXPECT_TRUE(Files::CreateDirectory(nested));
  EXPECT_TRUE(Files::IsDirectory(nested));
  EXPECT_TRUE(Files::ListDirectory(Files::Join(dir, "missing")).empty());
  // A missing file gives an empty optional, which a caller can tell from an existing file with no
  // text. A missing folder simply lists as empty.
  EXPECT_FALSE(Files::ReadAllText(Files::Join(dir, "missing.txt")));
  EXPECT_TRUE(Files::IsPlainFileName("abc-123.json"));
  // Names that could lead out of a folder are refused. The backslash counts as a separator too.
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "/etc"}) EXPECT_FALSE(Files::IsPlainFileName(bad)) << bad;
  fs::remove_all(dir);
}

TEST(SettingsStore, PersistsEachTypeAndDeletes) {
  const auto dir = TempDir("settings");
  const auto path = Files::Join(dir, "Settings.json");
  {
    // This store ends with its block, so the second one has to get its values from the file that
    // Save wrote.
    SettingsStore s(path);
    EXPECT_FALSE(s.HasKey("Lang"));
    s.SetString("Lang", "German");
    s.SetFloat("Master Volume", 0.25f);
    s.SetInt("Count", 3);
    s.SetInt("Gone", 1);
    s.DeleteKey("Gone");
    ASSERT_TRUE(s.Save());
  }
  SettingsStore s(path);
  EXPECT_EQ(s.GetString("Lang"), "German");
  EXPECT_FLOAT_EQ(s.GetFloat("Master Volume", 1.0f), 0.25f);
  EXPECT_EQ(s.GetInt("Count"), 3);
  EXPECT_FALSE(s.HasKey("Gone"));
  // A key of another type reads as the default, like a missing one.
  EXPECT_EQ(s.GetInt("Lang", -1), -1);
  fs::remove_all(dir);
}

TEST(SettingsStore, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
  const auto dir = TempDir("settings-corrupt");
  const auto path = Files::Join(dir, "Settings.json");
  // JSON cut off in the middle of a string, as after an interrupted write.
  ASSERT_TRUE(Files::WriteAllText(path, "{\"strings\": {\"Lang\": \"Ger"));
  CaptureLogSink capture;
  SettingsStore s(path);
  EXPECT_FALSE(s.HasKey("Lang"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(capture.Contains(".corrupt"));
  // The unreadable text survives unchanged under the new name, and the original path is free, so
  // the Save below cannot overwrite it.
  EXPECT_EQ(Files::ReadAllText(path + ".corrupt").value_or(""), "{\"strings\": {\"Lang\": \"Ger");
  EXPECT_FALSE(Files::Exists(path));
  s.SetString("Lang", "English");
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(SettingsStore(path).GetString("Lang"), "English");
  fs::remove_all(dir);
}

#include "engine/base/DateText.h"

TEST(DateText, LongDateInEachLanguageWithEnglishFallback) {
  const CalendarDate date{2026, 12, 23};  // a Wednesday
  // The region after - or _ plays no part in the choice of language. An unknown or empty code
  // falls back to English.
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"en-GB", "Wednesday, 23 December 2026"}, {"de-DE", "Mittwoch, 23 Dezember 2026"},
      {"fr_FR", "mercredi, 23 décembre 2026"},  {"es", "miércoles, 23 diciembre 2026"},
      {"xx", "Wednesday, 23 December 2026"},    {"", "Wednesday, 23 December 2026"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateText::LongDate(date, c.code), c.expected) << c.code;
  EXPECT_EQ(DateText::LongDate({2024, 2, 29}, "en"), "Thursday, 29 February 2024");
  // The day is padded to two digits. The weekday is worked out from the date, as CalendarDate is
  // given only year, month and day.
  EXPECT_EQ(DateText::LongDate({2000, 1, 1}, "de"), "Samstag, 01 Januar 2000");
}
