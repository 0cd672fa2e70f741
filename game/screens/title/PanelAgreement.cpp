/*
 * Builds the consent panel with four variants side by side in one frame and lets Init show one of
 * them. The country test picks between widGX and widXX, while widGA and widXA stay hidden in both
 * cases. The presses of all variants come together in two handlers, which pass true or false to
 * the callback given to Init. Create binds no handler to the buttons, so Init has to run before a
 * press can be answered.
 */
#include "game/screens/title/PanelAgreement.h"

#include "framework/device/EngineUtil.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/title/TitleWidgets.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Localization.h"

namespace {

namespace Make = engine::ui::Make;

// One variant: its texts and a yes and a no button.
engine::GameObject* Variant(engine::Transform* frame, const std::string& name, const std::string& descKey,
                            const std::string& yesKey, const std::string& noKey, engine::Ref<engine::ui::UIButton>& yes,
                            engine::Ref<engine::ui::UIButton>& no) {
  // The two button references passed in belong to the panel; they are filled at the end, so each
  // variant ends up with its own pair.
  engine::GameObject* variant = Make::Child(frame, name);
  engine::ui::UILabel* desc = TitleWidgets::KeyedLabel(variant, "lblDesc", descKey, 28);
  desc->color = ScreenText::kInk;  // dark ink on the light frame
  Make::At(desc, 0, 60);
  // The button names come from the variant's name without its first three characters: "widGA"
  // gives "btnGA_N" and "btnGA_Y". A name shorter than three characters would make substr throw.
  auto buttons = TitleWidgets::KeyedButtonRow(frame,
                                              {{"btn" + name.substr(3) + "_N", noKey, nullptr, "Button_Grey"},
                                               {"btn" + name.substr(3) + "_Y", yesKey, nullptr}},
                                              variant);
  // The row returns its buttons in the order they were listed, no before yes. Swapping the entries
  // above without these two lines would reverse the answers.
  no = buttons[0];
  yes = buttons[1];
  return variant;
}

}  // namespace

PanelAgreement* PanelAgreement::Create(engine::Transform* parent) {
  engine::GameObject* popup = PopupLayout::CreatePopupObject(parent, "PanelAgreement", 640, 640, false);
  auto* panel = popup->AddComponent<PanelAgreement>();
  engine::Transform* frame = PopupLayout::Frame(popup);
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@agree.title");
  panel->btnPrivacyPolicy =
      Make::At(Make::Button(frame, "btnPrivacyPolicy", "Button_Blue", {360, 70}, nullptr), 0, 150);
  TitleWidgets::KeyedLabel(panel->btnPrivacyPolicy.get(), "Label", "@agree.privacy", 28);
  panel->widGA = Variant(frame, "widGA", "@agree.ask", "@common.yes", "@common.no", panel->btnGA_Y, panel->btnGA_N);
  panel->widGX = Variant(frame, "widGX", "@agree.ask", "@common.yes", "@common.no", panel->btnGX_Y, panel->btnGX_N);
  // Outside the consent countries both buttons acknowledge: they read as a notice.
  panel->widXA = Variant(frame, "widXA", "@agree.notice", "@common.ok", "@title.close", panel->btnXA_Y, panel->btnXA_N);
  panel->widXX = Variant(frame, "widXX", "@agree.notice", "@common.ok", "@title.close", panel->btnXX_Y, panel->btnXX_N);
  return panel;
}

void PanelAgreement::Init(std::function<void(bool)> onCloseAction) {
  onClose = std::move(onCloseAction);
  // Asked once and used for both variants, so exactly one of the two is switched on.
  const bool consentCountry = Korvi::EngineUtil::IsGDPRCountry();
  if (widGX) widGX->SetActive(consentCountry);
  if (widXX) widXX->SetActive(!consentCountry);
  if (widGA) widGA->SetActive(false);
  if (widXA) widXA->SetActive(false);
  if (btnPrivacyPolicy)
    engine::ui::EventDelegate::Bind(btnPrivacyPolicy->onClick, this, &PanelAgreement::OnClick_PrivacyPolicy);
  // The _N buttons of the two notice variants are in this list on purpose: pressing "@title.close"
  // on widXX runs OnClick_Yes and reports true.
  for (auto* yes : {btnGA_Y.get(), btnGX_Y.get(), btnXA_Y.get(), btnXA_N.get(), btnXX_Y.get(), btnXX_N.get()})
    if (yes) engine::ui::EventDelegate::Bind(yes->onClick, this, &PanelAgreement::OnClick_Yes);
  // Only the asking variants can report false.
  for (auto* no : {btnGA_N.get(), btnGX_N.get()})
    if (no) engine::ui::EventDelegate::Bind(no->onClick, this, &PanelAgreement::OnClick_No);
}

void PanelAgreement::OnClick_PrivacyPolicy() {
  // The toolkit's own lookup, with the key as written ("@" kept, as the table's keys have it).
  Korvi::EngineUtil::OpenUrl(engine::ui::Localization::Get(l10nKeyPrivacyPolicy));
}

void PanelAgreement::OnClick_Yes() {
  // The callback is kept after the call, so a second press reports again. The test matters because
  // calling an empty std::function throws.
  if (onClose) onClose(true);
}

void PanelAgreement::OnClick_No() {
  if (onClose) onClose(false);
}
