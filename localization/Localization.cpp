/*
 * Keeps one language service, created on demand, and answers lookups from two layers, the scene's
 * context first and the common one second. Construction takes the language from the settings
 * through Init; a scene then installs its context with SetContext. SetLanguage brings both
 * contexts up to date before it tells the listeners. The scene context is not owned, so its use
 * goes through SceneContext, which checks that it is still alive.
 */
#include "localization/Localization.h"

#include <optional>

#include "core/AppSettings.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

namespace Quorvane {
namespace {

using Engine::Log;

struct ServiceState {
  std::unique_ptr<Localization> Instance;
  bool ApplicationIsQuitting = false;
  // No value means the built-in folder; ResetForTesting leaves a chosen folder in place.
  std::optional<std::string> CommonFolder;
};

ServiceState& State() {
  // Built on first use, so it is ready whatever order other static objects are initialised in.
  static ServiceState state;
  return state;
}

}  // namespace

Localization* Localization::Instance() {
  auto& state = State();
  if (!state.Instance && !state.ApplicationIsQuitting) {
    // The common context may be null here; the service is still made, but IsReady stays false and
    // Lookup returns its missing marker.
    state.Instance = std::make_unique<Localization>(LoadCommonContext());
  }
  return state.Instance.get();
}

void Localization::DestroyInstance() {
  auto& state = State();
  // Set before the reset, so code running during the service's destruction cannot make Instance()
  // create another.
  state.ApplicationIsQuitting = true;
  state.Instance.reset();
}

bool Localization::IsApplicationQuitting() { return State().ApplicationIsQuitting; }

void Localization::ResetForTesting() {
  auto& state = State();
  state.Instance.reset();
  state.ApplicationIsQuitting = false;
}

void Localization::SetCommonTablesFolder(std::string folder) { State().CommonFolder = std::move(folder); }

std::string Localization::CommonTablesFolder() {
  const auto& folder = State().CommonFolder;
  if (folder) return *folder;
  return Engine::Files::Join(Engine::Files::Join(Engine::Paths::ResourcesFolder(), "core"), "strings");
}

std::unique_ptr<LocalizationContext> Localization::LoadCommonContext() {
  auto context = std::make_unique<LocalizationContext>(CommonContextName);
  const std::string folder = CommonTablesFolder();
  if (context->AddTablesFromFolder(folder) == 0) {
    Log::Error("No string tables for {0} in {1}", CommonContextName, folder);
    return nullptr;
  }
  return context;
}

Localization::Localization(std::unique_ptr<LocalizationContext> commonContext)
    : _commonContext(std::move(commonContext)) {
  Init();
}

void Localization::Init() {
  // Late in shutdown the settings are gone; English keeps lookups working.
  const AppSettings* settings = AppSettings::Instance();
  const SystemLanguage language = settings ? settings->Language() : FallbackLanguage;
  SetLanguage(language);
  if (_commonContext) _commonContext->SetLanguage(language);
}

void Localization::SetLanguage(SystemLanguage language) {
  const SystemLanguage old = _currentLanguage;
  _currentLanguage = language;
  if (auto* context = SceneContext()) context->SetLanguage(language);
  if (_commonContext) _commonContext->SetLanguage(language);
  // Raised last, so a handler that looks up its text already gets the new language. Setting
  // English while English is current still updates the contexts but calls no listener.
  if (old != language) LanguageChanged.Invoke();
}

void Localization::SetContext(LocalizationContext* context) {
  // Must be read before the pointer and token are overwritten, since it asks about the outgoing
  // context.
  const bool oldAlive = SceneContext() != nullptr;
  _context = context;
  _contextAlive = context ? context->LifeToken() : std::weak_ptr<const void>();
  // The new context catches up with the current language before any listener redraws from it.
  if (context) context->SetLanguage(_currentLanguage);
  if (oldAlive) {
    LanguageChanged.RemoveAllListeners();
  } else {
    LanguageChanged.Invoke();
  }
}

LocalizationContext* Localization::SceneContext() const {
  // An expired token means the context is destroyed, so the pointer is not handed out.
  if (!_context || _contextAlive.expired()) return nullptr;
  return _context;
}

std::vector<Localization::LanguageInfo> Localization::SupportedLanguages() const {
  std::vector<LanguageInfo> result;
  if (const auto* context = SceneContext()) {
    result.reserve(context->LanguageStringTables.size());
    for (const auto& table : context->LanguageStringTables)
      result.push_back({table.language, table.nativeLanguageName});
  }
  return result;
}

std::string Localization::Lookup(std::string_view key) const {
  const char* languageName = LanguageName(_currentLanguage);
  const LocalizationContext* context = SceneContext();
  if (!context || !_commonContext) {
    Log::Error("Localization context not set looking up {0} for language {1}", key, languageName);
  } else {
    // A key present in both contexts gives the scene's text, which lets a scene override a common
    // string.
    if (const auto* text = context->Find(key)) return *text;
    if (const auto* text = _commonContext->Find(key)) return *text;
    Log::Warning("Missing string {0} for language {1}", key, languageName);
  }
  return Engine::Format("[MISSING {0}] {1}", languageName, key);
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& args) const {
  // For a missing key the marker text itself serves as the format.
  return Engine::FormatList(Lookup(key), args);
}

}  // namespace Quorvane
