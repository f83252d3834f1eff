#include "engine/base/Json.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace Quorvane::Engine::Json {

namespace Detail {

Value FloatToValue(double value, bool isFloat) {
  if (!std::isfinite(value)) return Value(0.0);  // JSON has no NaN or infinity
  if (isFloat) {
    // The shortest text that reads back as the same float, so 0.1f is written as 0.1.
    const std::string text = fmt::format("{}", static_cast<float>(value));
    return Value(std::strtod(text.c_str(), nullptr));
  }
  return Value(value);
}

}  // namespace Detail

ReadResult Parse(std::string_view text, Value& out) {
  try {
    out = Value::parse(text.begin(), text.end());
    return {};
  } catch (const Value::parse_error& e) {
    return {false, fmt::format("JSON parse error at byte {}: {}", e.byte, e.what())};
  } catch (const std::exception& e) {
    return {false, fmt::format("JSON error: {}", e.what())};
  }
}

std::string Dump(const Value& value, bool pretty) {
  // Replace invalid UTF-8 instead of throwing.
  return value.dump(pretty ? 2 : -1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace Quorvane::Engine::Json
