#pragma once
// A canvas and an event system on the application's manual clock, pages and overlays that write
// every life-cycle call to a journal, and pointer helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "ui/Page.h"

namespace Quorvane::UI::Testing {

using Journal = std::vector<std::string>;

// A record with a tag, to tell which showing a page was configured for.
struct TaggedData : PageData {
  explicit TaggedData(std::string tag) : Tag(std::move(tag)) {}
  std::string Tag;
};

inline PageDataPtr Tagged(std::string tag) { return std::make_shared<TaggedData>(std::move(tag)); }

// Notes each call as "<name>:<call>"; Begin also notes whether the page took input by then, and
// Configure the tag of its record.
class RecordingPage : public Page {
 public:
  explicit RecordingPage(Journal& journal) : _journal(journal) {}
  void Configure(PageDataPtr data) override {
    LastData = data;
    auto tagged = std::dynamic_pointer_cast<TaggedData>(data);
    Note("Configure(" + (tagged ? tagged->Tag : std::string(data ? "?" : "none")) + ")");
  }
  void Prepare() override { Note("Prepare"); }
  void Begin() override { Note(std::string("Begin") + (Group() && Group()->Interactable() ? "+input" : "-input")); }
  void End() override { Note(std::string("End") + (Group() && Group()->Interactable() ? "+input" : "-input")); }
  void Pushed() override { Note("Pushed"); }
  void Popped() override { Note("Popped"); }
  void OverlayComplete() override { Note("OverlayComplete"); }
  void OrientationChanged(Engine::ScreenOrientation o) override {
    Note("OrientationChanged(" + std::to_string(static_cast<int>(o)) + ")");
  }
  PageDataPtr LastData;

 private:
  void Note(const std::string& what) { _journal.push_back(Name() + ":" + what); }
  Journal& _journal;
};

class UiFixture {
 public:
  UiFixture() {
    app.SetScreenSize({1080, 1920});
    canvasObject = Engine::Object::Create("Canvas");
    canvas = canvasObject->AddComponent<Engine::Canvas>();
    events = Engine::Object::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  }

  // A full-screen page element with a background that catches taps.
  template <class P = RecordingPage>
  P* MakePage(const std::string& name, Engine::Object* parent = nullptr) {
    Engine::Object* o = Engine::Object::Create(name, parent ? parent : canvasObject);
    o->Transform().Stretch();
    o->AddComponent<Engine::Image>()->SetColor({0.1f, 0.1f, 0.1f, 1});
    o->AddComponent<Engine::CanvasGroup>();
    return o->AddComponent<P>(journal);
  }

  void Pointer(Engine::InputEventType type, Engine::Vector2 at, int id = 0) {
    Engine::InputEvent e;
    e.Type = type;
    e.PointerId = id;
    e.IsTouch = id != Engine::MousePointerId;
    e.Pressed = type == Engine::InputEventType::PointerDown || (type == Engine::InputEventType::PointerMove && _pressed);
    e.Position = at;
    if (type == Engine::InputEventType::PointerDown) _pressed = true;
    if (type == Engine::InputEventType::PointerUp) _pressed = false;
    app.InjectEvent(e);
  }
  // Down and up at one point within one frame.
  void Tap(Engine::Vector2 at) {
    Pointer(Engine::InputEventType::PointerDown, at);
    Pointer(Engine::InputEventType::PointerUp, at);
    Frame();
  }
  void Frame() { app.RunFrame(); }
  void Frames(int n) { app.RunFrames(n); }
  void RunFor(double seconds) { app.RunFor(seconds); }
  // Entries from `from` on, and then forgets them.
  Journal Take() {
    Journal j = journal;
    journal.clear();
    return j;
  }

  Engine::Application app;
  Engine::Object* canvasObject = nullptr;
  Engine::Canvas* canvas = nullptr;
  Engine::EventSystem* events = nullptr;
  Journal journal;

 private:
  bool _pressed = false;
};

}  // namespace Quorvane::UI::Testing
