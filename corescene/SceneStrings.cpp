/*
 * Collects a scene's string tables from a bundle or a folder into a context, which the component
 * hands to the language service on waking. Finding no tables is only logged, and the caller still
 * gets a context.
 */
#include "corescene/SceneStrings.h"

#include <vector>

#include "engine/base/Log.h"
#include "localization/Localization.h"

namespace Quorvane::Core {

using namespace Engine;

std::unique_ptr<LocalizationContext> SceneStrings::FromBundle(const ContentBundle& bundle, std::string name) {
  auto context = std::make_unique<LocalizationContext>(std::move(name));
  std::vector<TextAsset> files;
  for (const std::string& path : bundle.List(StringsFolder)) {
    // A file whose bytes cannot be fetched is passed on as empty text.
    files.push_back({path, std::string(bundle.Bytes(path).value_or(""))});
  }
  if (context->AddTables(std::move(files)) == 0) {
    Log::Error("No string tables for {0} in the content bundle {1}", context->Name(), bundle.Name());
  }
  return context;
}

std::unique_ptr<LocalizationContext> SceneStrings::FromFolder(const std::string& folder, std::string name) {
  auto context = std::make_unique<LocalizationContext>(std::move(name));
  if (context->AddTablesFromFolder(folder) == 0) {
    Log::Error("No string tables for {0} in {1}", context->Name(), folder);
  }
  return context;
}

void SceneStrings::Awake() {
  if (!_context) return;
  // The service gets a bare pointer; ownership stays with this component.
  if (Localization* service = Localization::Instance()) service->SetContext(_context.get());
}

}  // namespace Quorvane::Core
