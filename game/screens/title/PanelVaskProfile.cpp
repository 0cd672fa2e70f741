/*
 * Builds the profile card once and rewrites its texts at each opening from values the game already
 * holds. Create lays out the widgets and stores them in the panel, Init binds the close button,
 * and Open fills the labels before it passes control to the base opening. The stored references
 * are weak, so the later steps test a widget before they use it or leave that test to SetName.
 */
#include "game/screens/title/PanelVaskProfile.h"

#include "foundation/text/CompositeFormat.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/title/TitleWidgets.h"
#include "online/auth/AuthService.h"
#include "online/records/GameServerRecords.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/storage/UserStorage.h"

namespace {
namespace Make = engine::ui::Make;
constexpr int kWidth = 620, kHeight = 820;
// The name and id boxes start at -100 and are 390 wide, so they end at 290, inside the card's
// right edge at 620 / 2 = 310.
constexpr float kTextLeft = -100;
constexpr int kTextWidth = 390;

// A captioned value: the caption left, the value right.
engine::ui::UILabel* Row(engine::Transform* frame, const std::string& name, const std::string& captionKey, float y) {
  Make::At(TitleWidgets::KeyedLabel(frame, name + "Caption", captionKey, 30), -110, y)->SetDimensions(300, 44);
  engine::ui::UILabel* value = Make::At(Make::Label(frame, name, "", 32), 150, y);
  value->color = ScreenText::kInk;
  return value;
}
}  // namespace

PanelVaskProfile* PanelVaskProfile::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelVaskProfile>(parent, "vask_Profile", kWidth, kHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@profile.title");
  // Half the card less 50 on each axis puts the button's position at (260, 360) from the centre,
  // in the top right corner.
  panel->btnClose =
      Make::At(Make::Button(frame, "btnClose", "Button_Close", nullptr), kWidth / 2 - 50, kHeight / 2 - 50);
  panel->texProfile = Make::At(Make::Sprite(frame, "texProfile", "Panel_Inner", {140, 140}), -180, 180)->gameObject();
  panel->sprCountry = Make::At(Make::Sprite(frame, "sprCountry", "Fill_White", {48, 32}), -120, 130);
  // No flag art ships and nothing sets the flag: its blank placeholder stays out of sight.
  panel->sprCountry->gameObject()->SetActive(false);
  panel->lblLevel = Make::At(Make::Label(frame, "lblLevel", "", 30), -180, 90);
  // The name and the id (a guest's is long) keep to the card, right of the picture.
  panel->lblNick = Make::At(TitleWidgets::NameLabel(frame, "lblNick", 30, kTextWidth), kTextLeft, 210);
  panel->lblUserId = Make::At(TitleWidgets::NameLabel(frame, "lblUserId", 22, kTextWidth), kTextLeft, 160);
  panel->widRecordLevel = Make::At(Make::Sprite(frame, "widRecordLevel", "Star", {48, 48}), -250, 0)->gameObject();
  panel->lblRecordScore = Row(frame, "lblRecordScore", "@profile.record", 0);
  panel->widSeasonLevel = Make::At(Make::Sprite(frame, "widSeasonLevel", "Star", {48, 48}), -250, -100)->gameObject();
  panel->lblSeasonScore = Row(frame, "lblSeasonScore", "@profile.season", -100);
  panel->lblSeasonRank = Row(frame, "lblSeasonRank", "@profile.rank", -200);
  for (engine::ui::UILabel* label : {panel->lblLevel.get(), panel->lblNick.get(), panel->lblUserId.get()})
    label->color = ScreenText::kInk;  // the card is the light frame
  return panel;
}

void PanelVaskProfile::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelVaskProfile::OnClick_Close);
}

// The division alone would give 0 or less for a count of -100 and below; the first case keeps the
// level at 1 or more. 99 stars give level 1, 100 give 2 and 250 give 3.
int PanelVaskProfile::LevelOf(int totalStars) { return totalStars < 2 ? 1 : totalStars / 100 + 1; }

// Reads the values anew each time, so a reopened card shows the current stars and season. A
// missing name or id becomes an empty text. The labels are filled first, so the card never starts
// to open with the texts of the last opening.
void PanelVaskProfile::Open(Action onFinishOpening, Action onClose) {
  const int stars = UserStorage::TotalStar();
  const DSeason& season = GameServerRecords::Shared().season;
  if (lblLevel) lblLevel->SetText(Korvi::Format("Lv.{0}", LevelOf(stars)));
  TitleWidgets::SetName(lblNick.get(), AuthService::playerName().value_or(""));
  TitleWidgets::SetName(lblUserId.get(), AuthService::playerId().value_or(""));
  if (lblRecordScore) lblRecordScore->SetText(Korvi::Format("{0}", stars));
  if (lblSeasonScore) lblSeasonScore->SetText(Korvi::Format("{0}", season.score));
  // A rank of 0 or below means there is no place to show, and the label gets a dash.
  if (lblSeasonRank) lblSeasonRank->SetText(season.rank > 0 ? Korvi::Format("{0}", season.rank) : "-");
  PopupBase::Open(std::move(onFinishOpening), std::move(onClose));
}

void PanelVaskProfile::OnClick_Close() { GameManager::instance()->ClosePopupWithoutTween(popupType); }
