/*
 * Builds the language popup from the localisation table, so its height and its number of buttons
 * follow the table. Each button carries a LanguageButton that holds its code and hands it to the
 * panel when pressed. The panel stores the choice, sets up the fonts and then places the mark by
 * reading the stored language back, so the mark follows what was saved and not what was pressed.
 * Init makes these connections and places the mark for the first time.
 */
#include "game/screens/title/PanelLanguage.h"

#include "game/manager/GameManager.h"
#include "game/screens/title/TitleWidgets.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Localization.h"
#include "shell/run/G.h"
#include "shell/storage/UserStorage.h"

namespace {

constexpr int kWidth = 600, kRowHeight = 96;
namespace Make = engine::ui::Make;

// Each language's own name, so that a player who cannot read the current
// language still finds theirs.
std::string NativeName(const std::string& code) {
  // Codes are compared exactly, so "zh-CN" would not match "zh-cn".
  static const std::vector<std::pair<std::string, std::string>> names = {
      {"en", "English"},     {"ko", "한국어"},     {"ja", "日本語"},  {"zh-cn", "简体中文"},
      {"zh-tw", "繁體中文"}, {"vi", "Tiếng Việt"}, {"ru", "Русский"}, {"th", "ไทย"}};
  for (const auto& [c, name] : names)
    if (c == code) return name;
  // A language missing from the list above still gets a readable button, labelled with its bare
  // code.
  return code;
}

}  // namespace

void LanguageButton::Init(std::function<void(const std::string&)> action) {
  onClick = std::move(action);
  if (btnLanguage) engine::ui::EventDelegate::Bind(btnLanguage->onClick, this, &LanguageButton::OnClickBtn);
}

PanelLanguage* PanelLanguage::Create(engine::Transform* parent) {
  const std::vector<std::string>& languages = engine::ui::Localization::knownLanguages();
  const int count = static_cast<int>(languages.size());
  // Each language adds 96 to the height: eight of them take 768, on top of the title band, two
  // margins and 40 more.
  const int height = PopupLayout::kTitleBand + PopupLayout::kMargin * 2 + count * kRowHeight + 40;
  PanelLanguage* panel = PopupLayout::Create<PanelLanguage>(parent, "language", kWidth, height);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@language.title");
  panel->btnClose =
      Make::At(Make::Button(frame, "btnClose", "Button_Close", nullptr), kWidth / 2 - 50, height / 2 - 50);
  // The first button's centre is half a row plus 20 below the title band. From there each step
  // down is 96, which leaves 16 between buttons 80 high.
  float y = height / 2.0f - PopupLayout::kTitleBand - kRowHeight / 2.0f - 20;
  for (const std::string& code : languages) {
    engine::ui::UIButton* button =
        Make::At(Make::Button(frame, "btn_" + code, "Button_Blue", {420, 80}, nullptr), 0, y);
    Make::Label(button, "Label", NativeName(code), 32);
    auto* entry = button->gameObject()->AddComponent<LanguageButton>();
    entry->language = code;
    entry->btnLanguage = button;
    // The list keeps the table's order, which is also the order from top to bottom.
    panel->btnLanguageList.emplace_back(entry);
    y -= kRowHeight;
  }
  // The mark sits at the marked button's centre; its star shows at the button's left end.
  engine::GameObject* mark = Make::Child(frame, "selectMark");
  // The button reaches from -210 to 210, so a star 48 wide at -170 covers -194 to -146, just
  // inside the left end.
  Make::At(Make::Sprite(mark, "Star", "Star", {48, 48}), -170, 0);
  panel->selectMark = mark->transform();
  return panel;
}

void PanelLanguage::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelLanguage::OnClick_Close);
  // The callback holds the panel weakly, so a button does not keep it alive.
  for (const auto& button : btnLanguageList)
    if (button) button->Init(engine::ui::WeakCall(this, &PanelLanguage::OnClick_Language));
  UpdateSelectMark();
}

void PanelLanguage::OnClick_Close() { GameManager::instance()->ClosePopupWithoutTween(popupType); }

void PanelLanguage::OnClick_Language(const std::string& language) {
  // Must come before UpdateSelectMark, which reads the stored language; the other way round the
  // mark would stay on the previous choice.
  UserStorage::SetLanguage(language);
  G::SetupFonts(language);
  UpdateSelectMark();
}

void PanelLanguage::UpdateSelectMark() {
  if (!selectMark) return;
  const std::string current = UserStorage::Language();
  for (const auto& button : btnLanguageList) {
    if (!button || button->language != current) continue;
    // The mark becomes a child of the button, so the position set next is relative to that button,
    // and zero is its centre.
    selectMark->SetParent(button->transform(), false);
    selectMark->SetLocalPosition({0, 0, 0});
    return;
  }
}
