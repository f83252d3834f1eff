#pragma once
// Positional "{0}" formatting that never throws: a bad format string yields the raw text.
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane::Engine {

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return std::string(format);
  } else {
    try {
      return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error&) {
      return std::string(format);
    }
  }
}

// For string-table formats whose arguments are only known at run time.
std::string FormatList(std::string_view format, const std::vector<std::string>& args);

}  // namespace Quorvane::Engine
