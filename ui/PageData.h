#pragma once
// The record handed to a page or overlay each time it is shown; pages that take input derive
// their own and cast in Configure. Shared, so a queued overlay request keeps its record alive
// until the overlay is shown again after stepping aside.
#include <memory>

namespace Quorvane::UI {

class PageData {
 public:
  virtual ~PageData() = default;
};

using PageDataPtr = std::shared_ptr<PageData>;

}  // namespace Quorvane::UI
