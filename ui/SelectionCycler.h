#pragma once
// A left/right carousel over a row of panels, each as wide as the view: the previous and next
// buttons slide the row so one panel fills the view, wrapping around when circular.
#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"

namespace Quorvane::UI {

using SelectionChangedHandler = Engine::Event<int>;

class SelectionCycler final : public Engine::Component {
 public:
  static constexpr float SlideSeconds = 0.33f;

  SelectionCycler(Engine::Button* previousButton, Engine::Button* nextButton, Engine::RectTransform* content,
                  bool circular = false);

  SelectionChangedHandler selectionChanged;
  bool Circular;

  // −1 until a panel has been shown.
  int Value() const { return _selectionIndex; }
  // Shows that panel without animation.
  void SetValue(int index) { ShowSelection(index, false); }
  // Ignored without panels or past the last one.
  void ShowSelection(int selectionIndex, bool animate);
  void OnNextButton();
  void OnPreviousButton();

 protected:
  void Awake() override;
  void Start() override;

 private:
  int PanelCount() const;
  void SetContentX(float x);

  Engine::Ref<Engine::Button> _previousButton;
  Engine::Ref<Engine::Button> _nextButton;
  Engine::Ref<Engine::RectTransform> _content;
  int _selectionIndex = -1;
};

}  // namespace Quorvane::UI
