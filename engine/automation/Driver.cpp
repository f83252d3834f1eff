/*
 * Plays user actions against an AutomationHost and reports each outcome as a Result. Actions that
 * name an element look it up in a fresh snapshot, turn it into a screen point, inject pointer
 * events there and step frames so the app can react before the next command. Checks read a
 * snapshot or the captured log without advancing the app. RunScript parses the text, then feeds
 * the commands one by one to Run, which dispatches to the same methods that callers can use
 * directly.
 */
#include "engine/automation/Driver.h"

#include <cmath>

#include "engine/base/Files.h"
#include "engine/base/Json.h"

namespace Quorvane::Engine::Automation {

namespace {

// Empty segments are dropped, so "/Menu//Play/" gives Menu and Play, and "" or "/" gives nothing.
// The parts are views into `path`, whose characters must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// Walks only the branches whose names agree with the path so far. Siblings may share a name, so
// each matching branch is followed and every full match is added in draw order. `index` must be
// below parts.size(); callers therefore have to refuse an empty path first.
void Match(const ElementNode& node, const std::vector<std::string_view>& parts, size_t index,
           std::vector<const ElementNode*>& found) {
  if (node.Name != parts[index]) return;
  if (index + 1 == parts.size()) {
    found.push_back(&node);
    return;
  }
  for (const auto& child : node.Children) Match(child, parts, index + 1, found);
}

// Depth first in draw order, so the last hit is the one drawn on top.
template <class F>
void Visit(const ElementNode& node, bool ancestorInteractable, F&& visit) {
  // Interactability is inherited downwards: a label inside a button is reported as interactable
  // although the label itself takes no taps. This is what lets TapText press a button by its
  // caption.
  const bool interactable = ancestorInteractable || node.Interactable;
  visit(node, interactable);
  for (const auto& child : node.Children) Visit(child, interactable, visit);
}

Json::Value ToJson(const ElementNode& node) {
  Json::Value v;
  v["name"] = node.Name;
  v["path"] = node.Path;
  v["activeSelf"] = node.ActiveSelf;
  v["active"] = node.ActiveInHierarchy;
  v["visible"] = node.Visible;
  v["interactable"] = node.Interactable;
  v["rect"] = {node.ScreenRect.X, node.ScreenRect.Y, node.ScreenRect.W, node.ScreenRect.H};
  // The key is left out when there is no text component, which keeps that case apart from a
  // component showing an empty string.
  if (node.Text) v["text"] = *node.Text;
  Json::Value children = Json::Value::array();
  for (const auto& child : node.Children) children.push_back(ToJson(child));
  v["children"] = std::move(children);
  return v;
}

std::string Quoted(std::string_view s) {
  // Appending (not operator+ on temporaries) keeps g++ 12's -Wrestrict false alarm away at -O3.
  std::string quoted;
  quoted.reserve(s.size() + 2);
  quoted.push_back('"');
  quoted.append(s);
  quoted.push_back('"');
  return quoted;
}

}  // namespace

const ElementNode* FindInSnapshot(const std::vector<ElementNode>& roots, std::string_view path) {
  const auto parts = SplitPath(path);
  // Match reads parts[0] at once, so a path without names has to stop here.
  if (parts.empty()) return nullptr;
  std::vector<const ElementNode*> found;
  for (const auto& root : roots) Match(root, parts, 0, found);
  for (const ElementNode* node : found) {
    if (node->ActiveInHierarchy) return node;
  }
  return found.empty() ? nullptr : found.front();
}

Driver::Driver(AutomationHost& host) : _host(host) {}

std::optional<ElementNode> Driver::Find(std::string_view path) {
  const auto roots = _host.Snapshot();
  const ElementNode* node = FindInSnapshot(roots, path);
  if (!node) return std::nullopt;
  // Copies the node with its subtree, because the pointer leads into the local snapshot.
  return *node;
}

void Driver::InjectPointer(InputEventType type, int id, Vec2 position) {
  InputEvent e;
  e.Type = type;
  e.PointerId = id;
  e.IsTouch = id != MousePointerId;
  // Moves count as pressed as well; only the release clears the flag.
  e.Pressed = type != InputEventType::PointerUp;
  e.Position = position;
  _host.Inject(e);
}

std::optional<Vec2> Driver::Resolve(const Target& where, std::string* error) {
  // A point is passed on as given, with no snapshot and no check against the screen.
  if (where.IsPoint()) return Vec2{where.X, where.Y};
  auto node = Find(where.Path);
  if (!node) {
    *error = "no element at " + where.Path;
    return std::nullopt;
  }
  if (!node->ActiveInHierarchy) {
    *error = where.Path + " is not active";
    return std::nullopt;
  }
  const Vec2 size = _host.ScreenSize();
  const Vec2 c = node->Center;
  // The far edges are exclusive: on a screen 800 pixels wide a centre at 799.5 passes and one at
  // 800 fails. Only the centre matters, so an element partly in view can still be refused.
  if (c.X < 0 || c.Y < 0 || c.X >= size.X || c.Y >= size.Y) {
    *error = where.Path + " is off screen";
    return std::nullopt;
  }
  return c;
}

Result Driver::Tap(std::string_view path) {
  std::string error;
  auto at = Resolve({std::string(path)}, &error);
  // Nothing has been injected yet, so a failed lookup leaves no pointer held down and runs no
  // frame.
  if (!at) return Result::Failure(error);
  InjectPointer(InputEventType::PointerDown, TapPointerId, *at);
  // The press is held for two frames, and one more runs after the release so that its effects are
  // in place when the next command looks. The point is resolved once: if the element moves during
  // the press, the release still lands where the press did.
  _host.Step();
  _host.Step();
  InjectPointer(InputEventType::PointerUp, TapPointerId, *at);
  _host.Step();
  return Result::Success();
}

Result Driver::TapText(std::string_view text) {
  // `hit` points into this snapshot, so it must stay alive until the centre has been read.
  const auto roots = _host.Snapshot();
  const ElementNode* hit = nullptr;
  for (const auto& root : roots) {
    Visit(root, false, [&](const ElementNode& node, bool interactable) {
      // Each later match overwrites the earlier one, so with two equal captions the one drawn on
      // top is tapped. The text must match in full, including case.
      if (node.Text && *node.Text == text && node.Visible && interactable) hit = &node;
    });
  }
  if (!hit) return Result::Failure("no visible, interactable element shows " + Quoted(text));
  const Vec2 at = hit->Center;
  InjectPointer(InputEventType::PointerDown, TapPointerId, at);
  _host.Step();
  _host.Step();
  InjectPointer(InputEventType::PointerUp, TapPointerId, at);
  _host.Step();
  return Result::Success();
}

Result Driver::Drag(std::string_view fromPath, std::string_view toPath) {
  std::string error;
  auto from = Resolve({std::string(fromPath)}, &error);
  if (!from) return Result::Failure(error);
  // Both ends are resolved before the pointer goes down, so a bad end path cannot leave a drag
  // half done.
  auto to = Resolve({std::string(toPath)}, &error);
  if (!to) return Result::Failure(error);
  InjectPointer(InputEventType::PointerDown, TapPointerId, *from);
  _host.Step();
  for (int i = 1; i <= DragSteps; ++i) {
    // Ends at exactly 1, so the last move already reaches the target before the release. Dragging
    // from x 100 to x 180 moves through 110, 120 and so on up to 180, one frame each.
    const float t = static_cast<float>(i) / DragSteps;
    InjectPointer(InputEventType::PointerMove, TapPointerId,
                  {from->X + (to->X - from->X) * t, from->Y + (to->Y - from->Y) * t});
    _host.Step();
  }
  InjectPointer(InputEventType::PointerUp, TapPointerId, *to);
  _host.Step();
  return Result::Success();
}

// Sends a single phase and runs one frame. The pointer stays down between calls, so a gesture is
// built from several calls with the same id, and different ids can overlap for multi-touch.
Result Driver::Touch(TouchPhase phase, int id, const Target& where) {
  std::string error;
  auto at = Resolve(where, &error);
  if (!at) return Result::Failure(error);
  const InputEventType type = phase == TouchPhase::Down   ? InputEventType::PointerDown
                              : phase == TouchPhase::Move ? InputEventType::PointerMove
                                                          : InputEventType::PointerUp;
  InjectPointer(type, id, *at);
  _host.Step();
  return Result::Success();
}

Result Driver::PressKey(std::string_view name) {
  const Key key = KeyFromName(name);
  // Refused before anything is injected, so an unknown name costs no frame.
  if (key == Key::Unknown) return Result::Failure("unknown key " + Quoted(name));
  InputEvent e;
  e.Type = InputEventType::KeyDown;
  e.KeyCode = key;
  _host.Inject(e);
  _host.Step();
  // The same event is reused, so the release carries the same key code as the press. The frame in
  // between lets the app see the key held.
  e.Type = InputEventType::KeyUp;
  _host.Inject(e);
  _host.Step();
  return Result::Success();
}

Result Driver::Wait(Seconds seconds) {
  const Seconds end = _host.Now() + seconds;
  // A clock that stops moving must not hang the script: at most a generous frame count.
  const long long limit = static_cast<long long>(std::ceil(seconds * 1000.0)) + 2;
  // The small tolerance avoids an extra frame when summed frame times fall just short of the end.
  // Reaching the frame limit or a quitting app also ends the wait, and both still count as
  // success.
  for (long long i = 0; i < limit && _host.Now() < end - 1e-9 && !_host.IsQuitting(); ++i) _host.Step();
  return Result::Success();
}

Result Driver::Frames(int count) {
  for (int i = 0; i < count && !_host.IsQuitting(); ++i) _host.Step();
  return Result::Success();
}

Result Driver::ExpectText(std::string_view path, std::string_view text) {
  auto node = Find(path);
  if (!node) return Result::Failure("no element at " + std::string(path));
  // Having no text component is a failure of its own, even when the expected text is empty.
  if (!node->Text) return Result::Failure(std::string(path) + " shows no text");
  if (*node->Text != text) {
    return Result::Failure(std::string(path) + " shows " + Quoted(*node->Text) + ", expected " + Quoted(text));
  }
  return Result::Success();
}

Result Driver::ExpectVisibleText(std::string_view text) {
  const auto roots = _host.Snapshot();
  bool seen = false;
  for (const auto& root : roots) {
    Visit(root, false, [&](const ElementNode& node, bool) {
      // Unlike TapText this ignores interactability, so plain labels count.
      if (node.Text && *node.Text == text && node.Visible) seen = true;
    });
  }
  if (!seen) return Result::Failure("no visible element shows " + Quoted(text));
  return Result::Success();
}

Result Driver::ExpectActive(std::string_view path) {
  auto node = Find(path);
  if (!node) return Result::Failure("no element at " + std::string(path));
  if (!node->ActiveInHierarchy) return Result::Failure(std::string(path) + " is inactive, expected active");
  return Result::Success();
}

Result Driver::ExpectInactive(std::string_view path) {
  auto node = Find(path);
  // A missing element is not on screen either: that counts as inactive.
  if (node && node->ActiveInHierarchy) return Result::Failure(std::string(path) + " is active, expected inactive");
  return Result::Success();
}

Result Driver::ExpectLog(std::string_view text) {
  if (!_log.Contains(text)) return Result::Failure("nothing logged contains " + Quoted(text));
  return Result::Success();
}

Result Driver::Screenshot(const std::string& file) {
  if (!_host.SaveScreenshot(file)) return Result::Failure("could not write the screenshot " + file);
  return Result::Success();
}

std::string Driver::DumpJson() {
  Json::Value roots = Json::Value::array();
  for (const auto& root : _host.Snapshot()) roots.push_back(ToJson(root));
  Json::Value doc;
  const Vec2 size = _host.ScreenSize();
  doc["screen"] = {size.X, size.Y};
  doc["roots"] = std::move(roots);
  return doc.dump(2);
}

Result Driver::Dump(const std::string& file) {
  if (!Files::WriteAllText(file, DumpJson())) return Result::Failure("could not write the dump " + file);
  return Result::Success();
}

void Driver::Quit() { _host.RequestQuit(); }

Result Driver::Run(const Command& c) {
  switch (c.Kind) {
    case CommandKind::Tap: return Tap(c.First);
    case CommandKind::TapText: return TapText(c.First);
    case CommandKind::Drag: return Drag(c.First, c.Second);
    case CommandKind::Touch: return Touch(c.Phase, c.TouchId, c.Where);
    case CommandKind::Key: return PressKey(c.First);
    case CommandKind::Wait: return Wait(c.Number);
    // Exact for parsed scripts: the parser stores an int here, and a double holds every 32-bit int
    // without loss.
    case CommandKind::Frames: return Frames(static_cast<int>(c.Number));
    case CommandKind::ExpectText: return ExpectText(c.First, c.Second);
    case CommandKind::ExpectVisibleText: return ExpectVisibleText(c.First);
    case CommandKind::ExpectActive: return ExpectActive(c.First);
    case CommandKind::ExpectInactive: return ExpectInactive(c.First);
    case CommandKind::ExpectLog: return ExpectLog(c.First);
    case CommandKind::Screenshot: return Screenshot(c.First);
    case CommandKind::Dump: return Dump(c.First);
    case CommandKind::Quit:
      Quit();
      return Result::Success();
  }
  // Each named kind returns inside the switch, so this is reached only by a value outside the
  // enum.
  return Result::Failure("unknown command");
}

ScriptResult Driver::RunScript(std::string_view text) {
  const ParsedScript script = ParseScript(text);
  // The parser collects all bad lines, but the result has room for one, so the first is reported.
  if (!script.Ok()) return {false, script.Errors.front().Line, script.Errors.front().Reason, false};
  for (const Command& command : script.Commands) {
    // The app may quit by itself, for example after a tap on its exit button. That ends the script
    // successfully, with Line naming the command that was not run.
    if (_host.IsQuitting()) return {true, command.Line, "", true};
    Result result = Run(command);
    if (!result) return {false, command.Line, std::string(CommandName(command.Kind)) + ": " + result.Reason, false};
    // Stops here at once, without relying on the host to report that it is quitting.
    if (command.Kind == CommandKind::Quit) return {true, command.Line, "", true};
  }
  return {};
}

}  // namespace Quorvane::Engine::Automation
