#pragma once
// The app-wide options record kept in "Options.json"; it has no fields yet, but the file exists
// from the first start so later versions can add some without a special first run.
#include "engine/base/Json.h"

namespace Quorvane::Core {

struct Options {
  template <class S, class V>
  static void VisitFieldsOf(S&, V&) {}
};

}  // namespace Quorvane::Core
