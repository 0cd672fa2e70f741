// The profile editor's screen: the profile area with the dressed cat over its
// background, the close button, the tab bar and the two lists. The picture
// frame and its camera stand far to the right of the screen, where the cat is
// moved for its picture, so that the picture shows nothing but the dressed cat.
#include "game/screens/cats/CatProfileView.h"
#include "game/screens/cats/DecoScrollViews.h"
#include "game/screens/cats/PanelProfile.h"
#include "game/screens/common/TabView.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/Make.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"
#include "ui/screenshot/ScreenShotMaker.h"

namespace Make = engine::ui::Make;
using engine::Vector3;

namespace {

constexpr int kFrameWidth = 680, kFrameHeight = 1180;
constexpr int kAreaWidth = 600, kAreaHeight = 440;
constexpr float kAreaY = 250;
constexpr float kListY = -290;
constexpr int kListHeight = 430;
constexpr int kRowHeight = 150;
// The cat's parts are a world unit and a half wide; drawn at 160 pixels a unit in the area.
constexpr float kCatScale = 160;
// Where the picture is taken: off the screen's right edge.
constexpr float kShotX = 2000;
constexpr int kShotSize = 360;
const engine::Color kBackground(1.0f, 0.95f, 0.86f, 1);

std::shared_ptr<engine::Texture2D> Plain(engine::Color colour) {
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, colour);
  texture->Apply();
  return texture;
}

TabBTN* Tab(TabView* tabs, const std::string& name, const std::string& key, float x, engine::GameObject* contents) {
  TabBTN* tab = TabBTN::Build(tabs, tabs->gameObject(), name, key, {x, 0, 0}, {280, 80}, 30);
  tab->info.contents.emplace_back(contents);
  return tab;
}

}  // namespace

PanelProfile* PanelProfile::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelProfile>(parent, "PanelProfile", kFrameWidth, kFrameHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@Profile_Title");
  panel->btnClose =
      Make::At(Make::Button(frame, "btnClose", "Button_Close", {}), kFrameWidth / 2.0f - 40, kFrameHeight / 2.0f - 40);

  auto* bg = Make::Child(frame, "profileBg", {0, kAreaY, 0})->AddComponent<engine::ui::UITexture>();
  bg->mainTexture = Plain(kBackground);
  bg->SetDimensions(kAreaWidth, kAreaHeight);
  panel->profileBg = bg;
  engine::GameObject* runAway = Make::Child(frame, "profileBgRunAway", {0, kAreaY, 0});
  runAway->SetActive(false);
  panel->profileBgRunAway = runAway;

  // Sprites and colliders of the area stand in front of the UI camera's plane; the backdrop
  // behind the stickers, which take touches first.
  engine::GameObject* backDrop = Make::Child(frame, "backDropCollider", {0, kAreaY, 30});
  panel->backDropCollider = backDrop->AddComponent<engine::BoxCollider>();
  panel->backDropCollider->size = {kAreaWidth, kAreaHeight, 1};
  engine::GameObject* root = Make::Child(frame, "catProfileRoot", {0, kAreaY - 40, 5});
  panel->catProfileRoot = root->transform();
  engine::GameObject* pivot = Make::Child(root, "catPivot", {-0.77f * kCatScale, 0.39f * kCatScale, 0});
  pivot->transform()->SetLocalScale({kCatScale, kCatScale, 1});
  panel->catPivot = pivot->transform();
  panel->profileView = panel->gameObject()->AddComponent<CatProfileView>();

  engine::GameObject* shot = Make::Child(panel, "profileShotMaker", {kShotX, 0, 5});
  auto* maker = shot->AddComponent<Korvi::ScreenShotMaker>();
  // The whole square frame, at full size: the cat card shows the picture
  // square, at less than half the frame's pixels, so it stays sharp there.
  maker->crop.width = maker->crop.height = 1;
  maker->sizeRate = 1;
  panel->profileShotMaker = maker;
  engine::GameObject* frameObject = Make::Child(shot, "picFrame");
  panel->picFrame = frameObject->AddComponent<engine::BoxCollider>();
  panel->picFrame->size = {kShotSize, kShotSize, 1};
  engine::GameObject* share = Make::Child(shot, "picFrameForShare");
  panel->picFrameForShare = share->AddComponent<engine::BoxCollider>();
  panel->picFrameForShare->size = {kShotSize, kShotSize, 1};
  engine::GameObject* camObject = Make::Child(shot, "shotCam", {0, 0, -5});
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->cullingMask = 1 << engine::LayerMask::kUI;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = kBackground;
  camera->SetEnabled(false);  // draws only for the picture
  panel->shotCam = camera;
  maker->cameras.emplace_back(camera);

  auto* tabs = Make::Child(frame, "tabView", {0, -30, 0})->AddComponent<TabView>();
  panel->tabView = tabs;
  auto* stickers = ScrollViewBase::Create<StickerScrollView>(frame, "stickerScrollView", {kAreaWidth, kListHeight},
                                                             kRowHeight, true, StickerScrollView::kRowTemplate);
  auto* cushions = ScrollViewBase::Create<CushionScrollView>(frame, "cushionScrollView", {kAreaWidth, kListHeight},
                                                             kRowHeight, true, CushionScrollView::kRowTemplate);
  for (engine::Component* list : {static_cast<engine::Component*>(stickers), static_cast<engine::Component*>(cushions)})
    list->transform()->SetLocalPosition({0, kListY, 0});
  panel->stickerScrollView = stickers;
  panel->cushionScrollView = cushions;
  Tab(tabs, "TabSticker", "@Profile_Tab_Sticker", -145, stickers->gameObject());
  Tab(tabs, "TabCushion", "@Profile_Tab_Cushion", 145, cushions->gameObject());
  return panel;
}
