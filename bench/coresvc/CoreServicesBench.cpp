// A language switch of a screen full of localized texts, and the save of a large game state.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AppSettings.h"
#include "core/GameManager.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedText.h"
#include "localization/Localization.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Engine;

// The fresh identifier in the name keeps runs from sharing settings or saves. The caller removes
// the folder when it is done.
std::string TempFolder(const char* what) {
  const auto path = std::filesystem::temp_directory_path() / (std::string(what) + "-" + Uuid::NewText());
  std::filesystem::create_directories(path);
  return path.string();
}

// Keys run from KEY_0 to KEY_(keys - 1) whatever the language, so only the prefix shows which
// table a text came from.
std::string Table(SystemLanguage language, int keys, const std::string& prefix) {
  StringTable table;
  table.language = LanguageName(language);
  for (int i = 0; i < keys; ++i) {
    table.strings.push_back({"KEY_" + std::to_string(i), prefix + " text number " + std::to_string(i)});
  }
  return Json::ToText(table);
}

void LanguageSwitchOf300Texts(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const std::string data = TempFolder("qv-bench-l10n");
  Paths::SetDataFolder(data);
  // Settings and localization are process-wide, so they are reset once the data folder has moved;
  // otherwise state from an earlier benchmark could carry over into this one.
  SettingsStore::ResetInstance();
  AppSettings::ResetForTesting();
  Localization::ResetForTesting();
  const std::string common = data + "/common";
  std::filesystem::create_directories(common);
  Files::WriteAllText(common + "/English.json", Table(SystemLanguage::English, 40, "Common"));
  Files::WriteAllText(common + "/German.json", Table(SystemLanguage::German, 40, "Gemein"));
  Localization::SetCommonTablesFolder(common);
  {
    // The application lives in an inner block so that it is gone before the services are reset and
    // the folder is deleted.
    Application app;
    LocalizationContext scene("Bench");
    scene.AddTable(SystemLanguage::English, "English", {"English.json", Table(SystemLanguage::English, 300, "Scene")});
    scene.AddTable(SystemLanguage::German, "Deutsch", {"German.json", Table(SystemLanguage::German, 300, "Szene")});
    Localization::Instance()->SetContext(&scene);
    std::vector<UI::LocalizedText*> texts;
    for (int i = 0; i < 300; ++i) {
      texts.push_back(UI::LocalizedText::AddTo(*Object::Create("Text" + std::to_string(i)), "KEY_" + std::to_string(i)));
    }
    // One frame runs untimed, so that first-frame work on the 300 new texts stays out of the
    // measurement.
    app.RunFrame();
    bool german = false;
    for (auto _ : state) {
      // Flipping before the call makes consecutive iterations ask for different languages, so none
      // of them repeats the language just set.
      german = !german;
      Localization::Instance()->SetLanguage(german ? SystemLanguage::German : SystemLanguage::English);
    }
    // The last text uses KEY_299, which the 40-key common tables lack, so only the scene table can
    // supply it. After three iterations german is true and the text must contain "Szene";
    // otherwise the timing would describe a switch that the texts ignored.
    if (texts.back()->GetText().find(german ? "Szene" : "Scene") == std::string::npos) {
      state.SkipWithError("the texts did not follow the language");
    }
  }
  Localization::ResetForTesting();
  Localization::SetCommonTablesFolder({});
  AppSettings::ResetForTesting();
  SettingsStore::ResetInstance();
  std::filesystem::remove_all(data);
}
BENCHMARK(LanguageSwitchOf300Texts)->Unit(benchmark::kMillisecond);

struct BenchMove {
  int TileId = 0;
  int Turn = 0;
  bool Crime = false;
  std::string Note;
  QV_FIELDS(TileId, Turn, Crime, Note)
};
struct BenchState {
  std::string Difficulty = "HARD";
  std::vector<BenchMove> History;
  QV_FIELDS(Difficulty, History)
};

class BenchManager final : public GameManager<BenchState> {
 public:
  BenchManager() : GameManager(::Quorvane::GameInfo{false, "Bench", "bench", "bench-save.json", ""}) {}
};

void SaveOf100KilobyteState(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const std::string data = TempFolder("qv-bench-save");
  Paths::SetDataFolder(data);
  {
    Application app;
    auto* manager = Object::Create("Manager")->AddComponent<BenchManager>();
    manager->NewGame();
    // Grows the history until the serialized state reaches 102,400 bytes, so the size follows the
    // real JSON text instead of an estimate. Serializing everything again for each entry is slow,
    // but it happens before timing starts. Tile ids cycle through 100 to 499; entry 7 gets tile
    // 107, turn 7 and Crime true.
    for (int i = 0; Json::ToText(manager->GameState()).size() < 100 * 1024; ++i) {
      manager->GameState().History.push_back({100 + i % 400, i, i % 7 == 0, "moved along the street"});
    }
    // Measured once before the loop, as the state gains no moves during it; throughput is this
    // size times the number of saves.
    const auto bytes = static_cast<int64_t>(Json::ToText(manager->GameState()).size());
    for (auto _ : state) manager->SaveGame();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["state_bytes"] = static_cast<double>(bytes);
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(SaveOf100KilobyteState)->Unit(benchmark::kMillisecond);

}  // namespace
