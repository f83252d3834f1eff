/*
 * Carries out one run of the program, from parsed options to an exit code. Run checks the data
 * folder, the scene name and the script before it opens a backend, so a bad argument ends with 2
 * and no window. It then makes the sound system and, in an inner block, the Application, whose
 * scenes are driven by a script, a frame count, a single frame or the normal loop. The backend and
 * the sound system are shared through static pointers, set before the Application exists and
 * cleared after it is gone.
 */
#include "app/App.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <optional>
#include <random>

#include "app/Scenes.h"
#include "audio/AudioManager.h"
#include "corescene/CoreScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Driver.h"
#include "engine/automation/EngineHost.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlWindowBackend.h"
#include "gallery/FlowGallery.h"
#include "gallery/Gallery.h"
#include "hub/HubScene.h"
#include "pilferwatch/game/PilferwatchScene.h"
#include "prototyping/PrototypingScene.h"

namespace Quorvane::App {

using namespace Quorvane::Engine;

namespace {

// The window at its own pace for --frames: a frame every 1/60 s, like the normal loop.
void RunPacedFrames(Application& app, Backend& backend, int frames) {
  constexpr double FrameInterval = 1.0 / 60.0;
  // The quit test comes before each frame, so quitting ends the run before the count is reached.
  for (int i = 0; i < frames && !app.IsQuitting(); ++i) {
    const double started = backend.RealNow();
    app.RunFrame();
    // A frame that took 4 ms leaves about 12.7 ms to wait; a late frame gives a negative rest and
    // goes straight on.
    const double left = FrameInterval - (backend.RealNow() - started);
    if (left > 0.001) backend.WaitForEvent(left);
  }
}

// Two draws fill the upper and lower 32 bits. The clock is mixed in because a random_device may
// repeat its sequence on some platforms.
uint64_t FreshSeed() {
  std::random_device device;
  const auto time = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (static_cast<uint64_t>(device()) << 32) ^ device() ^ time;
}

}  // namespace

void RegisterScenes() {
  Core::RegisterCoreScene();
  SceneManager::Register(PlaceholderSceneName, BuildPlaceholderScene);
  Gallery::RegisterGalleryScene();
  Gallery::RegisterFlowGalleryScene();
  Prototyping::RegisterPrototypingScene();
  Hub::RegisterHubScene();
  Pilferwatch::RegisterPilferwatchScene();
}

int Run(const Options& options, std::ostream& err) {
  if (!options.DataDir.empty()) {
    if (!Files::IsDirectory(options.DataDir) && !Files::CreateDirectory(options.DataDir)) {
      err << "quorvane: cannot create the data folder " << options.DataDir << "\n";
      return 2;
    }
    // Must come before scenes load or the AudioManager reads its settings, so that both see the
    // chosen folder.
    Paths::SetDataFolder(options.DataDir);
  }
  // Tests whether a seed was given, not its value, so --seed 0 counts as a seed too.
  Random::Seed(options.Seed ? *options.Seed : FreshSeed());

  RegisterScenes();
  const std::string start = options.Scene.empty() ? DefaultStartScene : options.Scene;
  // Core is refused as a start scene because it is loaded below ahead of the start scene; naming
  // it would load it twice.
  if (start == CoreSceneName || !SceneManager::IsRegistered(start)) {
    err << "quorvane: unknown scene \"" << start << "\"\n" << UsageText();
    return 2;
  }

  std::string script;
  if (!options.Script.empty()) {
    auto text = Files::ReadAllText(options.Script);
    if (!text) {
      err << "quorvane: cannot read the script " << options.Script << "\n";
      return 2;
    }
    script = std::move(*text);
  }

  std::unique_ptr<Backend> backend;
  if (options.Headless) {
    HeadlessOptions headless;
    // Width alone tells whether --size was given: the parser accepts only sides of at least 1, so
    // 0 leaves the backend's default.
    if (options.Width > 0) {
      headless.Width = options.Width;
      headless.Height = options.Height;
    }
    auto b = std::make_unique<HeadlessBackend>(headless);
    if (!b->IsReady()) {
      err << "quorvane: cannot start the offscreen renderer\n";
      return 1;
    }
    backend = std::move(b);
  } else {
    WindowOptions window;
    if (options.Width > 0) {
      window.Width = options.Width;
      window.Height = options.Height;
    }
    auto b = std::make_unique<SdlWindowBackend>(window);
    if (!b->IsOpen()) {
      err << "quorvane: cannot open the window\n";
      return 1;
    }
    // The window's back buffer is gone after presenting; keep a copy for the screenshot.
    if (!options.Screenshot.empty()) b->Sdl().SetKeepPresentedFrame(true);
    backend = std::move(b);
  }
  Backend::SetCurrent(backend.get());

  // Sound: the device in a window, a virtual output that runs with the frame clock headless.
  AudioSystem audio;
  audio.Initialize(options.Headless ? AudioBackendKind::Virtual : AudioBackendKind::Sdl);
  // Has to precede the first sound call, since the manager takes its system once, when it is made.
  AudioManager::SetAudioSystem(&audio);

  int code = 0;
  {
    // The block ends the app's life before the sound system shuts down, because the audio handler
    // holds a reference to it.
    Application app(backend.get());
    InstallEngineServices(app);
    app.AddPhaseHandler(FramePhase::Audio, [&app, &audio] { audio.Update(app.UnscaledDeltaTime()); });
    // Made before the scenes load, so expect-log also sees what start-up logged.
    Automation::EngineHost host(app);
    std::optional<Automation::Driver> driver;
    if (!options.Script.empty()) driver.emplace(host);
    Log::Info("Quorvane {0} starting scene \"{1}\"", VersionString(), start);
    app.Scenes().LoadScene(CoreSceneName);
    if (Scene* scene = app.Scenes().LoadScene(start)) app.Scenes().SetActiveScene(scene);

    if (driver) {
      // The first frame lays the scene out, so paths have screen rectangles.
      app.RunFrame();
      const Automation::ScriptResult result = driver->RunScript(script);
      if (!result.Ok) {
        err << options.Script << ":" << result.Line << ": " << result.Reason << "\n";
        // A failed script skips the --frames run but still reaches the screenshot below.
        code = 1;
      } else if (options.Frames && !app.IsQuitting()) {
        app.RunFrames(*options.Frames);
      }
    } else if (options.Frames) {
      // With a manual clock the frames need no waiting in between; on a real clock they are paced.
      if (backend->HasManualClock()) {
        app.RunFrames(*options.Frames);
      } else {
        RunPacedFrames(app, *backend, *options.Frames);
      }
    } else if (options.Headless) {
      // Headless with nothing to do draws one frame (for --screenshot) and ends.
      app.RunFrame();
    } else {
      app.Run();
    }

    // Needs the renderer's last frame, so it runs after every run mode, failed scripts included. A
    // failed write turns 0 into 1 and leaves an earlier failure code as it is.
    if (!options.Screenshot.empty() && !backend->GetRenderer().SavePng(options.Screenshot)) {
      err << "quorvane: cannot write the screenshot " << options.Screenshot << "\n";
      if (code == 0) code = 1;
    }
  }
  AudioManager::SetAudioSystem(nullptr);
  audio.Shutdown();
  // The static pointer is cleared here because the backend itself is destroyed on return.
  Backend::SetCurrent(nullptr);
  return code;
}

}  // namespace Quorvane::App
