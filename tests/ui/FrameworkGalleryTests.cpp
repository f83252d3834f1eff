// Drives the framework showcase headless through its page and overlay flows, checks what each
// step shows, and saves the screens (into docs/screens when QV_WRITE_SCREENS is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Files.h"
#include "engine/base/Paths.h"
#include "engine/core/Application.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "ui/DragUnlockSource.h"
#include "ui/FrameworkGallery.h"
#include "ui/OverlayManager.h"
#include "ui/PageManager.h"
#include "ui/SpinnableNumberDisplay.h"
#include "ui/Theme.h"

using namespace Quorvane::Engine;
using namespace Quorvane::UI;
namespace fs = std::filesystem;

namespace {

// Runs the whole gallery in a real Application on a headless backend. Tests name controls by their
// path below root, tap them at their screen centre and then let the clock run until the fades are
// over. Each test builds its own application and object tree, so no page or overlay state passes
// from one to the next.
class FrameworkGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fonts come from the built-in resources; point them at the sources so no build step is needed.
    assets = fs::temp_directory_path() / ("qv-ui-gallery-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test processes that run side by side out of each
    // other's files.
    fs::create_directories(assets / "Resources");
    std::error_code ignored;
    // Passing an error code keeps a failed link, such as one that already exists, from throwing
    // here.
    fs::create_directory_symlink(fs::path(QV_SOURCE_DIR) / "assets" / "core", assets / "Resources" / "core", ignored);
    // Set before the backend and the gallery are created, so that they find the linked resources
    // from the start.
    Paths::SetStreamingAssetsFolder(assets.string());
    const char* write = std::getenv("QV_WRITE_SCREENS");
    // An empty variable counts as unset. Otherwise the pictures go to the temporary folder and
    // disappear with it.
    screens = write && *write ? fs::path(QV_SOURCE_DIR) / "docs" / "screens" : assets / "screens";
    fs::create_directories(screens);

    backend = std::make_unique<HeadlessBackend>();
    // A failed assertion leaves SetUp at once, before an application is built on a backend that is
    // not ready.
    ASSERT_TRUE(backend->IsReady());
    Backend::SetCurrent(backend.get());
    app = std::make_unique<Application>(backend.get());
    UiSystem::SetClearColor(Theme::Default().Colors.Background);
    canvasObject = Object::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    Object::Create("EventSystem")->AddComponent<EventSystem>();
    root = BuildFrameworkGallery(*canvasObject);
    // Half a second is longer than the 0.3 s fades, so each test starts on a page that has
    // settled.
    app->RunFor(0.5);
  }
  void TearDown() override {
    // The application holds a plain pointer to the backend and must go first. The current backend
    // is cleared before the object is freed, so the global never points at freed memory.
    app.reset();
    Backend::SetCurrent(nullptr);
    backend.reset();
    std::error_code ignored;
    // remove_all deletes the link itself and does not follow it, so the source assets stay in
    // place.
    fs::remove_all(assets, ignored);
  }

  // A missing path records a failure but still returns null, so a caller that goes on has to check
  // the result.
  Object* Find(const std::string& path) const {
    Object* o = root->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Press and release are queued together and handled within one frame.
  void TapAt(Vector2 at) {
    backend->InjectPointer(InputEventType::PointerDown, 0, at);
    backend->InjectPointer(InputEventType::PointerUp, 0, at);
    app->RunFrame();
  }
  // The assertion returns from this helper only. The calling test carries on, so a wrong path may
  // be followed by further failures.
  void Tap(const std::string& path) {
    Object* o = Find(path);
    ASSERT_NE(o, nullptr);
    TapAt(o->Transform().ScreenCenter());
    app->RunFor(0.35);  // every fade here is 0.3 s
  }
  // The frame is drawn before saving so that the picture shows the current state. The size check
  // catches a file that was written but is nearly empty.
  void Shot(const std::string& name) {
    UiSystem::RenderFrame();
    const fs::path file = screens / ("ui-" + name + ".png");
    ASSERT_TRUE(backend->GetRenderer().SavePng(file.string())) << file;
    EXPECT_TRUE(fs::file_size(file) > 1000) << file;
  }
  // Drawing first keeps the pixels up to date. The cast cuts off fractions, and the point must lie
  // inside the screen.
  Color PixelAt(Vector2 at) {
    UiSystem::RenderFrame();
    return backend->GetRenderer().ReadPixels().At(static_cast<int>(at.X), static_cast<int>(at.Y));
  }

  fs::path assets, screens;
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Application> app;
  Object* canvasObject = nullptr;
  Object* root = nullptr;
};

TEST_F(FrameworkGalleryTest, PageFlowWalksThroughEveryControl) {
  PageManager* pages = PageManager::Instance();
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->CurrentPageId(), static_cast<int>(GalleryPageId::Pages));
  Shot("pages");

  Tap("Pages/Pages Page/Next");
  EXPECT_EQ(pages->CurrentPageId(), static_cast<int>(GalleryPageId::Controls));
  Shot("controls");

  // The number wheel opens in place over the page.
  Object* display = Find("Pages/Controls Page/Number Display");
  TapAt(display->Transform().ScreenCenter());
  app->RunFor(0.3);
  auto* spinner = Find("Popups/Number Spinner");
  EXPECT_TRUE(spinner->ActiveSelf());
  Shot("number-spinner");
  TapAt({20, 20});  // outside: the blocker closes it
  app->RunFor(0.3);
  EXPECT_FALSE(spinner->ActiveSelf());
  // The wheel was opened and closed without being turned, so the number has to stay at 3.
  EXPECT_EQ(display->GetComponent<SpinnableNumberDisplay>()->Value(), 3);

  Tap("Pages/Controls Page/Next");
  EXPECT_EQ(pages->CurrentPageId(), static_cast<int>(GalleryPageId::Unlock));
  // Mid-drag: the key's copy hangs between the handle and the lock.
  Object* key = Find("Pages/Unlock Page/Key");
  Object* lock = Find("Pages/Unlock Page/Lock");
  const Vector2 from = key->Transform().ScreenCenter();
  const Vector2 to = lock->Transform().ScreenCenter();
  backend->InjectPointer(InputEventType::PointerDown, 0, from);
  // The first move only gets the drag going. The second goes halfway to the lock and 200 to the
  // side, so a copy that followed the finger freely would fail the column check.
  backend->InjectPointer(InputEventType::PointerMove, 0, from + Vector2{0, -60});
  backend->InjectPointer(InputEventType::PointerMove, 0, {from.X + 200, (from.Y + to.Y) / 2});
  app->RunFrames(2);
  auto* source = key->GetComponent<DragUnlockSource>();
  ASSERT_NE(source->DraggingIcon(), nullptr);
  EXPECT_NEAR(source->DraggingIcon()->Transform().ScreenCenter().X, from.X, 0.5f) << "held to its column";
  Shot("unlock-drag");
  backend->InjectPointer(InputEventType::PointerMove, 0, to);
  backend->InjectPointer(InputEventType::PointerUp, 0, to);
  // The unlock is reported only after the lock's flash, so the test waits for that as well as for
  // the drop.
  app->RunFor(0.6);
  OverlayManager* overlays = OverlayManager::Instance();
  EXPECT_EQ(overlays->CurrentOverlayId(), static_cast<int>(GalleryOverlayId::Dialog)) << "unlocking opens a dialog";
  Shot("unlocked");
}

TEST_F(FrameworkGalleryTest, OverlayFlowQueuesPushesAndStacks) {
  OverlayManager* overlays = OverlayManager::Instance();
  ASSERT_NE(overlays, nullptr);
  Tap("Pages/Pages Page/Open Dialog");
  EXPECT_EQ(overlays->CurrentOverlayId(), static_cast<int>(GalleryOverlayId::Dialog));
  // The dialog's card covers the middle of the screen in the theme's surface colour.
  const Color card = PixelAt({540, 1000});
  const Color surface = Theme::Default().Colors.Surface;
  EXPECT_NEAR(card.R, surface.R, 0.03f);
  EXPECT_NEAR(card.B, surface.B, 0.03f);
  Shot("dialog");
  Tap("Overlays/Message Dialog/Card/Buttons/Button1");  // "Stay"
  EXPECT_FALSE(overlays->IsShowing());

  Tap("Pages/Pages Page/Queue Two");
  // One of the two dialogs is shown at once and the other waits, so the queue holds 1 and not 2.
  EXPECT_EQ(overlays->QueuedCount(), 1u);
  Tap("Overlays/Message Dialog/Card/Buttons/Button0");
  EXPECT_EQ(overlays->CurrentOverlayId(), static_cast<int>(GalleryOverlayId::Dialog));
  // Both dialogs have the same id, so the queue falling to 0 is what shows that the second has
  // taken the first one's place.
  EXPECT_EQ(overlays->QueuedCount(), 0u);
  Tap("Overlays/Message Dialog/Card/Buttons/Button0");
  EXPECT_FALSE(overlays->IsShowing());

  Tap("Pages/Pages Page/Open Options");
  EXPECT_EQ(overlays->CurrentOverlayId(), static_cast<int>(GalleryOverlayId::Options));
  Shot("options");
  Tap("Overlays/Options Overlay/Card/Stack a detail");
  EXPECT_EQ(overlays->CurrentOverlayId(), static_cast<int>(GalleryOverlayId::Detail));
  // The detail lies on top while the options overlay is kept beneath it, and that one is what the
  // count of 1 refers to.
  EXPECT_EQ(overlays->StackedCount(), 1u);
  Shot("stacked");
  Tap("Overlays/Detail Overlay/Card/Close");
  // Comparing the pointers shows that the same options overlay is on top again.
  EXPECT_EQ(overlays->CurrentOverlay(), overlays->OverlayAt(static_cast<int>(GalleryOverlayId::Options)));
  Tap("Overlays/Options Overlay/Card/Push credits");
  // Credits takes over as the current overlay, and options must return by itself when credits
  // closes.
  EXPECT_EQ(overlays->CurrentOverlayId(), static_cast<int>(GalleryOverlayId::Credits));
  Shot("pushed");
  Tap("Overlays/Credits Overlay/Card/Close");
  EXPECT_TRUE(overlays->IsShowing()) << "options comes back after the pushed overlay";
  Tap("Overlays/Options Overlay/Card/Close");
  EXPECT_FALSE(overlays->IsShowing());
  // The cover must go with the last overlay, or it would remain over the page.
  EXPECT_FALSE(overlays->Cover()->GetObject().ActiveSelf());
}

}  // namespace
