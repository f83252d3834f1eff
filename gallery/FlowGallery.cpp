/*
 * Registers a scene whose builder installs submit input, then creates one root object with a
 * Canvas and hands it to UI::BuildFrameworkGallery to fill.
 */
#include "gallery/FlowGallery.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Submit.h"
#include "ui/FrameworkGallery.h"

namespace Quorvane::Gallery {

using namespace Engine;

void BuildFlowGalleryScene(Scene& scene) {
  SubmitInput::EnsureInstalled();
  Object* root = Object::Create("GalleryFlows", scene);
  root->AddComponent<Canvas>();
  UI::BuildFrameworkGallery(*root);
}

void RegisterFlowGalleryScene() { SceneManager::Register(FlowGallerySceneName, BuildFlowGalleryScene); }

}  // namespace Quorvane::Gallery
