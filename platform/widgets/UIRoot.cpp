/*
 * Sizes a UI hierarchy in design pixels and builds a root with its own camera. The scale is
 * applied again on each Update, so a changed manualHeight takes effect.
 */
#include "platform/widgets/UIRoot.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UICamera.h"

namespace engine::ui {

void UIRoot::ApplyScale() {
  float s = pixelSizeAdjustment();
  transform()->SetLocalScale({s, s, s});
}

GameObject* UIRoot::CreateWithCamera(int layer, float cameraDepth, std::string name) {
  GameObject* root = GameObject::Create(std::move(name));
  root->SetLayer(layer);
  root->AddComponent<UIRoot>();
  GameObject* camGo = GameObject::Create("Camera", root->transform());
  camGo->SetLayer(layer);
  Camera* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 1;
  cam->cullingMask = 1 << layer;
  cam->depth = cameraDepth;
  // Clearing only depth keeps the colours drawn by cameras before this one.
  cam->clearFlags = CameraClearFlags::Depth;
  camGo->AddComponent<UICamera>();
  return root;
}

}  // namespace engine::ui
