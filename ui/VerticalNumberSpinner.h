#pragma once
// A vertical wheel of whole numbers, largest on top, that snaps to one centred entry. Dragging
// picks by snapping; a tap picks the entry under the finger (clamped to the range) and closes.
#include <functional>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SnappingScrollList.h"
#include "ui/Theme.h"

namespace Quorvane::UI {

class VerticalNumberSpinner final : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  // A themed spinner under `parent` (inactive) with a pool of `poolSize` entries.
  static VerticalNumberSpinner* Create(Engine::Object& parent, const Theme& theme, int poolSize = 12,
                                       float itemHeight = 144, int visibleEntries = 5);

  // `list` null: the snapping list on the same element.
  VerticalNumberSpinner(Engine::SnappingScrollList* list, std::vector<Engine::RichText*> entries,
                        Engine::RectTransform* activeContainer, Engine::RectTransform* inactiveContainer);

  void Initialize(int min, int max, int value, bool orMore, std::function<void()> dismiss);
  int Min() const { return _min; }
  void SetMin(int min);
  int Max() const { return _max; }
  void SetMax(int max);
  int Value() const { return _value; }
  void SetValue(int value);
  bool OrMore() const { return _orMore; }
  void SetOrMore(bool orMore);

  // Puts `_activeEntries` labels in the active container showing max, max − 1, … min.
  void RebuildValues();
  // Centres the entry of the current value.
  void CenterValue();
  // The list came to rest on entry `index`.
  void OnSelectValue(int index);

  void OnPointerClick(Engine::PointerEventData& data) override;

  int ActiveEntries() const { return _activeEntries; }
  float ItemHeight() const { return _itemHeight; }
  Engine::SnappingScrollList* List() const { return _list.Get(); }
  // The texts of the entries in the active container, top first.
  std::vector<std::string> EntryTexts() const;

 protected:
  void Awake() override;

 private:
  void Recentre();

  Engine::Ref<Engine::SnappingScrollList> _list;
  std::vector<Engine::Ref<Engine::RichText>> _entries;
  Engine::Ref<Engine::RectTransform> _activeContainer;
  Engine::Ref<Engine::RectTransform> _inactiveContainer;
  int _activeEntries = 0;
  float _itemHeight = 0;
  std::function<void()> _dismiss;
  int _min = 0;
  int _max = 0;
  int _value = 0;
  bool _orMore = false;
};

}  // namespace Quorvane::UI
