/*
 * Writes string tables as JSON text for the tests and gives each service test its own data folder
 * and newly reset singletons. TableText makes the text, AddTable hands it to a context under a
 * matching name, and ServicesTest brackets each test with the resets.
 */
#pragma once
// Shared fixture pieces: string tables written in the test, and a fresh run of the services.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AppSettings.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"
#include "localization/Localization.h"

namespace Quorvane::Testing {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Entries are kept as a list, so their order and repeated keys reach the JSON unchanged; the
// duplicate key test depends on this.
inline std::string TableText(SystemLanguage language, const Entries& entries) {
  StringTable table;
  table.language = LanguageName(language);
  for (const auto& [key, value] : entries) table.strings.push_back({key, value});
  return Engine::Json::ToText(table, true);
}

inline void AddTable(LocalizationContext& context, SystemLanguage language, const Entries& entries) {
  // Gives names such as "Scene/German.json", the same form that tables loaded from a folder get.
  context.AddTable(language, NativeLanguageName(language),
                   {context.Name() + "/" + LanguageName(language) + ".json", TableText(language, entries)});
}

// A temp data folder, the device set to `deviceLocale`, no services alive.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dataDir = (std::filesystem::temp_directory_path() / ("qv-l10n-" + Engine::Uuid::NewText())).string();
    std::filesystem::create_directories(_dataDir);
    // Set before the store is reset, so that the next store finds its file in the new folder.
    Engine::Paths::SetDataFolder(_dataDir);
    Engine::SettingsStore::ResetInstance();
    AppSettings::ResetForTesting();
    Localization::ResetForTesting();
    // A fixed locale keeps the machine's own language out of the tests.
    AppSettings::SetPreferredLocalesProvider([] { return std::vector<std::string>{"en-US"}; });
    Engine::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Localization::ResetForTesting();
    AppSettings::ResetForTesting();
    AppSettings::SetPreferredLocalesProvider(nullptr);
    Engine::SettingsStore::ResetInstance();
    Engine::Log::SetConsoleEnabled(true);
    // Removed last, after the services and the store that use it are gone.
    std::filesystem::remove_all(_dataDir);
  }
  std::string _dataDir;
};

}  // namespace Quorvane::Testing
