// The login popup and the sign-in flow against the local backend: which press
// runs a flow, what each ending leaves in the two preference flags, and that
// every ending returns to the title view exactly once.

#include <string>
#include <vector>

#include "game/screens/title/PanelLogin.h"
#include "game/screens/title/PanelLoginFlow.h"
#include "game/screens/title/PanelWarnAccountExist.h"
#include "game/views/SceneTitle.h"
#include "online/deeplink/VASK.h"
#include "platform/sdk/DeepLink.h"
#include "tests/game/screens/title/TitleTestSupport.h"

namespace {

using Korvi::PopupType;

// Builds the login popup, the flow it starts and the question about an existing account, all on
// the title view. Outcomes are read from the two stored flags, from AuthService and from the
// title's log line.
class LoginFlowTest : public titletest::TitleTest {
 public:
  void SetUp() override {
    TitleTest::SetUp();
    Build([this](engine::Transform* root) {
      login = PanelLogin::Create(root);
      flow = PanelLoginFlow::Create(root);
      popups->Register(PopupType::vask_Login, login);
      popups->Register(PopupType::vask_LoginFlow, flow);
      popups->Register(PopupType::vask_WarnAccountExist, PanelWarnAccountExist::Create(root));
    });
    // Hands the sign-in the popup through which it asks about an existing account; the last but
    // one test depends on it.
    AuthService::SetAccountExistPrompt(PanelWarnAccountExist::Prompt);
    Run(AuthService::Init());
    // A failed flow writes 0 here, so starting at 1 makes a failure visible.
    Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::FirstLaunch, 1);
    Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::PassLogin, 7);  // neither 0 nor 1: shows what changed it
  }

  void OpenLogin() {
    ASSERT_NE(manager->OpenPopup(PopupType::vask_Login), nullptr);
    Settle();
    // Cleared last, so that TitleEntries counts only what happens after the popup stands open.
    lines.clear();
  }
  // Until the flow and the login popup have both finished closing.
  void UntilFlowEnds() {
    // Both must be gone: a confirmed guest closes the login popup without a flow ever opening.
    Until([&] { return !IsOpen(PopupType::vask_LoginFlow) && !IsOpen(PopupType::vask_Login); });
    Settle();
  }
  int TitleEntries() const {
    int n = 0;
    // The title view is observed through its log line; the text has to match exactly.
    for (const auto& l : lines) n += l == "Enter title";
    return n;
  }

  PanelLogin* login = nullptr;
  PanelLoginFlow* flow = nullptr;
};

TEST_F(LoginFlowTest, EachPressEndsWithTheFlagsOfItsOutcomeAndOneReturnToTheTitle) {
  enum class Before { Nobody, Guest };
  struct Case {
    const char* name;
    Before before;
    bool pressGuest;
    engine::ReplyScript authenticate;  // the games service's answer
    // False only where the account is already in place: a guest who presses guest needs no
    // sign-in.
    bool flowShown;
    bool signedInAfter, guestAfter;
    int firstLaunch, passLogin;  // after the ending
    // Zero for the confirmed guest, since no flow runs that would return to the title; one for
    // every flow, whether it succeeds or fails.
    int titleEntries;
  } const cases[] = {
      {"a guest confirms the guest account", Before::Guest, true, {}, false, true, true, 1, 1, 0},
      {"nobody signed in picks guest", Before::Nobody, true, {}, true, true, true, 1, 7, 1},
      {"a guest signs in with the games service", Before::Guest, false, {}, true, true, false, 1, 7, 1},
      {"the games service refuses", Before::Guest, false, engine::ReplyScript::Late(20, engine::ReplyOutcome::Fail),
       true, true, true, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The account service, AuthService and the games service all keep state across cases. Signing
    // out and resetting before Init makes each case begin with nobody signed in; the guest is
    // added afterwards where one is wanted.
    engine::AccountService::DefaultInstance().SignOut();
    AuthService::ResetState();
    Run(AuthService::Init());
    if (c.before == Before::Guest) Run(AuthService::SignInGuest());
    engine::GamesService::Instance().Reset();
    // Set after Reset, so that the script belongs to this case and nothing from the one before
    // remains.
    engine::GamesService::Instance().authenticateScript = c.authenticate;
    Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::FirstLaunch, 1);
    Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::PassLogin, 7);
    // The same popup object serves all cases, so its press lock and its pick are cleared by hand.
    login->wait = login->successLogin = false;
    lines.clear();

    OpenLogin();
    Tap(c.pressGuest ? login->btnGuest.get() : login->btnLoginAOS.get());
    // Checked right after the tap, before the flow has had time to finish and close.
    EXPECT_EQ(IsOpen(PopupType::vask_LoginFlow), c.flowShown);
    UntilFlowEnds();

    EXPECT_FALSE(IsOpen(PopupType::vask_Error)) << "no error popup for a sign-in that fails in the account services";
    EXPECT_EQ(AuthService::signedIn(), c.signedInAfter);
    EXPECT_EQ(AuthService::isGuest(), c.guestAfter);
    EXPECT_EQ(Pref(StorageKeys::FirstLaunch), c.firstLaunch);
    EXPECT_EQ(Pref(StorageKeys::PassLogin), c.passLogin);
    EXPECT_EQ(TitleEntries(), c.titleEntries);
    // A token and a backend record are expected only where a flow ran and succeeded, which are the
    // second and third cases.
    if (c.flowShown && c.firstLaunch == 1) {
      EXPECT_FALSE(Player(*AuthService::playerId()).is_null()) << "the backend knows the account after its token";
      EXPECT_TRUE(GameService::token().has_value());
    }
  }
}

TEST_F(LoginFlowTest, QuickPressesStartOneFlowAndAFailureLetsThePlayerTryAgain) {
  // The late reply keeps the first sign-in running while the other two presses arrive.
  engine::AccountService::DefaultInstance().anonymousScript = engine::ReplyScript::Late(30);
  OpenLogin();
  Tap(login->btnGuest.get());
  Tap(login->btnLoginAOS.get());
  Tap(login->btnGuest.get());
  Until([&] { return AuthService::signedIn(); });
  // Three presses, one request: the first press locks both buttons until its flow ends.
  EXPECT_EQ(engine::AccountService::DefaultInstance().requests, 1);
  UntilFlowEnds();

  // A flow that cannot open (its popup already open) must not leave the buttons dead.
  engine::AccountService::DefaultInstance().SignOut();
  AuthService::ResetState();
  Run(AuthService::Init());
  OpenLogin();
  // Occupies the flow's popup, so that the sign-in started next finds it already open.
  ASSERT_NE(manager->OpenPopup(PopupType::vask_LoginFlow), nullptr);
  login->SignIn(true);
  EXPECT_FALSE(login->wait);
}

TEST_F(LoginFlowTest, AfterAGuestSignInTheTitleAsksAgainAndTheGuestPressConfirmsIt) {
  OpenLogin();
  Tap(login->btnGuest.get());
  UntilFlowEnds();
  ASSERT_TRUE(AuthService::signedIn() && AuthService::isGuest());
  // The 7 from SetUp is still there, so neither a confirmation nor a failure was written.
  EXPECT_EQ(Pref(StorageKeys::PassLogin), 7) << "the flow's own success confirms nothing";

  // The title's next entry shows the same popup again.
  OpenLogin();
  Tap(login->btnGuest.get());
  EXPECT_FALSE(IsOpen(PopupType::vask_LoginFlow)) << "the account is in place: no second flow";
  UntilFlowEnds();
  EXPECT_EQ(Pref(StorageKeys::PassLogin), 1);

  // A later question (after a failed login elsewhere) starts with no pick made.
  Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::PassLogin, 0);
  OpenLogin();
  // Closed without a press. A pick kept from the confirmed opening above would turn the stored 0
  // into 1.
  manager->ClosePopupWithoutTween(PopupType::vask_Login);
  UntilFlowEnds();
  EXPECT_EQ(Pref(StorageKeys::PassLogin), 0);
}

TEST_F(LoginFlowTest, ABackendRefusalShowsTheErrorPopupAndEndsTheFlowWhenItCloses) {
  // Hits the flow's first backend request, after the account service has already signed the guest
  // in.
  server->InjectFault(backend::Fault::Http500, 1);
  OpenLogin();
  Tap(login->btnGuest.get());
  Until([&] { return IsOpen(PopupType::vask_Error); });
  Settle();
  // Settles a second time so that a flow that did not wait for the error would have closed by now.
  Settle();
  EXPECT_TRUE(IsOpen(PopupType::vask_LoginFlow)) << "the flow waits for the player to read the error";
  EXPECT_EQ(Pref(StorageKeys::PassLogin), 7);
  EXPECT_EQ(error->state, ResponseState::NETWORK_ERROR) << "a failed answer is shown as a network error";

  CloseError();
  EXPECT_FALSE(IsOpen(PopupType::vask_LoginFlow));
  // A backend failure leaves the same flags as a refusal by the games service: both 0.
  EXPECT_EQ(Pref(StorageKeys::FirstLaunch), 0);
  EXPECT_EQ(Pref(StorageKeys::PassLogin), 0);
  EXPECT_FALSE(login->wait);
  EXPECT_EQ(TitleEntries(), 1);
}

TEST_F(LoginFlowTest, TheBackKeyClosesNoneOfTheSignInPopups) {
  OpenLogin();
  PressBack();
  // Lets a closing animation finish, so that a popup on its way out is not taken for an open one.
  Settle();
  EXPECT_TRUE(IsOpen(PopupType::vask_Login));
}

TEST_F(LoginFlowTest, TheAccountExistsQuestionAnswersOnceAndANoKeepsTheGuest) {
  // A games-service account owned by another player account.
  Run(AuthService::SignInWithGameService(false, nullptr));
  // Kept as a copy, because the sign-ins that follow change the current player id.
  const std::string owner = *AuthService::playerId();
  engine::AccountService::DefaultInstance().SignOut();
  // A second account, made while the first one still owns the games-service account; this is what
  // brings up the question.
  Run(AuthService::SignInGuest());
  const std::string guest = *AuthService::playerId();

  OpenLogin();
  Tap(login->btnLoginAOS.get());
  Until([&] { return IsOpen(PopupType::vask_WarnAccountExist); });
  Settle();
  // The cast holds because SetUp registers a PanelWarnAccountExist under this type. The popup
  // stays registered after closing, so the pointer is used again for the second question.
  auto* question = static_cast<PanelWarnAccountExist*>(manager->GetOpeningPopup(PopupType::vask_WarnAccountExist));
  EXPECT_TRUE(question->labelDescAOS->activeSelf());
  EXPECT_FALSE(question->labelDescIOS->activeSelf());
  Tap(question->btnClose.get());
  // The callback is dropped with the first answer.
  EXPECT_EQ(question->onChanged, nullptr) << "a second press has nothing to answer";
  UntilFlowEnds();
  // After a No the player is still the guest from before, although the sign-in counts as failed.
  EXPECT_EQ(AuthService::playerId(), guest);
  EXPECT_EQ(Pref(StorageKeys::PassLogin), 0) << "a declined switch is a failed sign-in";

  // Yes switches to the owner's account.
  login->wait = false;
  OpenLogin();
  Tap(login->btnLoginAOS.get());
  Until([&] { return IsOpen(PopupType::vask_WarnAccountExist); });
  Settle();
  Tap(question->btnOk.get());
  UntilFlowEnds();
  EXPECT_EQ(AuthService::playerId(), owner);
}

TEST_F(LoginFlowTest, TheWalletComesFromTheLaunchLinksQueryAndIsNeverLogged) {
  // The query runs from the first question mark to the hash, and a mark after the hash does not
  // count. Of several wallets the last one wins. Escapes are decoded, so a%2Bb%20c becomes "a+b
  // c", while the broken %zz stays as written. A link with a zero byte or without a host gives no
  // wallet.
  struct Case {
    // A std::string because two links contain a zero byte: their lengths, 25 and 27, are passed
    // explicitly, as a plain literal would end at that byte.
    std::string url;
    std::string wallet;
  } const cases[] = {
      {"", ""},
      {"cushion://open", ""},
      {"cushion://open?ref=x", ""},
      {"cushion://open?wallet=", ""},
      {"cushion://open?wallet=0xAB12&ref=1", "0xAB12"},
      {"cushion://open?wallet=first&wallet=second", "second"},
      {"cushion://open?wallet=a%2Bb%20c#frag", "a+b c"},
      {"cushion://open?wallet=%zz", "%zz"},
      {"cushion://open#frag?wallet=w", ""},
      {"cushion://open?wallet=w#?wallet=x", "w"},
      {"cushion://open??wallet=w", "w"},
      {std::string("cushion://open?wallet=w\0x", 25), ""},
      {std::string("cushion://open?a=\0&wallet=w", 27), ""},
      {"cushion://?wallet=w", ""},
      {"cushion:///?wallet=w", ""},
  };
  // The login flow, the title view and the deep link read a link one way.
  for (const Case& c : cases) {
    EXPECT_EQ(PanelLoginFlow::WalletOf(c.url), c.wallet) << c.url;
    EXPECT_EQ(VASK::WalletOf(c.url), c.wallet) << c.url;
    // LaunchWallet takes no argument and reads the launch link, so the link has to be put in place
    // first.
    engine::DeepLink::SetLaunchUrl(c.url);
    EXPECT_EQ(SceneTitle::LaunchWallet(), c.wallet) << c.url;
  }
  engine::DeepLink::SetLaunchUrl("");

  engine::DeepLink::SetLaunchUrl("cushion://open?wallet=0xSECRETWALLET");
  OpenLogin();
  Tap(login->btnGuest.get());
  Until([&] { return !IsOpen(PopupType::vask_LoginFlow); });
  // Shows that the sign-in really went through with this link, so that the search of the log below
  // means something.
  EXPECT_TRUE(GameService::token().has_value());
  EXPECT_FALSE(LogContains("0xSECRETWALLET"));
}

}  // namespace
