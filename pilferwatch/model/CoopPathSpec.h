#pragma once
// Escape paths of the cooperative modes: each one a comma-separated list of space numbers, from
// the thief's first space to the space where it escapes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

namespace Quorvane::Pilferwatch {

struct CoopPathSpec {
  std::vector<std::string> paths;
  QV_FIELDS(paths)

  // Splits at commas; white space around a number is allowed. An entry that is no number is
  // logged and left out.
  static std::vector<int> ParsePath(std::string_view text);
  // The path at an index, parsed; empty (and logged) when there is none.
  std::vector<int> Path(int index) const;
};

}  // namespace Quorvane::Pilferwatch
