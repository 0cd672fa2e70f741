#pragma once
// A headless UI on the fake clock: a root with a UI camera on layer 5, a
// helper to build widgets, to press and drag the finger, and to read pixels
// of the last rendered frame (screen pixels, y up, origin bottom-left; the
// design frame's centre is UI position (0, 0)).

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIToolkit.h"
#include "tests/support/EngineFixture.h"

class WidgetTest : public EngineTest {
 public:
  static constexpr int kUILayer = 5;
  engine::GameObject* root = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    engine::ui::UIToolkit::Install(true);
    root = engine::ui::UIRoot::CreateWithCamera(kUILayer);
    engine::Display::frame().Fill(engine::Color32(0, 0, 0, 255));
  }

  engine::GameObject* Child(const std::string& name, engine::GameObject* parent, engine::Vector3 pos = {}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    go->SetLayer(kUILayer);
    go->transform()->SetLocalPosition(pos);
    return go;
  }

  engine::ui::UIPanel* Panel(const std::string& name, int depth, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = Child(name, parent ? parent : root);
    auto* p = go->AddComponent<engine::ui::UIPanel>();
    p->SetDepth(depth);
    return p;
  }

  /// A solid white 8x8 atlas with one plain and one framed sprite (red 2-pixel border, border 2).
  static std::shared_ptr<engine::SpriteAtlas> TestAtlas() {
    auto atlas = std::make_shared<engine::SpriteAtlas>();
    atlas->name = "TestAtlas";
    atlas->texture = std::make_shared<engine::Texture2D>(16, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        bool frame = x >= 8 && (x < 10 || x >= 14 || y < 2 || y >= 6);
        atlas->texture->SetPixel32(x, y, frame ? engine::Color32(255, 0, 0, 255) : engine::Color32(255, 255, 255, 255));
      }
    atlas->AddSprite(engine::Sprite{"white", nullptr, engine::Rect(0, 0, 8, 8), {}, {4, 4}});
    atlas->AddSprite(engine::Sprite{"framed", nullptr, engine::Rect(8, 0, 8, 8), engine::Vector4(2, 2, 2, 2), {4, 4}});
    return atlas;
  }

  engine::ui::UISprite* Sprite(engine::GameObject* parent, const std::string& spriteName, int w, int h, int depth,
                               engine::Color color = engine::Color::white(), engine::Vector3 pos = {}) {
    engine::GameObject* go = Child(spriteName, parent, pos);
    auto* s = go->AddComponent<engine::ui::UISprite>();
    s->SetAtlas(TestAtlas());
    s->SetSpriteName(spriteName);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    s->color = color;
    return s;
  }

  /// The colour at the centre of a sprite of the game's UI atlas, as its image holds it.
  static engine::Color32 UIAtlasCentre(const std::string& spriteName) {
    auto atlas = engine::SpriteAtlas::Load("Atlas/UI");
    const engine::Sprite* s = atlas->GetSprite(spriteName);
    return atlas->texture->GetPixel32(static_cast<int>(s->rect.x + s->rect.width / 2),
                                      static_cast<int>(s->rect.y + s->rect.height / 2));
  }
  /// Equal colours, but for rounding of `tolerance` per channel.
  static bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 10) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }

  /// UI position (design pixels from the centre) -> screen pixel.
  static engine::Vector2 Screen(float x, float y) {
    return {engine::kDesignWidth / 2.0f + x, engine::kDesignHeight / 2.0f + y};
  }
  engine::Color32 PixelAt(float x, float y) {
    engine::Vector2 at = Screen(x, y);
    return engine::Display::frame().GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  void Press(float x, float y) {
    engine::Input::InjectPointerDown(Screen(x, y));
    StepFrames(1);
  }
  void MoveTo(float x, float y) {
    engine::Input::InjectPointerMove(Screen(x, y));
    StepFrames(1);
  }
  void Release(float x, float y) {
    engine::Input::InjectPointerUp(Screen(x, y));
    StepFrames(1);
  }
  void Tap(float x, float y) {
    Press(x, y);
    Release(x, y);
  }
};
