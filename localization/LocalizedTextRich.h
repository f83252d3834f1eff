#pragma once
// A rich text shown by key, markup and all, in the current language (see KeyedText).
#include "engine/ui/RichText.h"
#include "localization/KeyedText.h"

namespace Quorvane::UI {

using LocalizedTextRich = KeyedText<Engine::RichText>;
extern template class KeyedText<Engine::RichText>;

}  // namespace Quorvane::UI
