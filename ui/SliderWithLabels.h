#pragma once
// A slider with its minimum, maximum and current value written beside it.
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Quorvane::UI {

class SliderWithLabels final : public Engine::Component {
 public:
  SliderWithLabels(Engine::Slider* slider, Engine::Text* label, Engine::Text* currentValue, Engine::Text* minValue,
                   Engine::Text* maxValue);

  Engine::Ref<Engine::Text> Label;
  Engine::Ref<Engine::Text> CurrentValue;
  Engine::Ref<Engine::Text> MinValue;
  Engine::Ref<Engine::Text> MaxValue;
  Engine::Ref<Engine::Slider> Slider;

  // Writes the slider's value into the current label.
  void OnValueChange();
  // Whole numbers as integers, others in the shortest form that reads back the same.
  static std::string FormatValue(float value, bool wholeNumbers);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Quorvane::UI
