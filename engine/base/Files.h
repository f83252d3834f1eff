#pragma once
// Whole-file access. Writes are atomic: a crash mid-write leaves the previous file intact.
#include <optional>
#include <string>
#include <vector>

namespace Quorvane::Engine {

class Files {
 public:
  static bool Exists(const std::string& path);
  static bool IsDirectory(const std::string& path);
  static std::optional<std::string> ReadAllText(const std::string& path);
  // Writes to "<path>.tmp", flushes it to disk, then renames it over the old file.
  static bool WriteAllText(const std::string& path, const std::string& text);
  static bool Delete(const std::string& path);
  static bool Move(const std::string& from, const std::string& to);
  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateDirectory(const std::string& path);
  // Entry names (not paths), sorted, without "." and ".."; empty when the folder is missing.
  static std::vector<std::string> ListDirectory(const std::string& path);
  static std::string Join(const std::string& a, const std::string& b);
  // True for a plain file name: not empty, no separators, not "." or "..".
  static bool IsPlainFileName(const std::string& name);
};

}  // namespace Quorvane::Engine
