/*
 * Packs a folder into one checksummed blob and opens such blobs for lookup by path. Packing joins
 * the files' bytes and puts a JSON index of offsets, sizes and checksums in front. Loading checks
 * the header, the index and each entry before it returns a bundle, so later lookups need no range
 * checks. Lookups return views and pointers into the bundle's own storage, which must not outlive
 * it. The stepwise loader spreads the reading over repeated Step() calls, then goes through the
 * same in-memory check as a one-shot load.
 */
#include "engine/content/ContentBundle.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace Quorvane::Engine {
namespace {

constexpr std::string_view kMagic = "QVBNDL01";
constexpr size_t kHeader = 8 + 4;

// Built on the first call and kept. Each entry is the effect of eight shifts on one byte value:
// for 128, seven shifts leave 1 and the eighth turns it into 0xEDB88320.
const std::array<uint32_t, 256>& CrcTable() {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

// Only the last dot counts: "a/b.tar.gz" gives "b.tar", and a name that merely starts with a dot
// gives an empty stem.
std::string_view Stem(std::string_view path) {
  const auto slash = path.rfind('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = file.rfind('.');
  return dot == std::string_view::npos ? file : file.substr(0, dot);
}

std::string_view Folder(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  const auto& t = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  // The unsigned char matters: a signed byte of 0x80 or more would sign-extend and disturb the
  // upper bits. Empty input skips the loop and yields 0.
  for (unsigned char b : bytes) c = t[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool ContentBundle::Contains(std::string_view name) const { return _byName.find(name) != _byName.end(); }

std::optional<std::string_view> ContentBundle::Bytes(std::string_view name) const {
  auto it = _byName.find(name);
  if (it == _byName.end()) return std::nullopt;
  const auto& e = _entries[it->second];
  // The load already proved that offset and size lie within the data, so substr cannot throw here.
  return std::string_view(_data).substr(_payloadStart + e.Offset, e.Size);
}

// Scans in index order and matches the folder exactly, so subfolders are not searched. A path
// without a slash has the empty folder.
const BundleEntry* ContentBundle::Find(std::string_view folder, std::string_view stem) const {
  for (const auto& e : _entries) {
    if (Folder(e.Name) == folder && Stem(e.Name) == stem) return &e;
  }
  return nullptr;
}

std::vector<std::string> ContentBundle::List(std::string_view folder) const {
  std::vector<std::string> names;
  for (const auto& e : _entries) {
    const auto f = Folder(e.Name);
    // Subfolders count here, and an empty folder lists everything. The slash test keeps "pictures"
    // from matching "pictures2/a.png".
    if (folder.empty() || f == folder || (f.size() > folder.size() && f.substr(0, folder.size()) == folder &&
                                          f[folder.size()] == '/')) {
      names.push_back(e.Name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::unique_ptr<ContentBundle> ContentBundle::LoadFromBytes(std::string name, std::string bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<ContentBundle> {
    const std::string message = "Content bundle " + name + " is damaged: " + why;
    Log::Error("{0}", message);
    if (error) *error = message;
    return nullptr;
  };
  // The size test also guarantees that the four length bytes exist and that the subtraction of
  // kHeader below cannot wrap.
  if (bytes.size() < kHeader || std::string_view(bytes).substr(0, 8) != kMagic) return fail("not a bundle file");
  uint32_t indexLength = 0;
  // Little-endian, as PackEntries writes it: bytes 2C 01 00 00 give 300.
  for (int i = 0; i < 4; ++i) indexLength |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[8 + i])) << (8 * i);
  if (indexLength > bytes.size() - kHeader) return fail("the index runs past the end of the file");
  Json::Value index;
  if (auto r = Json::Parse(std::string_view(bytes).substr(kHeader, indexLength), index); !r) return fail(r.Error);
  if (!index.is_object() || !index.contains("entries") || !index["entries"].is_array()) return fail("no entry list");

  auto bundle = std::make_unique<ContentBundle>();
  bundle->_name = std::move(name);
  bundle->_payloadStart = kHeader + indexLength;
  const uint64_t payload = bytes.size() - bundle->_payloadStart;
  for (const auto& item : index["entries"]) {
    // A missing number reads as null and fails the same test as a negative or fractional one.
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
        !item.value("offset", Json::Value()).is_number_unsigned() ||
        !item.value("size", Json::Value()).is_number_unsigned() ||
        !item.value("crc", Json::Value()).is_number_unsigned()) {
      return fail("a malformed entry");
    }
    BundleEntry e{item["name"].get<std::string>(), item["offset"].get<uint64_t>(), item["size"].get<uint64_t>(),
                  item["crc"].get<uint32_t>()};
    // Compared by subtraction because Offset + Size could overflow. With 100 payload bytes, offset
    // 90 and size 20 fail, since 20 exceeds the 10 left.
    if (e.Offset > payload || e.Size > payload - e.Offset) return fail("entry " + e.Name + " runs past the end");
    if (Crc32(std::string_view(bytes).substr(bundle->_payloadStart + e.Offset, e.Size)) != e.Crc) {
      return fail("entry " + e.Name + " fails its checksum");
    }
    // The size before push_back is the new entry's index. If a name is listed twice, this map
    // keeps the later entry while Find() meets the earlier one first.
    bundle->_byName[e.Name] = bundle->_entries.size();
    bundle->_entries.push_back(std::move(e));
  }
  // Moved in last, because the checks above still read from the parameter.
  bundle->_data = std::move(bytes);
  return bundle;
}

std::unique_ptr<ContentBundle> ContentBundle::LoadFromFile(const std::string& path, std::string* error) {
  const std::string name = fs::path(path).filename().string();
  auto bytes = Files::ReadAllText(path);
  if (!bytes) {
    const std::string message = "Content bundle " + name + " could not be read from " + path;
    Log::Error("{0}", message);
    if (error) *error = message;
    return nullptr;
  }
  return LoadFromBytes(name, std::move(*bytes), error);
}

// The map iterates in name order, so the layout does not depend on how the folder was walked.
// Files of 3 and 5 bytes get offsets 0 and 3.
std::string ContentBundle::PackEntries(const std::map<std::string, std::string>& files) {
  Json::Value entries = Json::Value::array();
  std::string payload;
  for (const auto& [name, bytes] : files) {
    Json::Value e = Json::Value::object();
    e["name"] = name;
    e["offset"] = static_cast<uint64_t>(payload.size());
    e["size"] = static_cast<uint64_t>(bytes.size());
    e["crc"] = Crc32(bytes);
    entries.push_back(std::move(e));
    payload += bytes;
  }
  Json::Value index = Json::Value::object();
  index["entries"] = std::move(entries);
  // The index must be complete before its length can be written. Offsets count from the payload,
  // so the index's own length does not change them.
  const std::string indexText = Json::Dump(index);
  std::string out(kMagic);
  const auto n = static_cast<uint32_t>(indexText.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  out += indexText;
  out += payload;
  return out;
}

bool ContentBundle::Pack(const std::string& sourceFolder, const std::string& outputFile, std::string* error) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(sourceFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    // The generic form uses forward slashes on each platform, which Folder() and Stem() rely on.
    const auto rel = fs::relative(it->path(), sourceFolder).generic_string();
    if (rel.empty() || rel[0] == '.' || rel.find("/.") != std::string::npos) continue;  // hidden files stay out
    auto bytes = Files::ReadAllText(it->path().string());
    if (!bytes) {
      if (error) *error = "cannot read " + it->path().string();
      return false;
    }
    files[rel] = std::move(*bytes);
  }
  // A listing error ends the loop just as a normal end does; without this test a partly listed
  // folder would be packed.
  if (ec) {
    if (error) *error = "cannot list " + sourceFolder + ": " + ec.message();
    return false;
  }
  const auto parent = fs::path(outputFile).parent_path();
  if (!parent.empty()) Files::CreateDirectory(parent.string());
  if (!Files::WriteAllText(outputFile, PackEntries(files))) {
    if (error) *error = "cannot write " + outputFile;
    return false;
  }
  return true;
}

struct ContentBundleLoader::FileHandle {
  std::FILE* F = nullptr;
  ~FileHandle() {
    if (F) std::fclose(F);
  }
};

// The floor of 4096 keeps a zero step from requesting no bytes, which Step() would take for an
// early end of file.
ContentBundleLoader::ContentBundleLoader(std::string name, std::string path, size_t bytesPerStep)
    : _name(std::move(name)), _path(std::move(path)), _bytesPerStep(std::max<size_t>(bytesPerStep, 4096)) {}

float ContentBundleLoader::Progress() const {
  if (_done) return 1.0f;
  // Covers the time before the first Step() as well as an empty file, and avoids dividing by zero.
  if (_total == 0) return 0.0f;
  // Reading is most of the work; the check and index parse take the last tenth.
  return 0.9f * static_cast<float>(_data.size()) / static_cast<float>(_total);
}

bool ContentBundleLoader::Step() {
  if (_done) return true;
  auto finishWithError = [&](std::string message) {
    Log::Error("{0}", message);
    _error = std::move(message);
    _file.reset();
    _done = true;
    return true;
  };
  // The first call only opens the file and learns its size; reading starts with the next call.
  if (!_opened) {
    _opened = true;
    _file = std::make_shared<FileHandle>();
    _file->F = std::fopen(_path.c_str(), "rb");
    if (!_file->F) return finishWithError("Content bundle " + _name + " could not be opened at " + _path);
    std::error_code ec;
    _total = static_cast<size_t>(fs::file_size(_path, ec));
    if (ec) return finishWithError("Content bundle " + _name + " could not be read: " + ec.message());
    _data.reserve(_total);
    return false;
  }
  if (_data.size() < _total) {
    // The last slice is whatever remains: at the default step, 1,200,000 bytes arrive as 524,288,
    // 524,288 and 151,424.
    const size_t want = std::min(_bytesPerStep, _total - _data.size());
    const size_t old = _data.size();
    _data.resize(old + want);
    const size_t got = std::fread(_data.data() + old, 1, want, _file->F);
    // Trims to what really arrived. A short read is no error, as the next step asks for the rest;
    // only a read of nothing ends the load.
    _data.resize(old + got);
    if (got == 0) return finishWithError("Content bundle " + _name + " ended early while reading " + _path);
    return false;
  }
  _file.reset();
  // The whole check runs within this one step. On failure the bundle stays null and _error holds
  // the reason.
  _bundle = ContentBundle::LoadFromBytes(_name, std::move(_data), &_error);
  _done = true;
  return true;
}

}  // namespace Quorvane::Engine
