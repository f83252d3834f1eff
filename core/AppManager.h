#pragma once
// Keeps the app-wide options record in "Options.json" in the data folder.
#include <string>

#include "core/Options.h"
#include "engine/core/Object.h"

namespace Quorvane::Core {

class AppManager final : public Engine::Component {
 public:
  static constexpr const char* OptionsFileName = "Options.json";

  // The live manager, or null.
  static AppManager* Instance();

  const Core::Options& Options() const { return _options; }
  Core::Options& Options() { return _options; }
  const std::string& OptionsPath() const { return _optionsPath; }

  // Reads the file; with no file, or one that cannot be read, starts from fresh options.
  void LoadOptions();
  void SaveOptions();
  // Fresh options, written at once.
  void ResetOptions();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Core::Options _options;
  std::string _optionsPath;
};

}  // namespace Quorvane::Core
