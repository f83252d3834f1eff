// Lookups and language switches on a scene table of 2,000 keys over the shipped common tables.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AppSettings.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Uuid.h"
#include "localization/Localization.h"

using namespace Quorvane;

namespace {

constexpr int KeyCount = 2000;

std::string Key(int i) { return "BENCH_TEXT_KEY_" + std::to_string(i); }

std::string Table(SystemLanguage language) {
  StringTable table;
  table.language = LanguageName(language);
  for (int i = 0; i < KeyCount; ++i)
    table.strings.push_back({Key(i), std::string(LanguageName(language)) + " text number " + std::to_string(i)});
  return Engine::Json::ToText(table);
}

struct Setup {
  Setup() {
    Engine::Log::SetConsoleEnabled(false);
    dir = std::filesystem::temp_directory_path() / ("qv-l10n-bench-" + Engine::Uuid::NewText());
    Engine::Paths::SetDataFolder(dir.string());
    Localization::SetCommonTablesFolder(QV_SOURCE_DIR "/assets/core/strings");
    service = std::make_unique<Localization>(Localization::LoadCommonContext());
    scene.AddTable(SystemLanguage::English, "English", {"Bench/English.json", Table(SystemLanguage::English)});
    scene.AddTable(SystemLanguage::German, "Deutsch", {"Bench/German.json", Table(SystemLanguage::German)});
    service->SetContext(&scene);
    for (int i = 0; i < KeyCount; ++i) keys.push_back(Key(i));
  }
  ~Setup() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
  LocalizationContext scene{"Bench"};
  std::unique_ptr<Localization> service;
  std::vector<std::string> keys;
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

// Each iteration looks up the next of the 2,000 keys, so the table is not one hot entry.
void BM_LookupSceneKey(benchmark::State& state) {
  auto& s = Shared();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.service->Lookup(s.keys[i]));
    if (++i == s.keys.size()) i = 0;
  }
}
BENCHMARK(BM_LookupSceneKey);

// A key only the common table has: the scene table is searched first.
void BM_LookupCommonKey(benchmark::State& state) {
  auto& s = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(s.service->Lookup("LABEL_BUTTON_CLOSE"));
}
BENCHMARK(BM_LookupCommonKey);

void BM_FormatLookup(benchmark::State& state) {
  auto& s = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(s.service->FormatArgs("SETTINGS_VERSION", "1.2.3"));
}
BENCHMARK(BM_FormatLookup);

// Switching reloads the 2,000-key scene table and the common table.
void BM_SwitchLanguage(benchmark::State& state) {
  auto& s = Shared();
  bool german = false;
  for (auto _ : state) {
    german = !german;
    s.service->SetLanguage(german ? SystemLanguage::German : SystemLanguage::English);
  }
  s.service->SetLanguage(SystemLanguage::English);
}
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMicrosecond);

}  // namespace
