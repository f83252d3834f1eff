#pragma once
// A scene's own string tables, carried by its root object and handed to the language service
// when that object wakes, so the scene's texts come before the common ones. A game's tables come
// from its content bundle ("strings/<Language>.json"), the hub's from its built-in folder.
#include <memory>
#include <string>

#include "engine/content/ContentBundle.h"
#include "engine/core/Object.h"
#include "localization/LocalizationContext.h"

namespace Quorvane::Core {

class SceneStrings final : public Engine::Component {
 public:
  static constexpr const char* StringsFolder = "strings";

  // The tables of `bundle`'s strings folder; an error is logged when it has none.
  static std::unique_ptr<LocalizationContext> FromBundle(const Engine::ContentBundle& bundle, std::string name);
  // The "<Language>.json" tables of a folder; an error is logged when it has none.
  static std::unique_ptr<LocalizationContext> FromFolder(const std::string& folder, std::string name);

  explicit SceneStrings(std::unique_ptr<LocalizationContext> context) : _context(std::move(context)) {}

  // Null when the tables could not be found.
  LocalizationContext* Context() const { return _context.get(); }

 protected:
  void Awake() override;

 private:
  std::unique_ptr<LocalizationContext> _context;
};

}  // namespace Quorvane::Core
