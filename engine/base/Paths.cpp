/*
 * Decides which folders the app reads from and writes to. Each of the two base folders has a
 * stored value that a setter may fill; if it is still unset at first use, it is filled from the
 * environment or a default and then kept. The resources folder is derived from the streaming
 * assets folder on each call, so it follows a later change.
 */
#include "engine/base/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Quorvane::Engine {
namespace {

std::optional<std::string>& DataOverride() {
  static std::optional<std::string> value;
  return value;
}
std::optional<std::string>& StreamingOverride() {
  static std::optional<std::string> value;
  return value;
}

std::string DefaultDataFolder() {
  // An environment variable that is set but empty counts as unset.
  if (const char* env = std::getenv("QV_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::Join(xdg, "Quorvane");
  if (const char* home = std::getenv("HOME"); home && *home) return Files::Join(home, ".local/share/Quorvane");
  return "./QuorvaneData";
}

}  // namespace

const std::string& Paths::DataFolder() {
  static std::string cached;
  auto& over = DataOverride();
  if (!over) {
    over = DefaultDataFolder();
  }
  // The folder is created once per distinct path. The path is remembered before the attempt, so a
  // failure is logged once and not retried until the path changes.
  if (cached != *over) {
    cached = *over;
    if (!Files::CreateDirectory(cached)) Log::Error("Cannot create the data folder {0}", cached);
  }
  return cached;
}

// Takes effect at the next DataFolder() call, which also creates the folder.
void Paths::SetDataFolder(const std::string& path) { DataOverride() = path; }

std::string Paths::ExecutableFolder() {
  std::error_code ec;
  // On Linux this link points to the running binary, whatever the working directory is.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

const std::string& Paths::StreamingAssetsFolder() {
  auto& over = StreamingOverride();
  if (!over) {
    if (const char* env = std::getenv("QV_STREAMING_ASSETS"); env && *env) {
      over = env;
    } else {
      over = Files::Join(ExecutableFolder(), "StreamingAssets");
    }
  }
  return *over;
}

void Paths::SetStreamingAssetsFolder(const std::string& path) { StreamingOverride() = path; }

std::string Paths::ResourcesFolder() { return Files::Join(StreamingAssetsFolder(), "Resources"); }

}  // namespace Quorvane::Engine
