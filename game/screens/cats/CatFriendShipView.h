#pragma once
// CatFriendShipView: a cat's friendship gauge with its thumbnail, as on the
// game view: progress towards obtaining the cat, or for an owned cat towards
// its next level ("MAX" at the top level). A thumbnail of a cat not owned
// fills up with the gauge. While enabled it follows OnChangeFriendShip.

#include <string>

#include "foundation/data/Value.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "shell/core/GameEventType.h"

class CatImageView;

class CatFriendShipView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UILabel> lblProgress;                                 // weak
  engine::Ref<engine::ui::UIProgressBar> progress;                              // weak
  engine::Ref<CatImageView> thumbnailNoHas, thumbnailNoHas_Fill, thumbnailHas;  // weak
  int catID = 0;

  /// The friendship a cat's gauge counts towards: its obtain value while the player does not
  /// own it, else the level-up value of its next level. A cat that needs nothing to be
  /// obtained (the free first cat) counts towards its next level at once, so that no gauge
  /// reads "0/0". 0 for a cat the table does not hold.
  static int FriendShipTarget(int catID);
  /// Fills the bar with friendship ÷ target and the label with "{0}/{1}" (FriendShipTarget).
  /// A target of 0 or less has been reached: the bar is full rather than divided by zero.
  /// Returns the bar's value.
  static float SetFriendShipProgress(engine::ui::UIProgressBar* progressBar, engine::ui::UILabel* label, int catID);
  void Set(int catID);

  /// A friendship bar of `width` x `height`: a brown track with a pink fill, drawn above `depth`.
  static engine::ui::UIProgressBar* MakeBar(engine::Transform* parent, const std::string& name, int width, int height,
                                            int depth);
  /// The gauge as the game view shows it: the thumbnail on the left, the bar and its count on the right.
  static CatFriendShipView* Create(engine::Transform* parent);

  void OnEnable() override;

 private:
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);
};
