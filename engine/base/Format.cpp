/*
 * Fills a format from a run-time list of strings; because each argument is text, a numeric spec
 * such as "{0:d}" returns the format unchanged.
 */
#include "engine/base/Format.h"

#include <fmt/args.h>

namespace Quorvane::Engine {

std::string FormatList(std::string_view format, const std::vector<std::string>& args) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const auto& a : args) store.push_back(a);
  try {
    return fmt::vformat(format, store);
  } catch (const fmt::format_error&) {
    return std::string(format);
  }
}

}  // namespace Quorvane::Engine
