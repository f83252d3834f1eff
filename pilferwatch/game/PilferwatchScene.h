#pragma once
// The "Pilferwatch" scene: one object carrying the scene's strings, its clue sounds and the game
// manager, and for now a themed page with the game's name, the chosen difficulty and a way back
// to the hub.
//
// Assets come from the content bundle the scene loader holds for the game; a scene opened
// directly reads the packed bundle beside the binary, and failing that the assets folder.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ClipLoader.h"
#include "engine/content/ContentBundle.h"
#include "engine/core/Scene.h"
#include "localization/LocalizationContext.h"
#include "pilferwatch/game/PilferwatchGameLifecycle.h"
#include "pilferwatch/game/SoundLibrary.h"

namespace Quorvane::Pilferwatch {

inline constexpr const char* PilferwatchSceneName = "Pilferwatch";
// Object names in the scene.
inline constexpr const char* ManagerObjectName = "PilferwatchGameManager";
inline constexpr const char* PageCanvasName = "PilferwatchCanvas";

// The game's files by their path inside the bundle ("data/escape_paths.json").
class PilferwatchAssetSource {
 public:
  // The scene loader's bundle (not owned), the bundle file beside the binary, or a folder.
  static std::unique_ptr<PilferwatchAssetSource> FromBundle(const Engine::ContentBundle& bundle);
  static std::unique_ptr<PilferwatchAssetSource> FromOwnedBundle(std::unique_ptr<Engine::ContentBundle> bundle);
  static std::unique_ptr<PilferwatchAssetSource> FromFolder(std::string folder);
  // What the scene reads from: the active bundle, else the packed one, else the assets folder.
  static std::unique_ptr<PilferwatchAssetSource> ForScene();

  virtual ~PilferwatchAssetSource() = default;
  // Describes where the files come from, for messages.
  virtual std::string Describe() const = 0;
  virtual std::optional<std::string> Read(std::string_view path) const = 0;
  // Paths of the files directly in a folder, sorted.
  virtual std::vector<std::string> List(std::string_view folder) const = 0;
  // Clips by their path below "sounds/".
  virtual std::unique_ptr<ClipLoader> SoundLoader(Engine::AudioSystem& system) const = 0;
  // The scene's string tables; empty (logged) when there are none.
  virtual std::unique_ptr<LocalizationContext> Strings() const = 0;
};

// The assets folder a directly opened scene falls back on; by default the source tree's.
void SetPilferwatchAssetsFolder(std::string folder);
std::string PilferwatchAssetsFolder();

// Boards ("data/boards/<type>.json", the standard board first), the named difficulties
// ("data/parameters/<name>.json") and the escape paths. Missing files are logged.
PilferwatchContent ReadPilferwatchContent(const PilferwatchAssetSource& source);
// The sets of "sounds/manifest.json"; null (logged) without a manifest or an audio output.
std::unique_ptr<SoundLibrary> ReadPilferwatchSounds(const PilferwatchAssetSource& source);

void BuildPilferwatchScene(Engine::Scene& scene);
// Registers BuildPilferwatchScene under "Pilferwatch".
void RegisterPilferwatchScene();

}  // namespace Quorvane::Pilferwatch
