/*
 * Parses the arguments and starts the app; errors go to stderr with exit code 2 and are checked
 * before --help, which prints to stdout and exits 0.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = Quorvane::App::ParseOptions(args);
  if (!parsed.Ok()) {
    std::cerr << "quorvane: " << parsed.Error << "\n" << Quorvane::App::UsageText();
    return 2;
  }
  if (parsed.Value.Help) {
    std::cout << Quorvane::App::UsageText();
    return 0;
  }
  return Quorvane::App::Run(parsed.Value, std::cerr);
}
