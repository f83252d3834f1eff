#pragma once
// The app-wide language service: the current language, the current scene's string context over
// the common one, lookups by key, and a notification when the language changes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SystemLanguage.h"
#include "engine/base/Format.h"
#include "localization/LanguageChangedEvent.h"
#include "localization/LocalizationContext.h"

namespace Quorvane {

class Localization {
 public:
  struct LanguageInfo {
    SystemLanguage language = SystemLanguage::English;
    std::string nativeLanguageName;
  };

  // The resource name of the common tables, shared by every scene.
  static constexpr const char* CommonContextName = "CommonLocalization";

  // The single service, made on first use (common tables loaded, language taken from the app
  // settings); none once the app has begun to quit.
  static Localization* Instance();
  static void DestroyInstance();
  static bool IsApplicationQuitting();
  static void ResetForTesting();
  // The folder of the common "<Language>.json" tables; by default the built-in resources'
  // "core/strings".
  static void SetCommonTablesFolder(std::string folder);
  static std::string CommonTablesFolder();
  // The common tables read from CommonTablesFolder(); null (and an error logged) when there are none.
  static std::unique_ptr<LocalizationContext> LoadCommonContext();

  // A service over the given common context (null: none); runs Init.
  explicit Localization(std::unique_ptr<LocalizationContext> commonContext);
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Takes the language from the app settings and applies it to both contexts.
  void Init();

  // The language asked for last, even where a context had to fall back to English.
  SystemLanguage Language() const { return _currentLanguage; }
  // Switches both contexts; raises LanguageChanged when the value differs.
  void SetLanguage(SystemLanguage language);

  // Installs a scene's context (not owned; it must outlive its use or be replaced). When the
  // previous context is still alive its scene is being left, so its listeners are dropped;
  // otherwise the listeners are told to refresh.
  void SetContext(LocalizationContext* context);
  // The scene context, or null when none was set or it has gone with its scene.
  LocalizationContext* SceneContext() const;
  LocalizationContext* CommonContext() const { return _commonContext.get(); }

  // One entry per table of the scene context, in its order; empty without a scene context.
  std::vector<LanguageInfo> SupportedLanguages() const;
  bool IsReady() const { return SceneContext() != nullptr && _commonContext != nullptr; }

  // The scene's text, else the common text, else "[MISSING <language>] <key>" with a warning.
  std::string Lookup(std::string_view key) const;
  // Lookup(key) as a format, its "{0}", "{1}" ... filled with the arguments.
  std::string Format(std::string_view key, const std::vector<std::string>& args) const;
  template <class... Args>
  std::string FormatArgs(std::string_view key, const Args&... args) const {
    return Format(key, std::vector<std::string>{fmt::format("{}", args)...});
  }

  // Listeners run synchronously inside SetLanguage and SetContext.
  LanguageChangedEvent LanguageChanged;

 private:
  SystemLanguage _currentLanguage = SystemLanguage::English;
  LocalizationContext* _context = nullptr;
  std::weak_ptr<const void> _contextAlive;
  std::unique_ptr<LocalizationContext> _commonContext;
};

}  // namespace Quorvane
