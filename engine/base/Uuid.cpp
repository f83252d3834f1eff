/*
 * Draws version 4 ids from its own random generator and checks that a text has the same lower-case
 * shape.
 */
#include "engine/base/Uuid.h"

#include <cstdio>
#include <random>

namespace Quorvane::Engine {

std::string Uuid::NewText() {
  // Independent of the seeded game generator, so a fixed seed never repeats ids across runs.
  static std::mt19937_64 gen{std::random_device{}()};
  uint64_t hi = gen(), lo = gen();
  // Replaces bits 12 to 15 with the version digit, which opens the third group: low bits abcd
  // become 4bcd.
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  // Sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  char buf[37];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return buf;
}

bool Uuid::IsValidText(const std::string& text) {
  // Only the shape is tested: version and variant digits may be any lower-case hex digit.
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

}  // namespace Quorvane::Engine
