#pragma once
// An entry of a custom difficulty drop-down list: the profile's save id, and its name shown as
// the localized "DIFFICULTY_CUSTOM_WITH_NAME" text.
#include <string>

namespace Quorvane::Pilferwatch {

class CustomDifficultyOption {
 public:
  static constexpr const char* TextKey = "DIFFICULTY_CUSTOM_WITH_NAME";

  CustomDifficultyOption(std::string name, std::string id);

  // The shown text; follows every rename.
  std::string text;
  std::string saveId;

  const std::string& name() const { return _name; }
  void name(std::string value);

 private:
  std::string _name;
};

// The current language's text of a key; the key itself once the language service has gone.
std::string LocalizedText(const std::string& key);
// Every "%NAME%" of the text replaced by the name.
std::string ReplaceNamePlaceholder(std::string text, const std::string& name);

}  // namespace Quorvane::Pilferwatch
