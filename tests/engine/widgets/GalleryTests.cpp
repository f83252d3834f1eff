/*
 * Loads the gallery scene into a real application on a headless backend and checks it the way a
 * user meets it: by tapping, dragging, resizing and looking at pixels. The fixture's constructor
 * does the loading and runs 30 frames, so a test body starts on a settled page. Injected pointer
 * events and layout changes are followed by frames before anything is read back. Objects are
 * looked up by name in the scene, which keeps ownership of them.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Paths.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SegmentDisplay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "gallery/Gallery.h"

using namespace Quorvane::Engine;

namespace {

class GalleryTest : public ::testing::Test {
 protected:
  // The order matters: the assets folder is set and the scene registered before LoadScene asks for
  // it by name, and the 30 frames give layout and emitters time to get going.
  GalleryTest() : app(&backend) {
    Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
    Object::Create("EventSystem")->AddComponent<EventSystem>();
    Quorvane::Gallery::RegisterGalleryScene();
    scene = app.Scenes().LoadScene(Quorvane::Gallery::GallerySceneName);
    app.RunFrames(30);
  }
  // Tests each root's own name first and then its descendants, so the first match in root order
  // wins. The result is a borrowed pointer, null when nothing has the name.
  Object* Find(const std::string& name) const {
    for (const auto& root : scene->Roots()) {
      if (root->Name() == name) return root.get();
      if (Object* o = root->FindDeep(name)) return o;
    }
    return nullptr;
  }
  template <class T>
  size_t Count() const {
    size_t n = 0;
    for (const auto& root : scene->Roots()) n += root->GetComponentsInChildren<T>().size();
    return n;
  }
  // Press and release go into separate frames, so the application handles the press before the
  // release arrives.
  void Tap(Vector2 at) {
    backend.InjectPointer(InputEventType::PointerDown, 0, at);
    app.RunFrame();
    backend.InjectPointer(InputEventType::PointerUp, 0, at);
    app.RunFrame();
  }
  // Distinct colours in a coarse grid over the frame; a blank or failed frame has one or two.
  size_t ColoursShown() {
    // Reads back the last drawn frame, so a frame must have run since the change under test.
    const PixelImage frame = backend.GetRenderer().ReadPixels();
    std::set<uint32_t> colours;
    for (int y = 0; y < frame.Height; y += 7) {
      for (int x = 0; x < frame.Width; x += 7) {
        // Pixels are four bytes each with rows packed end to end: at width 1080, x = 7 and y = 7
        // gives (7 * 1080 + 7) * 4 = 30268. Alpha is left out of the colour key.
        const size_t i = (static_cast<size_t>(y) * frame.Width + x) * 4;
        colours.insert(frame.Rgba[i] << 16 | frame.Rgba[i + 1] << 8 | frame.Rgba[i + 2]);
      }
    }
    return colours.size();
  }
  // Declared before app because app's constructor takes its address; members are built in this
  // order and destroyed in reverse, so the backend outlives the application.
  HeadlessBackend backend;
  Application app;
  Scene* scene = nullptr;
};

TEST_F(GalleryTest, ShowsEveryWidgetAndTheyWork) {
  ASSERT_NE(scene, nullptr);
  EXPECT_GE(Count<RichText>(), 2u);
  EXPECT_GE(Count<SegmentDisplay>(), 3u);
  EXPECT_GE(Count<Toggle>(), 4u);
  EXPECT_EQ(Count<Slider>(), 1u);
  EXPECT_EQ(Count<InputField>(), 2u);
  EXPECT_GE(Count<Animator>(), 2u);
  EXPECT_EQ(Count<ScrollRect>() >= 1, true);
  ASSERT_NE(Find("LayoutSection"), nullptr) << "the layout section is part of the page";
  // The constructor's 30 frames must be enough for the emitters under the first root to have
  // particles in flight.
  for (ParticleEmitter* e : scene->Roots()[0]->GetComponentsInChildren<ParticleEmitter>()) {
    EXPECT_GT(e->ParticleCount(), 0u) << e->GetObject().Path();
  }
  auto* group = Find("Difficulty")->GetComponent<ToggleGroup>();
  ASSERT_NE(group->ActiveToggle(), nullptr);
  EXPECT_EQ(group->ActiveToggle()->Name(), "Normal");
  // The group is asked again after the tap, since choosing Hard has to replace Normal as the
  // active toggle.
  Tap(Find("Hard")->Transform().ScreenCenter());
  EXPECT_EQ(group->ActiveToggle()->Name(), "Hard");
  auto* captions = Find("Captions")->GetComponent<Toggle>();
  EXPECT_TRUE(captions->IsOn());
  Tap(captions->Transform().ScreenCenter());
  EXPECT_FALSE(captions->IsOn());
  EXPECT_GT(ColoursShown(), 40u);
}

TEST_F(GalleryTest, PageScrollsAndGoesSideBySideInLandscape) {
  RectTransform& content = Find("Content")->Transform();
  const float before = content.AnchoredPosition().Y;
  backend.InjectPointer(InputEventType::PointerDown, 0, {540, 1700});
  app.RunFrame();
  // Sixteen moves of 50 pixels, one per frame, make a drag of 800 from 1700 up to 900. The check
  // below asks for more than 500 of it, which leaves room for a drag threshold or scaling.
  for (int y = 1650; y >= 900; y -= 50) {
    backend.InjectPointer(InputEventType::PointerMove, 0, {540, static_cast<float>(y)});
    app.RunFrame();
  }
  backend.InjectPointer(InputEventType::PointerUp, 0, {540, 900});
  app.RunFrames(5);
  EXPECT_LT(content.AnchoredPosition().Y, before - 500) << "dragging up scrolls the page down";

  const float richY = Find("RichTextCard")->Transform().ScreenRect().Y;
  const float buttonsY = Find("ButtonsCard")->Transform().ScreenRect().Y;
  EXPECT_GT(buttonsY, richY + 100) << "one column in portrait";
  backend.Resize(1920, 1080);
  app.RunFrames(30);
  // Both rectangles are fetched again because the ones read in portrait describe the old layout;
  // the 30 frames let the new one settle.
  const Rect rich = Find("RichTextCard")->Transform().ScreenRect();
  const Rect buttons = Find("ButtonsCard")->Transform().ScreenRect();
  EXPECT_NEAR(rich.Y, buttons.Y, 1) << "side by side in landscape";
  EXPECT_GT(buttons.X, rich.X + rich.W);
  EXPECT_GT(ColoursShown(), 40u);
}

// Writes the screenshots the docs show; not a check of its own beyond the frames being drawn.
TEST_F(GalleryTest, SavesPortraitAndLandscapeScreenshots) {
  app.RunFrames(40);
  // The coin a little way into its spin, so the squash shows.
  auto* coin = Find("Coin")->GetComponent<Animator>();
  // Play puts the state's clock back to zero, so the picture shows the same moment of the spin
  // however long the scene has run.
  coin->Play("Spin");
  coin->Advance(0.33f);
  app.RunFrame();
  ASSERT_TRUE(backend.GetRenderer().SavePng("gallery-portrait.png"));
  EXPECT_GT(ColoursShown(), 40u);
  // The rest of the page, scrolled into view.
  Find("Viewport")->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0.45f);
  app.RunFrames(2);
  ASSERT_TRUE(backend.GetRenderer().SavePng("gallery-portrait-middle.png"));
  // Position 0 is the end of the page, while 0.45 above was part way. Two frames follow each jump
  // so that the moved content is drawn before saving.
  Find("Viewport")->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);
  app.RunFrames(2);
  ASSERT_TRUE(backend.GetRenderer().SavePng("gallery-portrait-end.png"));
  backend.Resize(1920, 1080);
  app.RunFrames(40);
  // The pointer found before the resize is used again, so the coin must be the same object in both
  // layouts.
  coin->Play("Spin");
  coin->Advance(0.33f);
  app.RunFrame();
  ASSERT_TRUE(backend.GetRenderer().SavePng("gallery-landscape.png"));
  EXPECT_GT(ColoursShown(), 40u);
}

}  // namespace
