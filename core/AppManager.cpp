/*
 * Reads the options record from its JSON file when the component awakes, and publishes that
 * component as the global instance. Awake settles the path before loading, because loading, saving
 * and resetting all use it. Edits made through the mutable accessor stay in memory until
 * SaveOptions runs, which ResetOptions does itself.
 */
#include "core/AppManager.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

namespace Quorvane::Core {

using namespace Engine;

namespace {
AppManager* g_instance = nullptr;
}

AppManager* AppManager::Instance() { return g_instance; }

void AppManager::Awake() {
  g_instance = this;
  _optionsPath = Files::Join(Paths::DataFolder(), OptionsFileName);
  LoadOptions();
}

void AppManager::OnDestroy() {
  // A manager destroyed after another has awoken must not clear the pointer to the newer one.
  if (g_instance == this) g_instance = nullptr;
}

void AppManager::LoadOptions() {
  if (!Files::Exists(_optionsPath)) {
    ResetOptions();
    return;
  }
  const auto text = Files::ReadAllText(_optionsPath);
  std::string error = text ? std::string() : std::string("the file cannot be read");
  std::optional<Core::Options> read = text ? Json::FromText<Core::Options>(*text, &error) : std::nullopt;
  if (!read) {
    // The options are the app's own; fresh ones are better than none.
    Log::Warning("Options file {0} cannot be read ({1}); starting from fresh options", _optionsPath, error);
    ResetOptions();
    return;
  }
  _options = *read;
}

void AppManager::SaveOptions() {
  if (!Files::WriteAllText(_optionsPath, Json::ToText(_options))) {
    Log::Error("Options file {0} cannot be written", _optionsPath);
  }
}

void AppManager::ResetOptions() {
  _options = Core::Options{};
  SaveOptions();
}

}  // namespace Quorvane::Core
