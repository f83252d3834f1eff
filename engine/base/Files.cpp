/*
 * Reads, writes, lists and moves files and folders, and reports failure through return values. The
 * std::filesystem calls take an error_code, so a failed operation does not surface as a
 * filesystem_error. Writing uses POSIX calls instead, because it needs fsync before the new file
 * takes the old one's place, and it logs the reason when a step fails.
 */
#include "engine/base/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace Quorvane::Engine {

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail bit on ss, not the bad bit on in, so it yields an empty string
  // rather than nullopt.
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool Files::WriteAllText(const std::string& path, const std::string& text) {
  // The temporary file shares the target's folder because rename cannot cross file systems.
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write {0}: {1}", path, std::strerror(errno));
    return false;
  }
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("Cannot write {0}: {1}", path, std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    // write may take fewer bytes than asked, so the loop carries on from where it stopped.
    data += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // on an incomplete file.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    Log::Error("Cannot write {0}: {1}", path, std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace {0}: {1}", path, std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool Files::Delete(const std::string& path) {
  std::error_code ec;
  // False both for a missing path and for an error.
  return fs::remove(path, ec);
}

bool Files::Move(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool Files::CreateDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so the result comes from a
  // fresh check.
  return fs::is_directory(path, ec);
}

std::vector<std::string> Files::ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error midway ends the loop, and the names gathered so far are returned.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Files::Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const bool aSlash = a.back() == '/';
  const bool bSlash = b.front() == '/';
  // Drops one of the two slashes: "a/" and "/b" give "a/b".
  if (aSlash && bSlash) return a + b.substr(1);
  if (aSlash || bSlash) return a + b;
  return a + "/" + b;
}

bool Files::IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A null character would cut the name short once it is used as a C string.
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace Quorvane::Engine
