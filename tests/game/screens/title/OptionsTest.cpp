// The options and language popups: the account widgets per opener and
// account, switches that write through, the outside addresses, the account
// sign-in from the options, and a language pick that re-texts open screens.

#include <string>
#include <vector>

#include "framework/device/EngineUtil.h"
#include "framework/storage/Constants.h"
#include "game/screens/title/PanelLanguage.h"
#include "game/screens/title/PanelLoginFlow.h"
#include "game/screens/title/PanelOption.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/UILabel.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/screens/title/TitleTestSupport.h"

namespace {

using Korvi::PopupType;

// The fixture registers the real options, language and sign-in popups, so a tap in one can open
// another through the manager as in the title. Outside addresses are recorded in a vector, and the
// sign-in service is initialised last. Tests share the account, the stored settings and the
// preferences, so each sets the values it relies on before it opens the options.
class OptionsTest : public titletest::TitleTest {
 public:
  void SetUp() override {
    TitleTest::SetUp();
    Build([this](engine::Transform* root) {
      option = PanelOption::Create(root);
      language = PanelLanguage::Create(root);
      popups->Register(PopupType::option, option);
      popups->Register(PopupType::language, language);
      popups->Register(PopupType::vask_LoginFlow, PanelLoginFlow::Create(root));
    });
    Korvi::EngineUtil::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Run(AuthService::Init());
  }
  void TearDown() override {
    Korvi::EngineUtil::SetUrlOpener(nullptr);
    TitleTest::TearDown();
  }

  // The opener's choice is passed after Open and before the popup settles. The ASSERT needs a void
  // function and, when it fails, leaves only this helper: the calling test goes on.
  void OpenOptions(bool useLogin) {
    auto* popup = manager->Open<PanelOption>(PopupType::option);
    ASSERT_EQ(popup, option);
    popup->Set(useLogin);
    Settle();
  }
  // A null widget counts as not shown. Only the object's own switch is read, so a widget left on
  // under a hidden parent would still count as shown.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }

  PanelOption* option = nullptr;
  PanelLanguage* language = nullptr;
  std::vector<std::string> opened;
};

TEST_F(OptionsTest, TheAccountWidgetsFollowTheOpenerAndTheAccount) {
  enum class Account { Nobody, Guest, Games };
  struct Case {
    const char* name;
    bool useLogin;
    Account account;
    // The login button needs both the title as opener and a guest account, while the signed-in
    // mark follows the games account alone, whoever opens the popup.
    bool loginButton, signedInMark;
  } const cases[] = {
      {"the title, a guest", true, Account::Guest, true, false},
      {"the title, a games account", true, Account::Games, false, true},
      {"a level view, a guest", false, Account::Guest, false, false},
      {"a level view, a games account", false, Account::Games, false, true},
      {"nobody signed in", true, Account::Nobody, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Signing out first keeps the account of one case from reaching the next. The last case relies
    // on it, as it runs neither sign-in.
    engine::AccountService::DefaultInstance().SignOut();
    if (c.account == Account::Guest) Run(AuthService::SignInGuest());
    if (c.account == Account::Games) Run(AuthService::SignInWithGameService(false, nullptr));
    OpenOptions(c.useLogin);
    EXPECT_EQ(Shown(option->btnLoginAOS.get()), c.loginButton);
    EXPECT_EQ(Shown(option->widLoggedInAOS.get()), c.signedInMark);
    // The widgets of the other platform stay hidden in every case.
    EXPECT_FALSE(Shown(option->btnLoginIOS.get()));
    EXPECT_FALSE(Shown(option->widLoggedInIOS.get()));
    manager->ClosePopupWithoutTween(PopupType::option);
    Settle();
  }
}

TEST_F(OptionsTest, SwitchesWriteThroughAndTheButtonsOpenOnlyTheirAddresses) {
  // Known starting values make each tap a visible change: the music goes from on to off, the
  // vibration from off to on. The sound effects are never tapped and must still be on, which shows
  // that a switch writes only its own setting.
  UserStorage::SetBgm(true);
  UserStorage::SetSFX(true);
  UserStorage::SetTaptic(false);
  OpenOptions(false);
  EXPECT_TRUE(option->toggleBgm->On());
  EXPECT_FALSE(option->toggleTaptic->On());

  Tap(option->toggleBgm.get());
  Tap(option->toggleTaptic.get());
  EXPECT_FALSE(UserStorage::Bgm());
  EXPECT_TRUE(UserStorage::SFX());
  EXPECT_TRUE(UserStorage::Taptic());

  Tap(option->btnReview.get());
  Tap(option->btnGood.get());
  // The taps come in a fixed order, so the review address is entry 0 and the other one entry 1.
  // The exact count also shows that the switches tapped before opened nothing.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << "the store page opens as its web address: " << opened[0];
  EXPECT_NE(opened[0].find(Korvi::EngineUtil::GetApplicationID()), std::string::npos);
  EXPECT_EQ(opened[1], Korvi::Constants::GOOD_URL_ANDROID());

  Tap(option->btnLanguage.get());
  EXPECT_TRUE(IsOpen(PopupType::language));
}

TEST_F(OptionsTest, TheAccountSignInEndsAtTheTitleAndAFailureForgetsTheLogin) {
  struct Case {
    const char* name;
    engine::ReplyScript authenticate;
    bool guestAfter;
    // Both flags are set to 1 before the tap, so 1 means the sign-in left them alone and 0 that
    // the failure cleared them.
    int flags;  // "__FIRST_LAUNCH" and "__PASS_LOGIN" after the ending
  } const cases[] = {
      {"linked", {}, false, 1},
      {"refused", engine::ReplyScript::Fail(), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AccountService::DefaultInstance().SignOut();
    Run(AuthService::SignInGuest());
    engine::GamesService::Instance().Reset();
    engine::GamesService::Instance().authenticateScript = c.authenticate;
    Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::FirstLaunch, 1);
    Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::PassLogin, 1);
    OpenOptions(true);
    // Emptied so that the "Enter title" found at the end comes from this case and not from the one
    // before.
    lines.clear();
    Tap(option->btnLoginAOS.get());
    // Both endings close the sign-in popup and the options, so one wait serves the linked and the
    // refused case.
    Until([&] { return !IsOpen(PopupType::vask_LoginFlow) && !IsOpen(PopupType::option); });
    Settle();
    EXPECT_EQ(AuthService::isGuest(), c.guestAfter);
    EXPECT_EQ(Pref(StorageKeys::FirstLaunch), c.flags);
    EXPECT_EQ(Pref(StorageKeys::PassLogin), c.flags);
    EXPECT_TRUE(Has("Enter title"));
  }
}

TEST_F(OptionsTest, APickedLanguageRetextsTheOpenScreensAndAnUnknownOneIsEnglish) {
  UserStorage::SetLanguage("en");
  OpenOptions(false);
  ASSERT_NE(manager->OpenPopup(PopupType::language), nullptr);
  Settle();
  // The label belongs to the options popup, which stays open under the language popup. That makes
  // it a witness for texts changing on a screen opened before the pick.
  auto* title =
      option->gameObject()->transform()->Find("Frame")->Find("Title")->GetComponentInChildren<engine::ui::UILabel>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Options");

  LanguageButton* korean = nullptr;
  // The button is looked up by its language code, so the test does not depend on the order of the
  // list.
  for (const auto& b : language->btnLanguageList)
    if (b->language == "ko") korean = b.get();
  ASSERT_NE(korean, nullptr);
  Tap(korean);
  EXPECT_EQ(UserStorage::Language(), "ko");
  EXPECT_EQ(engine::ui::Localization::language(), "ko");
  EXPECT_EQ(title->text(), "설정") << "the open options popup re-texts at once";
  EXPECT_EQ(language->selectMark->parent(), korean->transform());

  // No button carries this code, so the handler is called directly. The stored language is "ko" at
  // this point, so reading "en" afterwards proves a fall back to English and not merely a refused
  // pick.
  language->OnClick_Language("xx");
  EXPECT_EQ(UserStorage::Language(), "en");
  EXPECT_EQ(title->text(), "Options");
  // The mark is moved under the chosen button, so its parent tells which language is selected.
  EXPECT_EQ(language->selectMark->parent()->GetComponent<LanguageButton>()->language, "en");
  EXPECT_EQ(language->btnLanguageList.size(), engine::ui::Localization::knownLanguages().size());
}

}  // namespace
