#pragma once
// The store-review popup: five stars and a close button. Four or five stars
// open this app's store page; one or two stop future review requests; three
// only close. Each star first plays its star animation, and decides when it
// has ended.

#include <array>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"
#include "ui/anim/AnimationEndListener.h"

class PanelReview : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;                // weak
  std::array<engine::Ref<engine::ui::UIButton>, 5> btnStar;  // weak: btnStar1 to btnStar5
  engine::Ref<Korvi::AnimationEndListener> animStars;        // weak
  int starsForOpenReview = 4;
  int starsForIgnoire = 2;

  /// The popup with its frame, stars ("Star1" to "Star5", each with its "On"
  /// mark) and close button, under `parent`.
  static PanelReview* Create(engine::Transform* parent);

  /// Binds the close button and the five stars.
  void Init(Korvi::PopupType type) override;
  void OnClick_Close();
  void OnClick_Yes();
  void OnClick_Star1() { OnClick_Star(1); }
  void OnClick_Star2() { OnClick_Star(2); }
  void OnClick_Star3() { OnClick_Star(3); }
  void OnClick_Star4() { OnClick_Star(4); }
  void OnClick_Star5() { OnClick_Star(5); }
  /// Plays "LAni_review_star{0:00}"; at its end, the store page or the close.
  void OpenReviewOrClose(int star);
  void ClosePanel();

 private:
  void OnClick_Star(int star);
  /// The star animation under way; a second star tap meanwhile is ignored.
  bool deciding_ = false;
};
