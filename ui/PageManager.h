#pragma once
// Shows one page of a scene at a time, addressed by the game's page id, and swaps pages with a
// cross-fade in which the new page fades in above the old one.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "ui/Page.h"

namespace Quorvane::UI {

class PageManager final : public Engine::Component {
 public:
  static constexpr float DefaultTransitionTime = 0.3f;

  // The page manager of the loaded scene (the last one created), or null.
  static PageManager* Instance();

  // `pages` is indexed by page id; null entries are ids no page uses.
  explicit PageManager(std::vector<Page*> pages, int startPageId = 0,
                       float transitionTime = DefaultTransitionTime);

  // Makes `pageId` current and hands it `data`; the cross-fade completes over later frames.
  void ShowPage(int pageId, PageDataPtr data = nullptr);
  // Null until the first ShowPage.
  Page* CurrentPage() const;
  int CurrentPageId() const { return _currentPageId; }
  // Tells the current page, if any.
  void OnOrientationChanged(Engine::ScreenOrientation newOrientation);

  float TransitionTime() const { return _transitionTime; }
  void SetTransitionTime(float seconds) { _transitionTime = seconds; }
  int StartPageId() const { return _startPageId; }
  size_t PageCount() const { return _pages.size(); }
  Page* PageAt(int pageId) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ListenToRotation();
  void FadeInComplete(Page* page);

  float _transitionTime;
  std::vector<Engine::Ref<Page>> _pages;
  int _startPageId;
  int _currentPageId = -1;
  // Pages that were left and still show under the page fading in; hidden when it covers them.
  std::vector<Engine::Ref<Page>> _leftPages;
  Engine::ListenerToken _rotationToken = 0;
  bool _started = false;
};

}  // namespace Quorvane::UI
