/*
 * Finds where the game's assets lie, reads boards, difficulties, escape paths, strings and clue
 * sounds from there, and assembles the scene from them. BundleSource and FolderSource answer the
 * same relative paths, so the readers need not know which one ForScene picked.
 * BuildPilferwatchScene runs the steps in order: services, source, strings and sounds, manager,
 * then the page. The source lives only until that function returns, and the page finds the manager
 * through Instance() instead of holding it.
 */
#include "pilferwatch/game/PilferwatchScene.h"

#include <algorithm>
#include <utility>

#include "audio/AudioManager.h"
#include "core/Bootstrap.h"
#include "core/SceneWrangler.h"
#include "corescene/SceneStrings.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/ui/Canvas.h"
#include "localization/LanguageSubscription.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "pilferwatch/game/PilferwatchGameManager.h"
#include "ui/Build.h"
#include "ui/Theme.h"

#ifndef QV_PILFERWATCH_SOURCE_ASSETS
// The build may define this path itself; the fallback keeps the code compiling when it does not.
#define QV_PILFERWATCH_SOURCE_ASSETS ""
#endif

namespace Quorvane::Pilferwatch {

using namespace Engine;

namespace {

constexpr const char* SoundsFolder = "sounds";
constexpr const char* StandardBoard = "GAMEBOARD_STANDARD";

// One string shared by the setter, the getter and ForScene. Empty means that no folder was chosen,
// so setting an empty string brings back the default.
std::string& AssetsFolderOverride() {
  static std::string folder;
  return folder;
}

// Turns "data/boards/GAMEBOARD_STANDARD.json" into "GAMEBOARD_STANDARD". The slash is cut first so
// that a dot in a folder name does not count, and only the last extension goes: "a.b.json" gives
// "a.b".
std::string Stem(std::string_view path) {
  const auto slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

class BundleSource final : public PilferwatchAssetSource {
 public:
  BundleSource(const ContentBundle& bundle, std::unique_ptr<ContentBundle> owned)
      : _owned(std::move(owned)), _bundle(bundle) {}
  std::string Describe() const override { return "the content bundle " + _bundle.Name(); }
  std::optional<std::string> Read(std::string_view path) const override {
    auto bytes = _bundle.Bytes(path);
    if (!bytes) return std::nullopt;
    return std::string(*bytes);
  }
  // Keeps only direct children. For "data/boards" the prefix is 12 characters long, so
  // "data/boards/a.json" stays, while "data/boards/old/a.json" has another slash at index 15 and
  // is dropped.
  std::vector<std::string> List(std::string_view folder) const override {
    std::vector<std::string> direct;
    const std::string prefix = std::string(folder) + "/";
    for (const auto& path : _bundle.List(folder)) {
      if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos) direct.push_back(path);
    }
    return direct;
  }
  // The callback holds a pointer to the bundle, not to this source, so the loader may outlive the
  // source but not the bundle. When the source owns the bundle, both end together. Clip paths are
  // relative, and "sounds/" is put in front of them here.
  std::unique_ptr<ClipLoader> SoundLoader(AudioSystem& system) const override {
    const ContentBundle* bundle = &_bundle;
    return std::make_unique<BytesClipLoader>(
        [bundle](std::string_view path) { return bundle->Bytes(std::string(SoundsFolder) + "/" + std::string(path)); },
        system);
  }
  std::unique_ptr<LocalizationContext> Strings() const override {
    return Core::SceneStrings::FromBundle(_bundle, PilferwatchSceneName);
  }

 private:
  // Null when the bundle is borrowed; its owner must then keep it alive for as long as this source
  // is used.
  std::unique_ptr<ContentBundle> _owned;
  const ContentBundle& _bundle;
};

class FolderSource final : public PilferwatchAssetSource {
 public:
  explicit FolderSource(std::string folder) : _folder(std::move(folder)) {}
  std::string Describe() const override { return "the folder " + _folder; }
  // The test looks at the raw text, so a name such as "a..b.json" is refused too and reads as a
  // missing file.
  std::optional<std::string> Read(std::string_view path) const override {
    // Paths come from this scene's own code and manifests, but stay below the folder regardless.
    if (path.find("..") != std::string_view::npos) return std::nullopt;
    return Files::ReadAllText(Files::Join(_folder, std::string(path)));
  }
  // Returns paths relative to the assets folder, not full ones, so that they can be handed
  // straight to Read. Subfolders are left out, and sorting makes the order independent of how the
  // directory is listed.
  std::vector<std::string> List(std::string_view folder) const override {
    std::vector<std::string> paths;
    const std::string full = Files::Join(_folder, std::string(folder));
    for (const auto& name : Files::ListDirectory(full)) {
      const std::string path = std::string(folder) + "/" + name;
      if (!Files::IsDirectory(Files::Join(_folder, path))) paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  std::unique_ptr<ClipLoader> SoundLoader(AudioSystem& system) const override {
    return std::make_unique<FileClipLoader>(Files::Join(_folder, SoundsFolder), system);
  }
  std::unique_ptr<LocalizationContext> Strings() const override {
    return Core::SceneStrings::FromFolder(Files::Join(_folder, Core::SceneStrings::StringsFolder),
                                          PilferwatchSceneName);
  }

 private:
  std::string _folder;
};

// The placeholder page: the game's name, the chosen difficulty and the way back to the hub.
class PlaceholderPage final : public Component {
 public:
  PlaceholderPage(Text* difficulty, Button* hubButton) : _difficulty(difficulty), _hubButton(hubButton) {}

 protected:
  // The text is set once right away, since the subscription only reports later language changes.
  // Its callback captures this, which is why OnDestroy must unsubscribe. The button's listener
  // captures nothing and looks the manager up at each click.
  void Start() override {
    Refresh();
    _subscription.Subscribe([this] { Refresh(); });
    if (_hubButton) {
      _hubButton->OnClick.AddListener([] {
        if (auto* manager = PilferwatchGameManager::Instance()) manager->ReturnToHub();
      });
    }
  }
  void OnDestroy() override { _subscription.Unsubscribe(); }

 private:
  // Asks the manager for the text anew, because it is a finished string and not a key that could
  // be translated in place. Without a manager the label stays as it is.
  void Refresh() {
    auto* manager = PilferwatchGameManager::Instance();
    if (_difficulty && manager) _difficulty->SetText(manager->CurrentDifficultyText());
  }

  Ref<Text> _difficulty;
  Ref<Button> _hubButton;
  UI::LanguageSubscription _subscription;
};

// Labels are created blank. The title, the heading and the button get a LocalizedText with a key,
// while the difficulty label has none because PlaceholderPage writes it.
void BuildPlaceholderPage(Scene& scene) {
  const UI::Theme& theme = UI::Theme::ThiefChase();
  Object* canvasObject = Object::Create(PageCanvasName, scene);
  canvasObject->AddComponent<Canvas>();
  Object* page = UI::Build::PageRoot(*canvasObject, "PlaceholderPage", theme);

  Object* title = UI::Build::Placed(*page, "Title", {0.5f, 0}, {960, 140}, {0, 320});
  UI::Build::LabelOn(*title, "", UI::TextRole::Title, theme);
  UI::LocalizedText::AddTo(*title, "PILFERWATCH_TITLE");

  Object* card = UI::Build::Placed(*page, "Card", {0.5f, 0.5f}, {900, 360}, {0, -40});
  UI::Build::Card(*card, theme);
  Object* heading = UI::Build::Placed(*card, "Heading", {0.5f, 0}, {820, 90}, {0, 60});
  UI::Build::LabelOn(*heading, "", UI::TextRole::Caption, theme)->SetColor(theme.Colors.TextMuted);
  UI::LocalizedText::AddTo(*heading, "OPTIONS_DIFFICULTY");
  Object* difficultyObject = UI::Build::Placed(*card, "Difficulty", {0.5f, 0}, {820, 120}, {0, 170});
  Text* difficulty = UI::Build::LabelOn(*difficultyObject, "", UI::TextRole::Heading, theme);

  Button* hub = UI::Build::MakeButton(*page, "HubButton", "", UI::ButtonStyle::Primary, theme, {0.5f, 1},
                                      {720, theme.ButtonHeight}, {0, -320});
  if (Text* label = UI::Build::ButtonLabel(*hub)) UI::LocalizedText::AddTo(label->GetObject(), "LABEL_BUTTON_HUB");

  page->AddComponent<PlaceholderPage>(difficulty, hub);
}

}  // namespace

std::unique_ptr<PilferwatchAssetSource> PilferwatchAssetSource::FromBundle(const ContentBundle& bundle) {
  return std::make_unique<BundleSource>(bundle, nullptr);
}

std::unique_ptr<PilferwatchAssetSource> PilferwatchAssetSource::FromOwnedBundle(std::unique_ptr<ContentBundle> bundle) {
  if (!bundle) return nullptr;
  // The reference is taken before the pointer is moved. Moving a unique_ptr leaves the bundle at
  // its address, so the reference stays valid inside the new source.
  const ContentBundle& ref = *bundle;
  return std::make_unique<BundleSource>(ref, std::move(bundle));
}

std::unique_ptr<PilferwatchAssetSource> PilferwatchAssetSource::FromFolder(std::string folder) {
  return std::make_unique<FolderSource>(std::move(folder));
}

// Tries the active bundle, the chosen folder, the packed file and the default folder, in that
// order. Each way out yields a source, so the caller uses the result without a null check.
std::unique_ptr<PilferwatchAssetSource> PilferwatchAssetSource::ForScene() {
  // The loader's bundle belongs to the game it launched, which need not be this one.
  if (auto* wrangler = Core::SceneWrangler::Instance(); wrangler && wrangler->ActiveBundle() && wrangler->ActiveGame() &&
                                                        wrangler->ActiveGame()->SceneName == PilferwatchSceneName) {
    return FromBundle(*wrangler->ActiveBundle());
  }
  // An explicit folder is a deliberate choice (tests, content work) and wins over the packed file.
  if (!AssetsFolderOverride().empty()) return FromFolder(AssetsFolderOverride());
  const std::string packed = Files::Join(Files::Join(Paths::StreamingAssetsFolder(), Core::SceneWrangler::AssetBundlesFolder),
                                         PilferwatchGameManager::BundleName);
  // A missing packed file is passed over silently; one that exists but cannot be loaded is logged,
  // and both cases go on to the folder.
  if (Files::Exists(packed)) {
    std::string error;
    if (auto bundle = ContentBundle::LoadFromFile(packed, &error)) return FromOwnedBundle(std::move(bundle));
    Log::Warning("The packed thief-chase content {0} cannot be read ({1}); using the assets folder", packed, error);
  }
  // No folder was chosen if this point is reached, so this is the path set by the build.
  return FromFolder(PilferwatchAssetsFolder());
}

void SetPilferwatchAssetsFolder(std::string folder) { AssetsFolderOverride() = std::move(folder); }

std::string PilferwatchAssetsFolder() {
  return AssetsFolderOverride().empty() ? std::string(QV_PILFERWATCH_SOURCE_ASSETS) : AssetsFolderOverride();
}

PilferwatchContent ReadPilferwatchContent(const PilferwatchAssetSource& source) {
  PilferwatchContent content;
  std::vector<GameBoardDef> boards;
  for (const auto& path : source.List("data/boards")) {
    // The length test comes first because size() - 5 would wrap around for a shorter path and make
    // substr throw.
    if (path.size() < 5 || path.substr(path.size() - 5) != ".json") continue;
    boards.push_back({Stem(path), source.Read(path)});
  }
  // An unknown board type falls back on the first board, which should be the usual one.
  std::stable_partition(boards.begin(), boards.end(), [](const GameBoardDef& b) { return b.nameToken == StandardBoard; });
  if (boards.empty()) Log::Error("No thief-chase boards in {0}", source.Describe());
  content.Boards = BoardCatalogue(std::move(boards));

  // A missing file counts as an empty JSON object, so the parser still receives valid JSON.
  auto parameters = [&](const char* name) {
    const std::string path = std::string("data/parameters/") + name + ".json";
    auto text = source.Read(path);
    if (!text) Log::Error("The difficulty {0} is missing from {1}", path, source.Describe());
    return text.value_or("{}");
  };
  // The names must stay in the order of the constructor's parameters. C++ does not fix the order
  // in which these arguments are evaluated, so errors for several missing files may be logged in
  // any order.
  content.DefaultDifficulties =
      StandardParameters(parameters("classic"), parameters("standard"), parameters("intermediate"), parameters("advanced"));

  auto paths = source.Read("data/escape_paths.json");
  if (!paths) Log::Error("The escape paths are missing from {0}", source.Describe());
  content.CoopPathData = paths.value_or("");
  return content;
}

// Without an audio manager nothing is read at all. The loader is local and is gone once the
// library has been built from the manifest.
std::unique_ptr<SoundLibrary> ReadPilferwatchSounds(const PilferwatchAssetSource& source) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return nullptr;
  auto manifest = source.Read(std::string(SoundsFolder) + "/manifest.json");
  if (!manifest) {
    Log::Error("The clue sound manifest is missing from {0}", source.Describe());
    return nullptr;
  }
  auto loader = source.SoundLoader(audio->System());
  return SoundLibrary::FromManifestText(*manifest, *loader);
}

void BuildPilferwatchScene(Scene& scene) {
  Object* root = Object::Create(ManagerObjectName, scene);
  // Opened directly, the scene still needs the app's services.
  root->AddComponent<Core::Bootstrap>();
  // Comes after Bootstrap, since the source and the sounds are looked up through the instances of
  // app services.
  auto source = PilferwatchAssetSource::ForScene();
  Log::Info("The thief-chase scene reads {0}", source->Describe());
  // Strings and sounds before the manager: it takes both when it wakes.
  root->AddComponent<Core::SceneStrings>(source->Strings());
  root->AddComponent<PilferwatchSounds>(ReadPilferwatchSounds(*source));

  GameInfo info = PilferwatchGameManager::DefaultGameInfo();
  if (auto* wrangler = Core::SceneWrangler::Instance();
      wrangler && wrangler->ActiveGame() && wrangler->ActiveGame()->SceneName == PilferwatchSceneName) {
    // Copied before info is overwritten by the launcher's description, so that "Pilferwatch.json"
    // is still at hand if that description has no plain file name.
    const std::string saveFile = info.SaveFile;
    info = *wrangler->ActiveGame();
    // A description without a save file would put the save at the data folder itself.
    if (!Files::IsPlainFileName(info.SaveFile)) info.SaveFile = saveFile;
  }
  root->AddComponent<PilferwatchGameManager>(ReadPilferwatchContent(*source), std::move(info));

  BuildPlaceholderPage(scene);
}

void RegisterPilferwatchScene() { SceneManager::Register(PilferwatchSceneName, BuildPilferwatchScene); }

}  // namespace Quorvane::Pilferwatch
