#include "game/screens/progress/PanelLevelup.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/ButtonBind.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/progress/CatStage.h"
#include "platform/widgets/Localization.h"
#include "shell/popup/PopupLayout.h"
#include "shell/storage/UserStorage.h"

namespace ui = engine::ui;

namespace {
constexpr const char* kOpeningClip = "AniPanelLevelupAct_0";
constexpr const char* kOpenClip = "AniPanelLevelupAct";
}  // namespace

void PanelLevelup::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  ButtonBind::OnClick(btnClose.get(), this, &PanelLevelup::OnClick_Close);
  anim = gameObject()->GetComponent<engine::Animation>();
}

void PanelLevelup::OnEnable() {
  if (anim) anim->Play(kOpeningClip);
}

void PanelLevelup::OnFinishOpening() {
  PopupBase::OnFinishOpening();
  if (anim) anim->Play(kOpenClip);
}

void PanelLevelup::Set(int catId, int amount) {
  GameManager* manager = GameManager::instance();
  engine::Transform* pivot = catProfilePivot.get();
  if (manager && pivot) {
    CatStage::Clear(pivot);
    engine::GameObject* cat = manager->CreatePlayerForUI(catId, pivot);
    if (cat) {
      manager->CreateCushionForUI(UserStorage::GetCatCushion(catId), cat->transform());
      for (int item : UserStorage::GetCatItems(catId)) manager->CreateItemForUI(item, cat->transform());
    }
    if (AnimationPlayer* player = CatStage::Player(cat)) {
      engine::Ref<AnimationPlayer> weak(player);
      const std::string idle = CAT_ANI_2;
      player->SetWrapMode(CAT_ANI_1, engine::WrapMode::Once);
      player->Play(CAT_ANI_1, [weak, idle] {
        if (AnimationPlayer* p = weak.get()) {
          p->SetWrapMode(idle, engine::WrapMode::Loop);
          p->Play(idle);
        }
      });
    }
  }
  UserStorage::LevelUpCat(catId);
  UserStorage::MinusCatFriendShip(catId, amount);
  if (lblLevel) lblLevel->SetText(GameManager::GetString_CatLevel(catId));
}

void PanelLevelup::OnClick_Close() { PopupClose::Close(popupType); }

PanelLevelup* PanelLevelup::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelLevelup>(parent, "levelUp", 600, 720);
  engine::GameObject* go = panel->gameObject();
  engine::Transform* frame = PopupLayout::Frame(go);
  PopupLayout::Title(frame, ui::Localization::Get("@levelup.title"));
  ui::UISprite* glow = ui::Make::At(ui::Make::Sprite(frame, "Glow", "Star", {300, 300}), 0, 60);
  glow->color = {1, 0.92f, 0.55f, 1};
  panel->catProfilePivot = CatStage::MakePivot(frame, "catProfilePivot", 90);
  ui::UILabel* level = ui::Make::At(ui::Make::Label(frame, "lblLevel", "", 48), 0, -120);
  level->SetDimensions(300, 70);
  panel->lblLevel = level;
  panel->btnClose = PopupLayout::ButtonRow(frame, {{"btnClose", ui::Localization::Get("@common.ok"), {}}})[0];
  auto* animation = go->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->AddClipResource(kOpeningClip);
  animation->AddClipResource(kOpenClip);
  return panel;
}
