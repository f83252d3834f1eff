/*
 * Turns stored comma-separated paths into lists of space numbers. Path checks the index and hands
 * the text to ParsePath, which parses it afresh on each call and keeps the order and any repeats.
 */
#include "pilferwatch/model/CoopPathSpec.h"

#include <charconv>

#include "engine/base/Log.h"

namespace Quorvane::Pilferwatch {

using Engine::Log;

namespace {

std::string_view Trim(std::string_view text) {
  const char* space = " \t\r\n";
  auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<int> CoopPathSpec::ParsePath(std::string_view text) {
  std::vector<int> path;
  size_t start = 0;
  // The <= allows one last pass at the end of the text. For "5,7," that pass finds an empty entry
  // and drops it without a log, while the gap in "5,,7" is logged.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view entry = Trim(text.substr(start, comma - start));
    int value = 0;
    // Parsing must use up the whole entry, so "12a" is rejected, as is a number too large for int.
    auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    if (!entry.empty() && error == std::errc() && end == entry.data() + entry.size()) {
      path.push_back(value);
    } else if (!(entry.empty() && comma == text.size() && start == text.size())) {
      Log::Error("Coop path entry \"{0}\" is not a tile number", std::string(entry));
    }
    start = comma + 1;
  }
  return path;
}

std::vector<int> CoopPathSpec::Path(int index) const {
  if (index < 0 || index >= static_cast<int>(paths.size())) {
    Log::Error("Coop path {0} does not exist", index);
    return {};
  }
  return ParsePath(paths[static_cast<size_t>(index)]);
}

}  // namespace Quorvane::Pilferwatch
