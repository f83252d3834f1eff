/*
 * Tests the automation driver against a small pretend app instead of a real scene. The driver
 * finds elements in a snapshot of the tree, injects input and steps frames; the app handles the
 * queued input on its next step and changes its label and log. The tests then read the recorded
 * events, the tap count and the clock, or the failure text. Scripts go through the same commands
 * line by line, and their results name the line where they stopped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/automation/Driver.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace Quorvane::Engine::Automation {
namespace {

// One flag sets the element's own state, its state in the hierarchy and its visibility together.
// The centre comes from the rectangle: {100, 100, 400, 150} gives (300, 175). Text, children and
// interactability keep their defaults.
ElementNode Node(std::string name, std::string path, RectF rect, bool active = true) {
  ElementNode n;
  n.Name = std::move(name);
  n.Path = std::move(path);
  n.ActiveSelf = active;
  n.ActiveInHierarchy = active;
  n.ScreenRect = rect;
  n.Center = {rect.X + rect.W / 2, rect.Y + rect.H / 2};
  n.Visible = active;
  return n;
}

// A pretend app: a button whose label counts taps (a tap is a down and an up inside it, on a
// later frame), input recorded per frame, and a 1/60 s clock.
class FakeApp : public AutomationHost {
 public:
  FakeApp() {
    ElementNode root = Node("Scene", "Scene", {0, 0, 1080, 1920});
    ElementNode button = Node("Button", "Scene/Button", {100, 100, 400, 150});
    button.Interactable = true;
    ElementNode label = Node("Label", "Scene/Button/Label", {150, 125, 300, 100});
    label.Text = "Tap me";
    // Children are stored as copies, so a node has to be finished before it is added to its
    // parent.
    button.Children.push_back(label);
    ElementNode title = Node("Title", "Scene/Title", {0, 0, 1080, 80});
    title.Text = "Tap me";  // same text, not interactable
    ElementNode hidden = Node("Hidden", "Scene/Hidden", {0, 300, 100, 100}, false);
    hidden.Text = "Secret";
    // Active but at x = 3000 on a screen 1080 wide, so it can be refused only for its position.
    ElementNode offscreen = Node("Far", "Scene/Far", {3000, 0, 10, 10});
    // The order matters: Step reaches the button as child 1, and the dump test reads children 1
    // and 2 by index. The title comes before the button, so a text search meets it first.
    root.Children = {title, button, hidden, offscreen};
    _roots.push_back(root);
  }

  void Step() override {
    // Counting first means input injected after frame n is recorded as frame n + 1. It also keeps
    // frame numbers above 0, which _downInButton uses for "not pressed".
    ++FrameCount;
    for (const InputEvent& e : _pending) {
      Events.push_back({FrameCount, e});
      // Must match the button's rectangle in the constructor, since hits are tested against this
      // copy.
      const RectF button{100, 100, 400, 150};
      if (e.Type == InputEventType::PointerDown) _downInButton = button.Contains(e.Position) ? FrameCount : 0;
      // The press must come from an earlier frame, so a driver that sends down and up within one
      // frame gets no tap.
      if (e.Type == InputEventType::PointerUp && _downInButton && _downInButton < FrameCount &&
          button.Contains(e.Position)) {
        ++Taps;
        _roots[0].Children[1].Children[0].Text = "Tapped " + std::to_string(Taps);
        // The expect-log line of the script test looks for this message.
        Log::Info("Button tapped {0}", Taps);
      }
    }
    _pending.clear();
    _now += 1.0 / 60.0;
  }
  Seconds Now() const override { return _now; }
  // Hands out a copy, so a caller has to ask again after a step to see a changed label.
  std::vector<ElementNode> Snapshot() override { return _roots; }
  // Input only queues here and takes effect at the next Step.
  void Inject(const InputEvent& event) override { _pending.push_back(event); }
  Vec2 ScreenSize() const override { return {1080, 1920}; }
  // A path containing "bad/" plays the part of a failed write. The name is recorded either way.
  bool SaveScreenshot(const std::string& file) override {
    Screenshots.push_back(file);
    return file.find("bad/") == std::string::npos;
  }
  // Sets a flag and nothing more; Step would still work, so ending the script is up to the driver.
  void RequestQuit() override { Quitting = true; }
  bool IsQuitting() const override { return Quitting; }

  struct Recorded {
    int Frame;
    InputEvent Event;
  };
  int FrameCount = 0;
  int Taps = 0;
  bool Quitting = false;
  std::vector<Recorded> Events;
  std::vector<std::string> Screenshots;

 private:
  std::vector<ElementNode> _roots;
  std::vector<InputEvent> _pending;
  // Frame of the last press inside the button, or 0 if the last press fell outside it.
  int _downInButton = 0;
  Seconds _now = 0;
};

TEST(Driver, TapPressesAtTheCentreAndReleasesOnALaterFrame) {
  FakeApp app;
  Driver driver(app);
  // Tap has stepped the app past the release by the time it returns, which is why the count and
  // the label can be checked at once.
  ASSERT_TRUE(driver.Tap("Scene/Button").Ok);
  ASSERT_EQ(app.Events.size(), 2u);
  EXPECT_EQ(app.Events[0].Event.Type, InputEventType::PointerDown);
  EXPECT_EQ(app.Events[0].Event.Position, (Vec2{300, 175}));
  EXPECT_EQ(app.Events[1].Event.Type, InputEventType::PointerUp);
  EXPECT_GT(app.Events[1].Frame, app.Events[0].Frame);
  EXPECT_EQ(app.Taps, 1);
  EXPECT_TRUE(driver.ExpectText("Scene/Button/Label", "Tapped 1").Ok);
  const Result wrong = driver.ExpectText("Scene/Button/Label", "Tapped 2");
  EXPECT_FALSE(wrong.Ok);
  EXPECT_EQ(wrong.Reason, "Scene/Button/Label shows \"Tapped 1\", expected \"Tapped 2\"");
}

TEST(Driver, TapRefusesMissingInactiveAndOffscreenElements) {
  FakeApp app;
  Driver driver(app);
  EXPECT_EQ(driver.Tap("Scene/Nothing").Reason, "no element at Scene/Nothing");
  EXPECT_EQ(driver.Tap("Scene/Hidden").Reason, "Scene/Hidden is not active");
  EXPECT_EQ(driver.Tap("Scene/Far").Reason, "Scene/Far is off screen");
  // Refusal comes before anything is injected, so a failed tap leaves no stray press behind.
  EXPECT_TRUE(app.Events.empty());
}

TEST(Driver, TapTextPicksTheInteractableElementShowingTheText) {
  FakeApp app;
  Driver driver(app);
  // The label is not interactable itself; the button around it is what makes the match count, and
  // the tap lands within that button.
  ASSERT_TRUE(driver.TapText("Tap me").Ok);  // the label inside the button, not the title
  EXPECT_EQ(app.Taps, 1);
  EXPECT_FALSE(driver.TapText("Tap me").Ok);  // the label now reads "Tapped 1"; the title is not interactable
  EXPECT_FALSE(driver.TapText("Secret").Ok);
  EXPECT_EQ(app.Taps, 1);
}

TEST(Driver, DragMovesInStepsOverSeveralFrames) {
  FakeApp app;
  Driver driver(app);
  ASSERT_TRUE(driver.Drag("Scene/Button", "Scene/Title").Ok);
  // One press, DragSteps moves and one release.
  ASSERT_EQ(app.Events.size(), static_cast<size_t>(Driver::DragSteps + 2));
  EXPECT_EQ(app.Events.front().Event.Type, InputEventType::PointerDown);
  EXPECT_EQ(app.Events.back().Event.Type, InputEventType::PointerUp);
  EXPECT_EQ(app.Events.back().Event.Position, (Vec2{540, 40}));
  // Leaves out the first and last events, which are the press and the release. The drag runs from
  // (300, 175) to (540, 40), so Y must fall with each move.
  for (size_t i = 1; i + 1 < app.Events.size(); ++i) {
    EXPECT_EQ(app.Events[i].Event.Type, InputEventType::PointerMove);
    EXPECT_TRUE(app.Events[i].Event.Pressed);
    EXPECT_GT(app.Events[i].Frame, app.Events[i - 1].Frame);  // one move a frame
    EXPECT_LT(app.Events[i].Event.Position.Y, app.Events[i - 1].Event.Position.Y);
  }
  // The release at (540, 40) is outside the button, so the drag does not count as a tap.
  EXPECT_EQ(app.Taps, 0);
}

TEST(Driver, ScriptRunsToTheEndAndReportsTheFailingLine) {
  FakeApp app;
  Driver driver(app);
  // The second tap finds the button by the label the first one produced, which takes the count to
  // 2. Text after the path runs to the end of the line, spaces included. A path with no element
  // counts as inactive, and a touch accepts either coordinates or an element.
  const ScriptResult ok = driver.RunScript(
      "# tap twice\n"
      "tap Scene/Button\n"
      "tap-text Tapped 1\n"
      "expect-text Scene/Button/Label Tapped 2\n"
      "expect-log Button tapped 2\n"
      "expect-visible-text Tapped 2\n"
      "expect-active Scene/Button\n"
      "expect-inactive Scene/Hidden\n"
      "expect-inactive Scene/NotThere\n"
      "touch down 3 10,20\n"
      "touch up 3 Scene/Title\n"
      "key 5\n"
      "screenshot shot.png\n");
  EXPECT_TRUE(ok.Ok) << ok.Line << ": " << ok.Reason;
  EXPECT_FALSE(ok.Quit);
  EXPECT_EQ(app.Taps, 2);
  EXPECT_EQ(app.Screenshots, std::vector<std::string>{"shot.png"});
  // The script's last four events are touch down, touch up, key down and key up, so the touch
  // press is fourth from the end.
  const auto& touchDown = app.Events[app.Events.size() - 4].Event;
  EXPECT_EQ(touchDown.PointerId, 3);
  EXPECT_EQ(touchDown.Position, (Vec2{10, 20}));
  EXPECT_EQ(app.Events.back().Event.KeyCode, Key::Digit5);
  EXPECT_EQ(app.Events.back().Event.Type, InputEventType::KeyUp);

  const struct {
    const char* Script;
    int Line;
    const char* Reason;
  } failures[] = {
      {"tap Scene/Button\nexpect-text Scene/Button/Label Tapped 9\ntap Scene/Button", 2,
       "expect-text: Scene/Button/Label shows \"Tapped 3\", expected \"Tapped 9\""},
      {"frames 1\nexpect-active Scene/Hidden", 2, "expect-active: Scene/Hidden is inactive, expected active"},
      {"expect-inactive Scene/Button", 1, "expect-inactive: Scene/Button is active, expected inactive"},
      {"expect-visible-text Secret", 1, "expect-visible-text: no visible element shows \"Secret\""},
      {"expect-log never said", 1, "expect-log: nothing logged contains \"never said\""},
      {"expect-text Scene/Title", 1, "expect-text: Scene/Title shows \"Tap me\", expected \"\""},
      {"expect-text Scene/Button", 1, "expect-text: Scene/Button shows no text"},
      {"screenshot bad/x.png", 1, "screenshot: could not write the screenshot bad/x.png"},
  };
  for (const auto& f : failures) {
    const ScriptResult r = driver.RunScript(f.Script);
    EXPECT_FALSE(r.Ok) << f.Script;
    EXPECT_EQ(r.Line, f.Line) << f.Script;
    EXPECT_EQ(r.Reason, f.Reason) << f.Script;
  }
}

TEST(Driver, BadScriptFailsBeforeRunningAnything) {
  FakeApp app;
  Driver driver(app);
  // The second line cannot be parsed. The whole script is read before it runs, so the valid tap
  // above it must not step a single frame.
  const ScriptResult r = driver.RunScript("tap Scene/Button\nwait soon\n");
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Line, 2);
  EXPECT_EQ(app.Taps, 0);
  EXPECT_EQ(app.FrameCount, 0);
}

TEST(Driver, WaitRunsFramesUntilTheClockPassesAndQuitStops) {
  FakeApp app;
  Driver driver(app);
  ASSERT_TRUE(driver.Wait(1.0).Ok);
  EXPECT_GE(app.Now(), 1.0 - 1e-9);
  // Adding 1/60 sixty times can end a hair below 1.0, which may cost one more frame.
  EXPECT_LE(app.FrameCount, 61);
  EXPECT_GE(app.FrameCount, 60);
  const int afterWait = app.FrameCount;
  ASSERT_TRUE(driver.Frames(5).Ok);
  EXPECT_EQ(app.FrameCount, afterWait + 5);
  const int before = app.FrameCount;
  // Quit ends the script as a success and reports its own line. The two frames before it run, the
  // tap after it does not, and quitting adds no frame.
  const ScriptResult r = driver.RunScript("frames 2\nquit\ntap Scene/Button\n");
  EXPECT_TRUE(r.Ok);
  EXPECT_TRUE(r.Quit);
  EXPECT_EQ(r.Line, 2);
  EXPECT_EQ(app.FrameCount, before + 2);
  EXPECT_EQ(app.Taps, 0);
  EXPECT_TRUE(app.Quitting);
}

TEST(Driver, DumpWritesTheTreeWithPathsFlagsRectsAndTexts) {
  FakeApp app;
  Driver driver(app);
  const std::string file =
      (std::filesystem::temp_directory_path() / ("qv-dump-" + std::to_string(::getpid()) + ".json")).string();
  ASSERT_TRUE(driver.Dump(file).Ok);
  const auto text = Files::ReadAllText(file);
  // Removed before the checks, so a failing assertion does not leave the file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(text.has_value());
  const Json::Value doc = Json::Value::parse(*text);
  const Json::Value& scene = doc["roots"][0];
  EXPECT_EQ(scene["path"], "Scene");
  const Json::Value& button = scene["children"][1];
  EXPECT_EQ(button["path"], "Scene/Button");
  EXPECT_EQ(button["interactable"], true);
  EXPECT_EQ(button["rect"], Json::Value({100.0, 100.0, 400.0, 150.0}));
  EXPECT_EQ(button["children"][0]["text"], "Tap me");
  EXPECT_EQ(scene["children"][2]["active"], false);
  // An element without text has no such key at all, rather than an empty string.
  EXPECT_FALSE(button.contains("text"));
  // A folder that does not exist must come back as a failed result, not as an exception.
  EXPECT_FALSE(driver.Dump("/nonexistent-folder/x/dump.json").Ok);
}

TEST(Driver, PathLookupPrefersAnActiveElementOfTheSameName) {
  ElementNode a = Node("Root", "Root", {0, 0, 10, 10});
  ElementNode first = Node("Item", "Root/Item", {0, 0, 5, 5}, false);
  ElementNode second = Node("Item", "Root/Item", {5, 5, 5, 5}, true);
  // The inactive twin comes first, so a lookup that simply took the first match would return the
  // wrong one.
  a.Children = {first, second};
  const std::vector<ElementNode> roots{a};
  const ElementNode* found = FindInSnapshot(roots, "Root/Item");
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->ActiveInHierarchy);
  // A path that goes on below a matching element finds nothing; it does not fall back to the
  // parent.
  EXPECT_EQ(FindInSnapshot(roots, "Root/Item/Deeper"), nullptr);
  EXPECT_EQ(FindInSnapshot(roots, ""), nullptr);
  EXPECT_EQ(FindInSnapshot(roots, "Item"), nullptr);  // paths start at a scene root
}

}  // namespace
}  // namespace Quorvane::Engine::Automation
