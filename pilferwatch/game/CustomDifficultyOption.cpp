/*
 * Builds the label of a custom difficulty by putting its name into a localized text, anew on each
 * rename.
 */
#include "pilferwatch/game/CustomDifficultyOption.h"

#include <string_view>

#include "localization/Localization.h"

namespace Quorvane::Pilferwatch {

std::string LocalizedText(const std::string& key) {
  Localization* localization = Localization::Instance();
  return localization ? localization->Lookup(key) : key;
}

std::string ReplaceNamePlaceholder(std::string text, const std::string& name) {
  constexpr std::string_view placeholder = "%NAME%";
  // The search resumes behind the inserted name, so a name containing "%NAME%" cannot loop
  // forever. With "Hard", "%NAME% / %NAME%" is replaced at 0, searched from 4 and replaced again
  // at 7.
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + name.size())) {
    text.replace(at, placeholder.size(), name);
  }
  return text;
}

CustomDifficultyOption::CustomDifficultyOption(std::string name, std::string id) : saveId(std::move(id)) {
  this->name(std::move(name));
}

void CustomDifficultyOption::name(std::string value) {
  _name = std::move(value);
  text = ReplaceNamePlaceholder(LocalizedText(TextKey), _name);
}

}  // namespace Quorvane::Pilferwatch
