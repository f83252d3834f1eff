#pragma once
// The app's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvane::App {

struct Options {
  bool Headless = false;
  std::string DataDir;        // empty: the per-user default
  std::optional<uint64_t> Seed;
  int Width = 0;              // 0: the backend's default size
  int Height = 0;
  std::string Scene;          // empty: the default start scene
  std::string Script;         // a script file to run
  std::optional<int> Frames;  // run this many frames, then exit
  std::string Screenshot;     // PNG of the last frame, written at exit
  bool Help = false;
};

struct ParsedOptions {
  Options Value;
  std::string Error;  // empty when the line was good
  bool Ok() const { return Error.empty(); }
};

// Reads argv[1..]; both "--size 540x960" and "--size=540x960" are accepted.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace Quorvane::App
