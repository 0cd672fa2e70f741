/*
 * Asks for a star rating and turns it into a store prompt, a stop to later requests or a plain
 * close. A tap passes through OnClick_Star, which logs it, to OpenReviewOrClose, which plays the
 * star's clip and decides at its end. The flag deciding_ spans that wait, and both outcomes finish
 * in ClosePanel.
 */
#include "game/screens/review/PanelReview.h"

#include <string>

#include "foundation/text/CompositeFormat.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "platform/anim/Animation.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UISprite.h"
#include "services/analytics/FlurryControl.h"
#include "services/rate/RateControl.h"
#include "shell/popup/PopupLayout.h"
#include "shell/storage/UserStorage.h"
#include "ui/localization/LocalizedText.h"

namespace Make = engine::ui::Make;

namespace {

constexpr int kStarSize = 96;
// Offsets are (i - 2) * 104, giving -208, -104, 0, 104 and 208, so the row is centred and 96 wide
// stars keep a gap of 8.
constexpr int kStarSpacing = 104;

void Report(const std::string& button) {
  Korvi::FlurryControl::instance()->LogEvent("REVIEW_ACTION", Korvi::StringParams{{"button", button}});
}

}  // namespace

PanelReview* PanelReview::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelReview>(parent, "Review", 600, 520);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "Review_Title");
  Make::At(Korvi::Localized(Make::Label(frame, "lblMessage", "", 34), "Review_Message"), 0, 90)->color =
      ScreenText::kInk;  // dark ink on the light frame

  engine::GameObject* stars = Make::Child(frame, "Stars", {0, -40, 0});
  for (int i = 0; i < 5; ++i) {
    const std::string name = "Star" + std::to_string(i + 1);
    auto* star =
        Make::At(Make::Button(stars, name, "StarEmpty", {kStarSize, kStarSize}, nullptr), (i - 2) * kStarSpacing, 0);
    Make::Sprite(star, "On", "Star", {kStarSize, kStarSize})->gameObject()->SetActive(false);
    panel->btnStar[i] = star;
  }
  auto* anim = stars->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  // The names run from "LAni_review_star01" to "LAni_review_star05" and must match the format used
  // in OpenReviewOrClose.
  for (int star = 1; star <= 5; ++star) anim->AddClipResource(Korvi::Format("LAni_review_star{0:00}", star));
  panel->animStars = stars->AddComponent<Korvi::AnimationEndListener>();
  panel->animStars->anim = anim;

  panel->btnClose = ScreenText::KeyedButtonRow(frame, {{"btnClose", "Review_Later", nullptr, "Button_Grey"}}).front();
  return panel;
}

// Array index i stands for rating i + 1, so btnStar[0] reports one star.
void PanelReview::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelReview::OnClick_Close);
  for (int i = 0; i < 5; ++i)
    if (btnStar[i])
      engine::ui::EventDelegate::Set(btnStar[i]->onClick,
                                     engine::ui::WeakCall(this, &PanelReview::OnClick_Star, i + 1));
}

void PanelReview::OnClick_Star(int star) {
  if (deciding_) return;
  Report("star" + std::to_string(star));
  OpenReviewOrClose(star);
}

void PanelReview::OpenReviewOrClose(int star) {
  // WeakCall ties the decision to the panel, since the clip's end may come after the panel is
  // gone.
  auto decide = engine::ui::WeakCall(this, [star](PanelReview* self) {
    self->deciding_ = false;
    // With the defaults 4 and 2, a rating of 5 goes to OnClick_Yes, 2 stores the review mark and
    // closes, and 3 closes with nothing stored.
    if (star >= self->starsForOpenReview) {
      self->OnClick_Yes();
      return;
    }
    if (star <= self->starsForIgnoire) UserStorage::SetReview(true);
    self->OnClick_Close();
  });
  // Without the listener no clip end would ever arrive, so the decision is made at once.
  if (!animStars) {
    decide();
    return;
  }
  deciding_ = true;
  animStars->Play(Korvi::Format("LAni_review_star{0:00}", star), decide);
}

void PanelReview::OnClick_Yes() {
  // Logged in addition to the star: a rating of 5 reports "star5" and then "yes".
  Report("yes");
  UserStorage::SetReview(true);
  Korvi::RateControl::instance()->ShowPrompt();
  ClosePanel();
}

void PanelReview::OnClick_Close() {
  Report("close");
  ClosePanel();
}

void PanelReview::ClosePanel() {
  // Also resets the flag when the close button is used while a clip is playing.
  deciding_ = false;
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(Korvi::PopupType::Review);
}
