#pragma once
// The app: backend choice, scene registration and the run modes of the command line.
#include <iosfwd>

#include "app/Options.h"

namespace Quorvane::App {

// The start scene when --scene is not given.
inline constexpr const char* DefaultStartScene = "Hub";

// Registers the app's scene builders ("Core" and the start scenes).
void RegisterScenes();

// Runs the app; returns the process exit code (0 fine, 1 a failed script or start, 2 bad arguments).
int Run(const Options& options, std::ostream& err);

}  // namespace Quorvane::App
