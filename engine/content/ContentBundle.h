#pragma once
// A game's asset pack: pictures, sounds, string tables and data files packed at build time from
// assets/<name>/ into one file, "<StreamingAssets>/AssetBundles/<name>".
//
// File layout: "QVBNDL01", u32 index length, the index as JSON
// ({"entries":[{"name":…,"offset":…,"size":…,"crc":…}]}), then the entry bytes. Offsets count
// from the first byte after the index. Every entry carries a CRC-32 so a damaged file is refused.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane::Engine {

struct BundleEntry {
  std::string Name;  // path inside the bundle folder, e.g. "pictures/map_standard.svg"
  uint64_t Offset = 0;
  uint64_t Size = 0;
  uint32_t Crc = 0;
};

class ContentBundle {
 public:
  const std::string& Name() const { return _name; }
  const std::vector<BundleEntry>& Entries() const { return _entries; }
  bool Contains(std::string_view name) const;
  // The bytes of an entry by its path, or none.
  std::optional<std::string_view> Bytes(std::string_view name) const;
  // The first entry in `folder` whose file name without extension is `stem`
  // (Find("pictures", "map_standard") finds "pictures/map_standard.svg").
  const BundleEntry* Find(std::string_view folder, std::string_view stem) const;
  // Entry paths under a folder, sorted.
  std::vector<std::string> List(std::string_view folder) const;

  // Reads a whole bundle file at once. Errors are returned and logged, never thrown.
  static std::unique_ptr<ContentBundle> LoadFromFile(const std::string& path, std::string* error);
  static std::unique_ptr<ContentBundle> LoadFromBytes(std::string name, std::string bytes, std::string* error);

  // The packing side, used by the build's packer and by tests.
  static bool Pack(const std::string& sourceFolder, const std::string& outputFile, std::string* error);
  static std::string PackEntries(const std::map<std::string, std::string>& files);

 private:
  std::string _name;
  std::string _data;  // the whole file; entries view into it
  size_t _payloadStart = 0;
  std::vector<BundleEntry> _entries;
  std::map<std::string, size_t, std::less<>> _byName;
};

// Reads a bundle file a slice per step so a loading screen can show progress over frames.
class ContentBundleLoader {
 public:
  ContentBundleLoader(std::string name, std::string path, size_t bytesPerStep = 512 * 1024);
  // Does one slice of work; true once finished (successfully or not).
  bool Step();
  bool IsDone() const { return _done; }
  float Progress() const;
  // The bundle after a successful load (ownership passes to the caller), else null.
  std::unique_ptr<ContentBundle> TakeBundle() { return std::move(_bundle); }
  const std::string& Error() const { return _error; }

 private:
  std::string _name, _path;
  size_t _bytesPerStep;
  std::string _data;
  size_t _total = 0;
  bool _opened = false, _done = false;
  std::unique_ptr<ContentBundle> _bundle;
  std::string _error;
  struct FileHandle;
  std::shared_ptr<FileHandle> _file;
};

uint32_t Crc32(std::string_view bytes);

}  // namespace Quorvane::Engine
