// Checks of the common string tables that ship with the app.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/SystemLanguage.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "localization/LocalizationContext.h"

using namespace Quorvane;

namespace {

// QV_SOURCE_DIR has to expand to a string literal, because it is joined to the path simply by
// standing next to it.
const std::string Folder = QV_SOURCE_DIR "/assets/core/strings";
// Each loop over languages below runs on this list. A further language needs an entry here, its
// own table file, and a higher count in the folder test, which expects exactly 4 tables.
const SystemLanguage Shipped[] = {SystemLanguage::English, SystemLanguage::German, SystemLanguage::French,
                                  SystemLanguage::Spanish};

// key -> text, failing the test on a duplicate key or an unreadable file.
std::map<std::string, std::string> ReadTable(SystemLanguage language) {
  // The language name serves twice: it picks the file, and the table's own language field must
  // equal it.
  const std::string path = Folder + "/" + LanguageName(language) + ".json";
  std::map<std::string, std::string> result;
  auto text = Engine::Files::ReadAllText(path);
  EXPECT_TRUE(text.has_value()) << path;
  // ASSERT macros need a function returning void, so a failed read is recorded with EXPECT and the
  // empty map is returned by hand.
  if (!text) return result;
  std::string error;
  auto table = Engine::Json::FromText<StringTable>(*text, &error);
  EXPECT_TRUE(table.has_value()) << path << ": " << error;
  if (!table) return result;
  EXPECT_EQ(table->language, LanguageName(language)) << path;
  for (const auto& entry : table->strings) {
    EXPECT_FALSE(entry.key.empty()) << path;
    EXPECT_FALSE(entry.value.empty()) << path << " " << entry.key;
    // emplace leaves an existing entry alone and returns false, so a duplicate fails the test and
    // the first text stays in the result.
    EXPECT_TRUE(result.emplace(entry.key, entry.value).second) << path << ": duplicate " << entry.key;
  }
  return result;
}

// A multiset ignores order but counts repeats: "{0} of {1}" equals "{1} of {0}", while "{0} {0}"
// differs from "{0}".
std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> found;
  // The search resumes just after the opening brace, not after the closing one, so an inner
  // placeholder is still found: "{a{0}}" first gives "a{0", which is rejected, then "{0}".
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    const std::string inside = text.substr(open + 1, close - open - 1);
    // Digits alone count. "{}", "{name}" and "{0:00}" are passed over, so differences in those are
    // not compared.
    if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string::npos)
      found.insert(text.substr(open, close - open + 1));
  }
  return found;
}

}  // namespace

TEST(ShippedCommonTables, EveryLanguageHasEveryKeyWithTheSamePlaceholders) {
  const auto english = ReadTable(SystemLanguage::English);
  ASSERT_FALSE(english.empty());
  for (SystemLanguage language : Shipped) {
    SCOPED_TRACE(LanguageName(language));
    const auto table = ReadTable(language);
    for (const auto& [key, text] : english) {
      auto it = table.find(key);
      if (it == table.end()) {
        ADD_FAILURE() << "missing " << key;
        continue;
      }
      EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << key;
    }
    // The loop above finds keys missing from a translation; this one finds extra keys. Together
    // they require equal key sets.
    for (const auto& [key, text] : table) EXPECT_TRUE(english.count(key)) << "only here: " << key;
  }
}

TEST(ShippedCommonTables, FrameworkKeysArePresent) {
  const auto english = ReadTable(SystemLanguage::English);
  for (const char* key : {"LABEL_BUTTON_RESET", "LABEL_BUTTON_CLOSE", "LABEL_BUTTON_SAVE", "LABEL_BUTTON_YES",
                          "LABEL_BUTTON_NO", "LABEL_BUTTON_CONTINUE", "LABEL_BUTTON_EDIT", "LABEL_BUTTON_OK",
                          "LABEL_BUTTON_CANCEL", "SETTINGS_VERSION", "QUIT_CONFIRM_TITLE", "QUIT_CONFIRM_MESSAGE",
                          "LOADING_FAILED_TITLE", "LOADING_FAILED_MESSAGE", "SAVE_DAMAGED_MESSAGE"}) {
    EXPECT_TRUE(english.count(key)) << key;
  }
}

TEST(ShippedCommonTables, NativeLanguageNamesMatchTheCode) {
  for (SystemLanguage table : Shipped) {
    const auto strings = ReadTable(table);
    for (SystemLanguage language : Shipped) {
      std::string key = std::string("LANGUAGE_NATIVE_") + LanguageName(language);
      // The cast to unsigned char matters because toupper is undefined for negative values other
      // than EOF. "LANGUAGE_NATIVE_German" becomes "LANGUAGE_NATIVE_GERMAN".
      for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      auto it = strings.find(key);
      ASSERT_NE(it, strings.end()) << LanguageName(table) << " " << key;
      EXPECT_EQ(it->second, NativeLanguageName(language)) << LanguageName(table) << " " << key;
    }
  }
}

TEST(ShippedCommonTables, TheFolderLoadsAsTheCommonContext) {
  LocalizationContext context("CommonLocalization");
  // This has to be an ASSERT, since the next check reads element 0.
  ASSERT_EQ(context.AddTablesFromFolder(Folder), 4);
  EXPECT_EQ(context.LanguageStringTables[0].language, SystemLanguage::English);
  for (SystemLanguage language : Shipped) {
    context.SetLanguage(language);
    EXPECT_EQ(context.CurrentLanguage(), language);
    EXPECT_GT(context.LoadedCount(), 20u) << LanguageName(language);
  }
  context.SetLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(context.TryLookup("LABEL_BUTTON_CLOSE"), "Cerrar");
}
