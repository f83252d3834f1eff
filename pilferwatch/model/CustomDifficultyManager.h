#pragma once
// User-made difficulties: one GameParameters JSON file per profile in the data folder's
// "/custom", named by its save id. Ids come from callers and become file names, so only plain
// file names are accepted; nothing is ever read or written outside the folder.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "pilferwatch/model/GameParameters.h"

namespace Quorvane::Pilferwatch {

// One stored profile as list views show it.
struct CustomDifficultyInfo {
  std::string name;
  std::string id;
  QV_FIELDS(name, id)
  bool operator==(const CustomDifficultyInfo&) const = default;
};

class CustomDifficultyManager {
 public:
  // The settings-store keys of the selected difficulty.
  static constexpr const char* DifficultyKey = "Pilferwatch.Difficulty";
  static constexpr const char* CustomDifficultyIdKey = "Pilferwatch.CustomDifficultyId";

  // The single store, made on first use. It keeps no state beyond the files, so a scene that
  // goes away may simply forget it (DestroyInstance) and the next use makes it again.
  static CustomDifficultyManager* Instance();
  static void DestroyInstance();

  // The data folder followed by "/custom", read anew on every call.
  static std::string Folder();
  // Folder() + "/" + id + ".json"; empty for an id that is no plain file name.
  static std::string ProfilePath(const std::string& saveId);
  static bool IsValidSaveId(const std::string& saveId);

  // Saves under a new random id and returns it; "" when the file could not be written.
  std::string NewProfile(const GameParameters& parameters);
  // Creates the folder when needed and replaces any file of that id. False (logged) for an
  // unsafe id or a failed write.
  bool SaveProfile(const std::string& saveId, const GameParameters& parameters);
  // One entry per readable file, in the folder's order; a file without "name" is listed under
  // its id, a file that is no JSON object is skipped with a warning.
  std::vector<CustomDifficultyInfo> ProfileList() const;
  // None when there is no readable profile of that id.
  std::optional<GameParameters> LoadProfile(const std::string& saveId) const;
  // Reads the file's members over the record; false, with the record unchanged, when there is
  // no readable profile of that id.
  bool LoadProfile(const std::string& saveId, GameParameters& parameters) const;
  // Deletes the file if there is one.
  void DeleteProfile(const std::string& saveId);
};

}  // namespace Quorvane::Pilferwatch
