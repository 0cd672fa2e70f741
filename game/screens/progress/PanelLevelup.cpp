/*
 * Shows a cat's level-up and writes it to storage in the same step. Create assembles the widgets,
 * the profile view and the Animation component; Init then depends on them, because it hands the
 * pivot to the view and looks the component up. Show opens the popup and calls Set, which dresses
 * the cat, stores the change and fills the label.
 */
#include "game/screens/progress/PanelLevelup.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/progress/CatStage.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/popup/PopupLayout.h"
#include "shell/storage/UserStorage.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;

namespace {
constexpr const char* kOpeningClip = "AniPanelLevelupAct_0";
constexpr const char* kOpenClip = "AniPanelLevelupAct";
}  // namespace

void PanelLevelup::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelLevelup::OnClick_Close);
  if (catProfileView) catProfileView->Init(catProfilePivot.get());
  anim = gameObject()->GetComponent<engine::Animation>();
}

void PanelLevelup::OnEnable() {
  // An enable that comes before Init has found the component leaves anim empty, and the opening
  // clip is skipped.
  if (anim) anim->Play(kOpeningClip);
}

void PanelLevelup::OnFinishOpening() {
  PopupBase::OnFinishOpening();
  if (anim) anim->Play(kOpenClip);
}

void PanelLevelup::Set(int catId, int amount) {
  if (CatProfileView* view = catProfileView.get()) {
    engine::GameObject* cat = view->CreateCat(catId);
    view->CreateCushion(UserStorage::GetCatCushion(catId));
    // The cat must exist before its cushion and items are added, so CreateCat comes first and the
    // stored outfit follows.
    for (int item : UserStorage::GetCatItems(catId)) view->CreateItem(item);
    CatStage::ShowOver(cat, gameObject()->GetComponent<engine::ui::UIPanel>());
    engine::Ref<CatProfileView> weak(view);
    const std::string idle = CAT_ANI_2;
    view->SetWrapMode(CAT_ANI_1, engine::WrapMode::Once);
    // The click clip is set to Once so that it reaches an end and the callback can start the
    // looping idle clip. The callback holds a weak view and its own copy of the clip name, so it
    // needs nothing from the panel.
    view->PlayAni(CAT_ANI_1, [weak, idle] {
      if (CatProfileView* v = weak.get()) {
        v->SetWrapMode(idle, engine::WrapMode::Loop);
        v->PlayAni(idle);
      }
    });
  }
  // These writes stand outside the view test, so the level rises even when no cat can be drawn.
  // They come before the label is set because its text is read from the stored level. Each call to
  // Set applies them again, so call it once per level-up.
  UserStorage::LevelUpCat(catId);
  UserStorage::MinusCatFriendShip(catId, amount);
  if (lblLevel) lblLevel->SetText(GameManager::GetString_CatLevel(catId));
}

void PanelLevelup::OnClick_Close() { PopupClose::Close(popupType); }

PanelLevelup* PanelLevelup::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelLevelup>(parent, "levelUp", 600, 720);
  engine::GameObject* go = panel->gameObject();
  engine::Transform* frame = PopupLayout::Frame(go);
  Korvi::Localized(PopupLayout::Title(frame, ""), "@levelup.title");
  ui::Make::At(ui::Make::Sprite(frame, "Glow", "Glow_Burst", {320, 320}), 0, 60);
  panel->catProfilePivot = CatStage::MakePivot(frame, "catProfilePivot", 90);
  panel->lblLevel = ScreenText::Body(frame, "lblLevel", "", 48, 300, 70, 0, -120);
  panel->btnClose = ScreenText::KeyedButtonRow(frame, {{"btnClose", "@common.ok", {}}})[0];
  panel->catProfileView = go->AddComponent<CatProfileView>();
  auto* animation = go->AddComponent<engine::Animation>();
  // With automatic play off, the clips start only from OnEnable and OnFinishOpening.
  animation->playAutomatically = false;
  animation->AddClipResource(kOpeningClip);
  animation->AddClipResource(kOpenClip);
  return panel;
}

PanelLevelup* PanelLevelup::Show(int catId, int amount, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelLevelup>(Korvi::PopupType::levelUp, std::move(onClose)) : nullptr;
  if (panel) panel->Set(catId, amount);
  return panel;
}
