#pragma once
// The four named difficulties, kept as JSON texts and parsed anew on every access so that
// callers always own the object they get.
#include <string>

#include "pilferwatch/model/GameParameters.h"

namespace Quorvane::Pilferwatch {

class StandardParameters {
 public:
  StandardParameters() = default;
  StandardParameters(std::string classic, std::string standard, std::string intermediate, std::string advanced);

  // Reads classic.json, standard.json, intermediate.json and advanced.json from a folder; a
  // missing file is logged and leaves that set at the defaults.
  static StandardParameters FromFolder(const std::string& folder);

  GameParameters Classic() const { return Parse(_classic, "classic"); }
  GameParameters Standard() const { return Parse(_standard, "standard"); }
  GameParameters Intermediate() const { return Parse(_intermediate, "intermediate"); }
  GameParameters Advanced() const { return Parse(_advanced, "advanced"); }
  // The named set of a difficulty; CUSTOM gives a default GameParameters.
  GameParameters ForDifficulty(GameDifficulty difficulty) const;

 private:
  static GameParameters Parse(const std::string& text, const char* which);

  std::string _classic;
  std::string _standard;
  std::string _intermediate;
  std::string _advanced;
};

}  // namespace Quorvane::Pilferwatch
