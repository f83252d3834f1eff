/*
 * Turns the argument list into Options, or into an error text at the first argument it cannot
 * accept. ParseOptions walks the list once, splits "--name=value" forms, and leaves numbers and
 * sizes to strict helpers that must consume the whole text. On an error the values read so far
 * stay in the result, so callers must test Ok before using them.
 */
#include "app/Options.h"

#include <charconv>
#include <limits>

namespace Quorvane::App {

namespace {

template <class T>
bool ParseWhole(const std::string& s, T& out) {
  // from_chars would take "-5" for a signed type, so signs are refused up front, "-0" included.
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  // Both tests are needed: "12x" parses as 12 but stops before the x, and a number too large for T
  // sets ec.
  return ec == std::errc() && ptr == end;
}

// "WxH" with both sides 1..16384.
bool ParseSize(const std::string& s, int& width, int& height) {
  // For "540x960" x is 3, giving "540" and "960". "540x" fails on its empty second half, and
  // "1x2x3" on "2x3".
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  if (!ParseWhole(s.substr(0, x), width) || !ParseWhole(s.substr(x + 1), height)) return false;
  constexpr int Largest = 16384;
  return width >= 1 && height >= 1 && width <= Largest && height <= Largest;
}

}  // namespace

// The default sizes in this text must agree with WindowOptions and HeadlessOptions, which Run
// leaves untouched without --size.
const char* UsageText() {
  return "usage: quorvane [--headless] [--data-dir DIR] [--seed N] [--size WxH] [--scene NAME]\n"
         "                [--script FILE] [--frames N] [--screenshot FILE]\n"
         "  --headless         run without a window (manual clock, offscreen rendering)\n"
         "  --data-dir DIR     keep settings and saved games in DIR\n"
         "  --seed N           seed the random generator\n"
         "  --size WxH         screen size in pixels (window 540x960, headless 1080x1920)\n"
         "  --scene NAME       start in this scene\n"
         "  --script FILE      run an automation script, exit 1 when it fails\n"
         "  --frames N         run N frames, then exit\n"
         "  --screenshot FILE  write the last frame as a PNG at exit\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.Value;
  auto fail = [&](std::string message) {
    result.Error = std::move(message);
    return result;
  };
  // A repeated option overwrites the earlier value, so the last one counts.
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only the first = splits, so "--data-dir=a=b" gives the value "a=b". The value is cut out
    // before name is shortened.
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    auto flag = [&]() -> bool {
      if (inlineValue) {
        result.Error = name + " takes no value";
        return false;
      }
      return true;
    };
    auto value = [&](std::string& out) -> bool {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Moves the loop's own index on, so the value is not read again as an option.
        out = args[++i];
      } else {
        result.Error = name + " needs a value";
        return false;
      }
      // Refused because an empty string in Options means that the option was not given.
      if (out.empty()) {
        result.Error = name + " needs a value";
        return false;
      }
      return true;
    };
    std::string v;
    if (name == "--headless") {
      if (!flag()) return result;
      o.Headless = true;
    } else if (name == "--help" || name == "-h") {
      if (!flag()) return result;
      // Parsing goes on after --help, so a bad option later in the line is still an error.
      o.Help = true;
    } else if (name == "--data-dir") {
      if (!value(o.DataDir)) return result;
    } else if (name == "--seed") {
      if (!value(v)) return result;
      uint64_t seed = 0;
      if (!ParseWhole(v, seed)) return fail("--seed needs a whole number from 0, not \"" + v + "\"");
      o.Seed = seed;
    } else if (name == "--size") {
      if (!value(v)) return result;
      if (!ParseSize(v, o.Width, o.Height)) return fail("--size needs WIDTHxHEIGHT in pixels, not \"" + v + "\"");
    } else if (name == "--scene") {
      if (!value(o.Scene)) return result;
    } else if (name == "--script") {
      if (!value(o.Script)) return result;
    } else if (name == "--frames") {
      if (!value(v)) return result;
      int frames = 0;
      if (!ParseWhole(v, frames)) return fail("--frames needs a whole number from 0, not \"" + v + "\"");
      // 0 is stored as a given count, which differs from leaving the option out.
      o.Frames = frames;
    } else if (name == "--screenshot") {
      if (!value(o.Screenshot)) return result;
    } else {
      // Quotes the whole argument, since name may have lost its value part by now.
      return fail("unknown option \"" + args[i] + "\"");
    }
  }
  return result;
}

}  // namespace Quorvane::App
