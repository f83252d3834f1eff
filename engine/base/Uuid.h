#pragma once
// Random 128-bit identifiers in the usual lower-case 8-4-4-4-12 text form (version 4).
#include <string>

namespace Quorvane::Engine {

class Uuid {
 public:
  static std::string NewText();
  static bool IsValidText(const std::string& text);
};

}  // namespace Quorvane::Engine
