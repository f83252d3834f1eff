#pragma once
// The automation host over the running engine: frames through the application, input through
// its injection, the element tree from the loaded scenes' objects and UI components.
#include "engine/automation/Driver.h"
#include "engine/core/Application.h"

namespace Quorvane::Engine::Automation {

class EngineHost final : public AutomationHost {
 public:
  explicit EngineHost(Application& app) : _app(app) {}

  void Step() override { _app.RunFrame(); }
  Seconds Now() const override;
  std::vector<ElementNode> Snapshot() override;
  void Inject(const InputEvent& event) override { _app.InjectEvent(event); }
  Vec2 ScreenSize() const override { return _app.ScreenSize(); }
  bool SaveScreenshot(const std::string& file) override;
  void RequestQuit() override { _app.Quit(); }
  bool IsQuitting() const override { return _app.IsQuitting(); }

  // One object as the driver sees it (children included).
  ElementNode Describe(const Object& object) const;

 private:
  Application& _app;
};

}  // namespace Quorvane::Engine::Automation
