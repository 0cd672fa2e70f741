// The end of a stage: the clear, its rating, the local record, the report to
// the backend (finish, then exit) and the popups that follow.

#include <cstdlib>
#include <string>

#include "framework/core/EventBus.h"
#include "framework/time/RxUtil.h"
#include "game/manager/GameManager.h"
#include "game/play/GameControllerBase.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/progress/PanelStageAllClear.h"
#include "game/screens/stage/PanelClear.h"
#include "game/screens/stage/PanelHintStageReward.h"
#include "online/records/GameServerRecords.h"
#include "online/service/GameService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/tables/PuzzleRewardType.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "ui/anim/AnimationEndListener.h"

using Korvi::GameClearResult;
using Korvi::GameEventType;
using Korvi::PopupType;
using Json = GameService::Json;

namespace {

// The one reward type that _HandleRewardStageClearAct shows as coins; a reward of any other type
// is shown as a hint.
constexpr int kCoinRewardType = 10100;

// "stageReward": a reward object when present and not empty; one that does not
// read is logged and counts as absent, so the report goes on.
std::optional<DReward> ReadStageReward(const Json& body) {
  // A missing key, null, "" and {} all count as no reward and log nothing. A number, a non-empty
  // text or an array, even an empty one, is logged first.
  auto it = body.find("stageReward");
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (it->is_string() && it->get<std::string>().empty()) return std::nullopt;
  try {
    // Thrown so that a wrong JSON type and a failure inside the DReward constructor end in the
    // same catch, and neither escapes into the response callback.
    if (!it->is_object()) throw std::invalid_argument("not an object");
    if (it->empty()) return std::nullopt;
    return DReward(*it);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[GameController] a stage reward that does not read is ignored: ") + e.what());
    return std::nullopt;
  }
}

// "seasonEnded": 1 (as a number or as its text) marks the season ended; anything
// else, or a value that does not read, does not.
bool ReadSeasonEnded(const Json& body) {
  // The number 1 and the text "1" give true; 0, "0", "" and null give false without a log. "1x",
  // true and 1.0 give false with a warning, because they match none of the readable forms.
  auto it = body.find("seasonEnded");
  if (it == body.end() || it->is_null()) return false;
  if (it->is_number_integer()) return it->get<long long>() == 1;
  if (it->is_string()) {
    const std::string text = it->get<std::string>();
    if (text.empty()) return false;
    // strtol leaves `end` at the first character it did not use. A terminator there means the
    // whole text was a number; for "1x" it stands on the x. `end` points into `text`, so the local
    // copy has to stay alive up to the test.
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end && *end == '\0') return value == 1;
  }
  engine::Log::Warning("[GameController] a season-end mark that does not read is ignored");
  return false;
}

}  // namespace

// With bestMoves 10 and no hint, 10 moves or fewer rate perfect, 11 to 13 wonderful, 14 to 17
// great and 18 or more good. After a hint, 10 moves or fewer fall through to wonderful, except on
// the first stage of the first level. SetTotalMove also calls this during play to colour the
// counter, so it must not change any state.
GameClearResult GameControllerBase::CalcClearResult() const {
  const int m = totalMove;
  const int b = bestMoves;
  if ((!useHint || IsFirstStageInFirstLevel()) && m <= b) return GameClearResult::perfect;
  if (m <= b + 3) return GameClearResult::wonderful;
  const int over = std::abs(m - b);
  if (over >= 4 && over <= 7) return GameClearResult::great;
  return GameClearResult::good;
}

// Results other than perfect use their enum value as the star count, so renumbering
// GameClearResult changes the stars that are recorded and reported. OpenClearPopup sends the same
// enum value as the result.
int GameControllerBase::ConvertClearResultToStarNum(GameClearResult result) {
  return result == GameClearResult::perfect ? 3 : static_cast<int>(result);
}

// Runs once per clear: the flag turns away a second call, which would add friendship and report
// the stage again. The rating comes first, because the record, the friendship and the report all
// use its stars.
void GameControllerBase::LevelClear() {
  if (levelClear) return;
  levelClear = true;
  GlobalData::CanPutCoin = true;
  ShowTransObj();
  DetachHintArrow();
  clearResult = CalcClearResult();
  clearStarNum = ConvertClearResultToStarNum(clearResult);
  // The total is read on both sides of SetStageClear, and the difference is what this clear added.
  // If the total goes from 40 to 41, addedStarNum is 1 even when clearStarNum is 3.
  const int before = UserStorage::TotalStar();
  TableStage::instance()->SetStageClear(GlobalData::CurLevelID, GlobalData::CurPuzzleID, clearStarNum, totalMove,
                                        clearResult);
  addedStarNum = UserStorage::TotalStar() - before;
  UserStorage::AddCatFriendShip(UserStorage::CurPlayer(), clearStarNum);
  Korvi::EventBus::Dispatch(GameEventType::ClearLevel);
  if (GameManager* manager = GameManager::instance()) {
    manager->HandleClearStage(clearResult, PopupType::clear);  // opens the clear popup, then its chain
    return;
  }
  OpenClearPopup(nullptr);
}

void GameControllerBase::OpenClearPopup(Action onEnd) {
  // Drops the reward of an earlier report, so that _HandleRewardStageClearAct cannot show it for
  // this clear.
  stageReward.reset();
  DReqGameResult request;
  request.level = GlobalData::CurLevelID;
  request.stage = GlobalData::CurPuzzleID;
  request.result = static_cast<int>(clearResult);
  request.move = totalMove;
  request.star = clearStarNum;
  request.addedStar = addedStarNum;
  request.isFirstClear = noClearedStage;
  ProcGameFinish(request, std::move(onEnd));
}

// First half of the report; ProcGameExit follows when it succeeds. The request is captured by
// value, so a retry from the error popup sends the same figures, and it runs this whole method
// again, banner included.
void GameControllerBase::ProcGameFinish(const DReqGameResult& request, Action onEnd) {
  PlayAnimClear(nullptr);
  if (GameManager* manager = GameManager::instance()) manager->OpenBlock();
  engine::Ref<GameControllerBase> self(this);
  GameService::GameFinish(
      request,
      [self, onEnd](const Json& res) {
        // The reply can arrive after the controller is destroyed; the weak reference is then null
        // and the chain ends here without running onEnd.
        if (!self) return;
        self->stageReward = ReadStageReward(res);
        if (ReadSeasonEnded(res)) GameServerRecords::Shared().game.SetSeasonEnd();
        self->ProcGameExit(onEnd);
      },
      [self, request, onEnd](ResponseState state) {
        if (!self) return;
        self->OpenErrorPopup(state, engine::ui::WeakCall(self, &GameControllerBase::ProcGameFinish, request, onEnd));
      });
}

// Second half of the report. A failure here repeats the exit call alone, so the finish that
// already succeeded is not sent twice.
void GameControllerBase::ProcGameExit(Action onEnd) {
  engine::Ref<GameControllerBase> self(this);
  GameService::GameExit(
      [self, onEnd](const Json&) {
        if (!self) return;
        self->StopAnimClear(nullptr);
        // The next step starts one frame later, and as a weak call it does nothing if the
        // controller goes away within that frame.
        std::function<void()> next = engine::ui::WeakCall(self, &GameControllerBase::_HandleRewardStageClearAct, onEnd);
        Korvi::RxUtil::DelayFrameCall(1, next).Forget();
      },
      [self, onEnd](ResponseState state) {
        if (!self) return;
        self->OpenErrorPopup(state, engine::ui::WeakCall(self, &GameControllerBase::ProcGameExit, onEnd));
      });
}

void GameControllerBase::OpenErrorPopup(ResponseState state, Action retry) {
  // Access denied and request errors go to the title, network and server errors repeat the failed call.
  BackendFlow::ActionFailed(state, BackendFlow::Routing::full, std::move(retry));
}

void GameControllerBase::PlayAnimClear(Action onFinished) {
  // Without a banner the end action runs at once, so a caller that waits for it still goes on.
  if (!animClear) {
    if (onFinished) onFinished();
    return;
  }
  animClear->gameObject()->SetActive(true);
  animClear->Play("LAni_stageclear_in", std::move(onFinished));
}

void GameControllerBase::StopAnimClear(Action onFinished) {
  if (!animClear) {
    if (onFinished) onFinished();
    return;
  }
  animClear->gameObject()->SetActive(true);
  // The callback holds the banner itself and not the controller, so the banner is still hidden
  // when the controller is destroyed during the closing animation.
  engine::Ref<Korvi::AnimationEndListener> banner = animClear;
  animClear->Play("LAni_stageclear_out", [banner, onFinished] {
    if (banner) banner->gameObject()->SetActive(false);
    if (onFinished) onFinished();
  });
}

void GameControllerBase::_HandleRewardStageClearAct(Action onEnd) {
  GameManager* manager = GameManager::instance();
  // Without a reward or a manager the gift panel is skipped; otherwise closing that panel leads on
  // to _OpenClearPopup.
  if (!stageReward || !manager) {
    _OpenClearPopup(onEnd);
    return;
  }
  const auto kind = static_cast<int>(stageReward->type) == kCoinRewardType ? Korvi::PuzzleRewardType::Coin
                                                                           : Korvi::PuzzleRewardType::Hint;
  auto* reward = PanelHintStageReward::Show(kind, stageReward->amount, PanelHintStageReward::Mode::Bonus,
                                            PanelHintStageReward::GiftBoxType::Normal,
                                            engine::ui::WeakCall(this, &GameControllerBase::_OpenClearPopup, onEnd));
  // Nothing to close, so nothing would lead on to the clear popup.
  if (!reward) _OpenClearPopup(onEnd);
}

void GameControllerBase::_OpenClearPopup(Action onEnd) {
  GameManager* manager = GameManager::instance();
  if (manager) manager->PlaySound("SFX_Clear");
  // On the first clear of a level's last stage the level panel comes first and leads on to the
  // stage popup. When that panel does not open, control falls through and the stage popup opens
  // directly.
  if (noClearedStage && curStageID == EndStageID() && manager) {
    // Rating and stars are bound by value now, so the later popup shows this clear even if the
    // members change while the level panel is up.
    const GameClearResult result = clearResult;
    const int stars = clearStarNum, added = addedStarNum;
    if (PanelStageAllClear::Show(
            GlobalData::CurLevelID,
            engine::ui::WeakCall(this, &GameControllerBase::_OpenStageClearPopup, result, stars, added, onEnd)))
      return;
  }
  _OpenStageClearPopup(clearResult, clearStarNum, addedStarNum, onEnd);
}

// A null end action is replaced by an empty one, so the popup receives something it can call. The
// move count is read from the controller at this moment, whereas rating and stars come in as
// arguments.
void GameControllerBase::_OpenStageClearPopup(GameClearResult result, int stars, int addedStars,
                                              Action onOpeningActEnd) {
  // Open already: the chain does not run twice.
  PanelClear::Show(
      totalMove, stars, addedStars, result, false, onOpeningActEnd ? onOpeningActEnd : [] {},
      engine::ui::WeakCall(this, &GameControllerBase::OnClearPopup_Stages),
      engine::ui::WeakCall(this, &GameControllerBase::OnClearPopup_Next),
      engine::ui::WeakCall(this, &GameControllerBase::OnClearPopup_Replay));
}

// The work is handed to OnClearPopupButton and runs after the interstitial. The popup is closed
// and the stage cleared before the scene changes.
void GameControllerBase::OnClearPopup_Stages(PopupType popupType, bool watchedAd) {
  OnClearPopupButton(popupType, watchedAd, engine::ui::WeakCall(this, [popupType](GameControllerBase* self) {
                       self->CloseClearPopup(popupType);
                       self->ClearStage();
                       if (GameManager* manager = GameManager::instance())
                         manager->ChangeTo(Korvi::SceneType::SelectStage);
                     }));
}

void GameControllerBase::OnClearPopup_Next(PopupType popupType, bool watchedAd) {
  OnClearPopupButton(popupType, watchedAd, engine::ui::WeakCall(this, [popupType](GameControllerBase* self) {
                       self->CloseClearPopup(popupType);
                       self->GotoNextStage();
                     }));
}

// Unlike the other two buttons, this one does not close the popup here; OnClick_ReplayOfPopup is
// given its type instead.
void GameControllerBase::OnClearPopup_Replay(PopupType popupType, bool watchedAd) {
  OnClearPopupButton(popupType, watchedAd,
                     engine::ui::WeakCall(this, &GameControllerBase::OnClick_ReplayOfPopup, popupType));
}

void GameControllerBase::CloseClearPopup(PopupType popupType) {
  if (GameManager* manager = GameManager::instance()) manager->ClosePopup(popupType, true);
  // Counterpart of the ShowTransObj call in LevelClear.
  HideTransObj();
}

// Common path of the three buttons: a press without a watched reward ad is counted, then `then`
// goes through the manager's interstitial, or runs at once when there is no manager.
void GameControllerBase::OnClearPopupButton(PopupType, bool watchedAd, Action then) {
  if (!watchedAd) UserStorage::IncrClearRewardPassed();
  // `then` is a weak call: the interstitial may outlast the controller.
  if (GameManager* manager = GameManager::instance())
    manager->HandleInterstitial(then);
  else
    then();
}

// Stage ids are taken as consecutive within a level. If EndStageID() is 30, stage 29 leads to 30,
// and 30 leads to the first stage of the next level's pack.
void GameControllerBase::GotoNextStage() {
  HideTransObj();
  if (curStageID < EndStageID()) {
    curStageID++;
  } else {
    // Past the last level there is no next stage to build; the table lookup
    // of a level that does not exist would fail.
    if (IsMaxLevel(GlobalData::CurLevelID)) {
      engine::Log::Warning("[GameController] no stage after the last level");
      return;
    }
    // Raised before the lookup, which needs the pack of the new level.
    GlobalData::CurLevelID++;
    curStageID =
        TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(GlobalData::CurLevelID));
  }
  SetNewLevel();
}
