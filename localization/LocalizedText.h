#pragma once
// A plain UI text shown by key in the current language (see KeyedText).
#include "engine/ui/Text.h"
#include "localization/KeyedText.h"

namespace Quorvane::UI {

using LocalizedText = KeyedText<Engine::Text>;
extern template class KeyedText<Engine::Text>;

}  // namespace Quorvane::UI
