/*
 * Keeps the JSON texts of four difficulty sets and turns them into GameParameters. A set that
 * cannot be read or parsed is logged and replaced by default parameters, so callers get a usable
 * object either way.
 */
#include "pilferwatch/model/StandardParameters.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Quorvane::Pilferwatch {

using Engine::Files;
using Engine::Log;

StandardParameters::StandardParameters(std::string classic, std::string standard, std::string intermediate,
                                       std::string advanced)
    : _classic(std::move(classic)),
      _standard(std::move(standard)),
      _intermediate(std::move(intermediate)),
      _advanced(std::move(advanced)) {}

StandardParameters StandardParameters::FromFolder(const std::string& folder) {
  auto read = [&](const char* file) {
    auto path = Files::Join(folder, file);
    auto text = Files::ReadAllText(path);
    if (!text) {
      Log::Error("Parameter set {0} could not be read", path);
      // The empty text marks a failed read; the other files are still loaded.
      return std::string();
    }
    return *text;
  };
  return StandardParameters(read("classic.json"), read("standard.json"), read("intermediate.json"),
                            read("advanced.json"));
}

GameParameters StandardParameters::ForDifficulty(GameDifficulty difficulty) const {
  switch (difficulty) {
    case GameDifficulty::STANDARD: return Standard();
    case GameDifficulty::INTERMEDIATE: return Intermediate();
    case GameDifficulty::ADVANCED: return Advanced();
    case GameDifficulty::CLASSIC: return Classic();
    case GameDifficulty::CUSTOM: break;
  }
  // CUSTOM has no stored set, so it gets the defaults, as does a value outside the enumeration.
  return GameParameters();
}

GameParameters StandardParameters::Parse(const std::string& text, const char* which) {
  // Returns without a message, since FromFolder has already logged a file it could not read.
  if (text.empty()) return GameParameters();
  std::string error;
  auto parameters = Engine::Json::FromText<GameParameters>(text, &error);
  if (!parameters) {
    Log::Error("The {0} parameter set could not be read: {1}", which, error);
    return GameParameters();
  }
  return *parameters;
}

}  // namespace Quorvane::Pilferwatch
