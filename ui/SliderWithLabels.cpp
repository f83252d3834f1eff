/*
 * Start writes both limits and the first value; after that the slider's change event rewrites the
 * current value alone. Label is held but not written here.
 */
#include "ui/SliderWithLabels.h"

#include <cmath>

#include <fmt/format.h>

namespace Quorvane::UI {

using namespace Engine;

SliderWithLabels::SliderWithLabels(Engine::Slider* slider, Text* label, Text* currentValue, Text* minValue,
                                   Text* maxValue)
    : Label(label), CurrentValue(currentValue), MinValue(minValue), MaxValue(maxValue), Slider(slider) {}

std::string SliderWithLabels::FormatValue(float value, bool wholeNumbers) {
  // Rounds to the nearest integer, halves away from zero: 2.5 becomes 3.
  if (wholeNumbers) return std::to_string(static_cast<long long>(std::lround(value)));
  return fmt::format("{}", value);
}

void SliderWithLabels::Awake() {
  if (Slider) Slider->OnValueChanged.AddListener([this](float) { OnValueChange(); });
}

void SliderWithLabels::Start() {
  Engine::Slider* slider = Slider.Get();
  if (!slider) return;
  // The limits are written once, so a later change of the slider's range does not show.
  if (MinValue) MinValue->SetText(FormatValue(slider->MinValue(), slider->WholeNumbers()));
  if (MaxValue) MaxValue->SetText(FormatValue(slider->MaxValue(), slider->WholeNumbers()));
  // Fills the value label before any change event has come.
  OnValueChange();
}

void SliderWithLabels::OnValueChange() {
  Engine::Slider* slider = Slider.Get();
  if (slider && CurrentValue) CurrentValue->SetText(FormatValue(slider->Value(), slider->WholeNumbers()));
}

}  // namespace Quorvane::UI
