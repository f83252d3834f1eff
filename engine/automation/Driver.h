#pragma once
// Drives a running app as a person would: taps, drags, touches and keys through the backend's
// input, waits by running frames, and checks what is on screen. Scripts and flow tests share it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Script.h"
#include "engine/base/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Types.h"

namespace Quorvane::Engine::Automation {

// One object of the element tree as the driver sees it.
struct ElementNode {
  std::string Name;
  std::string Path;  // slash-separated names from its scene root
  bool ActiveSelf = true;
  bool ActiveInHierarchy = true;
  RectF ScreenRect;  // axis-aligned bounds on screen, pixels
  Vec2 Center;       // the rectangle's centre on screen
  std::optional<std::string> Text;  // what a text component on it shows
  bool Interactable = false;        // it takes taps now (an enabled, interactable control)
  bool Visible = false;             // active, not fully transparent, and on screen
  std::vector<ElementNode> Children;
};

// What the driver needs of the app; the engine's own host implements it over the object tree.
class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  // Runs one frame.
  virtual void Step() = 0;
  virtual Seconds Now() const = 0;
  // The roots of every loaded scene with their subtrees, in draw order.
  virtual std::vector<ElementNode> Snapshot() = 0;
  virtual void Inject(const InputEvent& event) = 0;
  virtual Vec2 ScreenSize() const = 0;
  virtual bool SaveScreenshot(const std::string& file) = 0;
  virtual void RequestQuit() = 0;
  virtual bool IsQuitting() const = 0;
};

struct Result {
  bool Ok = true;
  std::string Reason;
  static Result Success() { return {}; }
  static Result Failure(std::string reason) { return {false, std::move(reason)}; }
  explicit operator bool() const { return Ok; }
};

struct ScriptResult {
  bool Ok = true;
  int Line = 0;  // of the failing command or parse error
  std::string Reason;
  bool Quit = false;  // the script ended with quit
};

class Driver {
 public:
  explicit Driver(AutomationHost& host);

  // The touch id taps and drags use.
  static constexpr int TapPointerId = 0;
  // Frames between moves of a drag.
  static constexpr int DragSteps = 8;

  Result Tap(std::string_view path);
  Result TapText(std::string_view text);
  Result Drag(std::string_view fromPath, std::string_view toPath);
  Result Touch(TouchPhase phase, int id, const Target& where);
  Result PressKey(std::string_view name);
  Result Wait(Seconds seconds);
  Result Frames(int count);
  Result ExpectText(std::string_view path, std::string_view text);
  Result ExpectVisibleText(std::string_view text);
  Result ExpectActive(std::string_view path);
  Result ExpectInactive(std::string_view path);
  // Any line logged since the driver was made that contains `text`.
  Result ExpectLog(std::string_view text);
  Result Screenshot(const std::string& file);
  Result Dump(const std::string& file);
  void Quit();

  Result Run(const Command& command);
  // Parses the whole script first (a bad line fails before anything runs), then runs it to the
  // first failure or quit.
  ScriptResult RunScript(std::string_view text);

  // The element at a path (an active one when several share it), from a fresh snapshot.
  std::optional<ElementNode> Find(std::string_view path);
  // The element tree as JSON text.
  std::string DumpJson();

 private:
  std::optional<Vec2> Resolve(const Target& where, std::string* error);
  void InjectPointer(InputEventType type, int id, Vec2 position);

  AutomationHost& _host;
  CaptureLogSink _log;
};

// Finds a path in a snapshot: the first active match, else the first match; null when none.
const ElementNode* FindInSnapshot(const std::vector<ElementNode>& roots, std::string_view path);

}  // namespace Quorvane::Engine::Automation
