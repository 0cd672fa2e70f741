/*
 * Gives the title popups their shared label, reward, fetch and error helpers. The functions keep
 * no state of their own: they work on the widgets and callbacks passed in, and the actions they
 * return look up the game manager when they run. Fetch sends a good answer on to the popup and a
 * bad or failed one to the shared failure handling.
 */
#include "game/screens/title/TitleWidgets.h"

#include <algorithm>

#include "foundation/text/CompositeFormat.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/ScreenText.h"
#include "shell/data/RewardType.h"
#include "ui/localization/LocalizedText.h"
#include "ui/widgets/WidgetKitExtension.h"

namespace TitleWidgets {

engine::ui::UILabel* KeyedLabel(engine::ui::Make::Parent parent, const std::string& name, const std::string& key,
                                int fontSize, const std::string& keyValue) {
  engine::ui::UILabel* label = engine::ui::Make::Label(parent, name, "", fontSize);
  ScreenText::Fit(label);
  Localize(label, key, keyValue);
  return label;
}

void Localize(engine::ui::UILabel* label, const std::string& key, const std::string& keyValue) {
  // The value travels inside the key after a bar: key "@k" with value "5" becomes "@k|5", while an
  // empty value leaves "@k" as it is.
  Korvi::Localized(label, keyValue.empty() ? key : key + "|" + keyValue);
}

std::vector<engine::ui::UIButton*> KeyedButtonRow(engine::Transform* frame,
                                                  const std::vector<PopupLayout::RowButton>& buttons,
                                                  engine::GameObject* owner) {
  return ScreenText::KeyedButtonRow(frame, buttons, owner);
}

engine::ui::UILabel* NameLabel(engine::ui::Make::Parent parent, const std::string& name, int fontSize, int width) {
  namespace ui = engine::ui;
  ui::UILabel* label = ui::Make::Label(parent, name, "", fontSize);
  label->overflowMethod = ui::Overflow::ShrinkContent;
  label->maxLineCount = 1;
  label->SetPivot(ui::Pivot::Left);
  // The box is one and a half times the font size high: 30 gives 45.
  label->SetDimensions(width, fontSize * 3 / 2);
  return label;
}

void SetName(engine::ui::UILabel* label, const std::string& text) {
  if (!label) return;
  // Two thirds in whole numbers: size 30 may shrink to 20, size 22 to 14. It never drops below 1.
  const int smallest = std::max(1, label->fontSize() * 2 / 3);
  label->SetText(text);
  if (label->finalFontSize() >= smallest) return;
  // The byte offsets where a character starts after the first: the places a cut may fall.
  std::vector<std::size_t> cuts;
  // In UTF-8 a byte whose top bits are 10 continues a character, so no cut falls before it. "aéb"
  // has four bytes and gets the cuts 1 and 3.
  for (std::size_t i = 1; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
  // Measures by setting the text on the label itself, so each probe changes what the label holds.
  const auto fitsCutAt = [&](std::size_t k) {
    label->SetText(text.substr(0, cuts[k]) + "…");
    return label->finalFontSize() >= smallest;
  };
  // The longest head that fits beside the ellipsis; a shorter head fits whenever a longer one does.
  std::size_t lo = 0, hi = cuts.size();
  // Cuts below lo are known to fit, those from hi on are known not to. With ten cuts of which the
  // first six fit, the probes 5, 8, 7 and 6 end at lo = 6, and cuts[5] is the longest head.
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (fitsCutAt(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  // Set again because the last probe may have left a text that was too long. With lo at 0 no head
  // fits, and the ellipsis stands alone.
  label->SetText(lo == 0 ? "…" : text.substr(0, cuts[lo - 1]) + "…");
}

void DrawReward(const ChestProduct& reward, engine::ui::UILabel* label, engine::ui::UISprite* sprite) {
  if (label) label->SetText(Korvi::Format("X{0}", reward.amount));
  const ProductItemRow* row = FindProductItemRow(reward.type);
  if (sprite && row && *row->rewardSprite) Korvi::WidgetKitExtension::ChangeSprite(sprite, row->rewardSprite);
}

Action CloseAction(Korvi::PopupType type) {
  // Captures the type alone, so the action may outlive the popup; without a manager it does
  // nothing.
  return [type] {
    if (GameManager* m = GameManager::instance()) m->ClosePopupWithoutTween(type);
  };
}

Action ToTitleAction() {
  return [] {
    if (GameManager* m = GameManager::instance()) m->ChangeTo(Korvi::SceneType::title);
  };
}

void Fetch(PopupBase& popup, Korvi::PopupType type, const FetchCall& call,
           std::function<bool(const GameService::Json&)> read, Action lazyInit, Action refetch) {
  engine::Ref<PopupBase> self(&popup);
  call(
      [self, type, read = std::move(read), lazyInit = std::move(lazyInit), refetch](const GameService::Json& body) {
        // The popup may be gone when the answer arrives. This test comes before read and lazyInit,
        // which may use it.
        if (!self) return;
        if (!read(body)) {
          BackendFlow::FetchFailed(type, ResponseState::REQUEST_ERROR, refetch);
          return;
        }
        BackendFlow::FillWhenOpen(*self, lazyInit);
      },
      [type, refetch](ResponseState state) { BackendFlow::FetchFailed(type, state, refetch); });
}

// Show gets a copy of onNext, because the original is still needed here when the popup is refused.
void ShowError(ResponseState state, Action onClose, Action onNext) {
  // A refused popup would leave the flow waiting: go on at once.
  if (!PanelError::Show(state, onNext, std::move(onClose)) && onNext) onNext();
}

}  // namespace TitleWidgets
