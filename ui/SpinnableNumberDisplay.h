#pragma once
// A tappable number that opens a number wheel in place; a tap on the wheel or anywhere outside
// it takes the wheel's value and closes it.
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RichText.h"
#include "ui/BlockerLayer.h"
#include "ui/Theme.h"
#include "ui/VerticalNumberSpinner.h"

namespace Quorvane::UI {

using SpinnableNumberEvent = Engine::Event<>;

class SpinnableNumberDisplay final : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  // A themed display at `anchor` of `parent`, with its blocker and wheel made in `popupLayer`
  // (which should draw above the page).
  static SpinnableNumberDisplay* Create(Engine::Object& parent, Engine::Object& popupLayer, const Theme& theme,
                                        int min, int max, int value, bool orMore, Engine::Vector2 anchor,
                                        Engine::Vector2 position = {0, 0});

  SpinnableNumberDisplay(Engine::RichText* numberField, VerticalNumberSpinner* spinner, BlockerLayer* blocker, int min,
                         int max, bool orMore, int value);

  int Value() const { return _value; }
  // Stores and shows the number ("6+" for the maximum with or-more).
  void SetValue(int value);
  SpinnableNumberEvent& OnValueChanged() { return _onValueChanged; }
  // Takes the wheel's value, closes wheel and blocker, tells the listeners.
  void DismissSpinner();

  void OnPointerClick(Engine::PointerEventData& data) override;

  Engine::RichText* NumberField() const { return _numberField.Get(); }
  VerticalNumberSpinner* Spinner() const { return _spinner.Get(); }
  BlockerLayer* Blocker() const { return _blocker.Get(); }

 protected:
  void Awake() override;

 private:
  int _min;
  int _max;
  bool _orMore;
  Engine::Ref<Engine::RichText> _numberField;
  Engine::Ref<VerticalNumberSpinner> _spinner;
  Engine::Ref<BlockerLayer> _blocker;
  SpinnableNumberEvent _onValueChanged;
  int _value;
};

}  // namespace Quorvane::UI
