/*
 * Feeds deep links to VASK and checks what it reads from them and when it sends the player back to
 * the callback address with a token. A link arrives as the launch address read by Init, through a
 * direct call, or from a second launch of the program. Each new link replaces the wallet and
 * callback of the one before. A redirect needs an allowed callback, a wallet and a signed-in
 * account together; addresses that would be opened are recorded instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/device/EngineUtil.h"
#include "online/auth/AuthService.h"
#include "online/deeplink/VASK.h"
#include "platform/sdk/AccountService.h"
#include "platform/sdk/DeepLink.h"
#include "tests/support/EngineFixture.h"

namespace {

class VASKTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::DeepLink::Reset();
    engine::AccountService::DefaultInstance().Reload();
    // Returning true reports the address as opened, so Redirect can succeed without starting a
    // browser.
    Korvi::EngineUtil::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    VASK::onLinkActivated().AddListener(Korvi::Callback<>::Anonymous([this] { ++activations; }));
  }
  void TearDown() override {
    // The opener captures this fixture, so it is removed before the fixture goes away.
    Korvi::EngineUtil::SetUrlOpener(nullptr);
    engine::DeepLink::Reset();
    EngineTest::TearDown();
  }
  // SignIn starts without waiting for Init; both results are read after the frames, so a failure
  // of either one fails the test.
  void SignInGuest() {
    auto init = AuthService::Init();
    auto signIn = AuthService::SignIn();
    for (int i = 0; i < 10 && !signIn.IsCompleted(); ++i) StepFrames(1);
    init.GetResult();
    signIn.GetResult();
  }
  // Inserts the callback as given; a test that needs percent-encoding passes it already encoded.
  static std::string Link(const std::string& callback) { return "cushion://open?wallet=W1&callback=" + callback; }

  std::vector<std::string> opened;
  int activations = 0;
};

TEST_F(VASKTest, LaunchLinkWithAnAllowedCallbackRedirectsWithTheToken) {
  SignInGuest();
  // Set before Init, which picks up the launch address. The callback is percent-decoded once, so
  // %3A%2F%2F becomes ://.
  engine::DeepLink::SetLaunchUrl(Link("https%3A%2F%2Fvask.games%2Fdone"));
  VASK::instance()->Init();
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(VASK::wallet(), "W1");
  EXPECT_EQ(VASK::callback(), "https://vask.games/done");
  EXPECT_TRUE(VASK::canRedirect());
  EXPECT_TRUE(VASK::Redirect("tok.en"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://vask.games/done?token=tok.en"});
}

TEST_F(VASKTest, JoinerFollowsTheCallbacksQuery) {
  struct Case {
    const char* callback;
    const char* expected;
  };
  // The token goes before the fragment, and only a ? ahead of the first # counts as a query. In
  // cb?a=1#x?y the query is a=1, so the joiner is & and #x?y follows the token unchanged.
  for (const Case& c : {
           Case{"https://vask.games/cb", "https://vask.games/cb?token=T"},
           Case{"https://vask.games/cb?", "https://vask.games/cb?token=T"},
           Case{"https://vask.games/cb?a=1", "https://vask.games/cb?a=1&token=T"},
           Case{"https://vask.games/cb#top", "https://vask.games/cb?token=T#top"},
           Case{"https://vask.games/cb?a=1#x?y", "https://vask.games/cb?a=1&token=T#x?y"},
       }) {
    EXPECT_EQ(VASK::RedirectAddress(c.callback, "T"), c.expected) << c.callback;
  }
  // Reserved characters in the token are escaped, or they would split it into further parameters
  // or start a fragment.
  EXPECT_EQ(VASK::RedirectAddress("https://vask.games/cb", "a&b=c#d e"),
            "https://vask.games/cb?token=a%26b%3Dc%23d%20e");
}

TEST_F(VASKTest, OnlyHttpsCallbacksOnAnAllowedHostAreAccepted) {
  struct Case {
    const char* callback;
    bool allowed;
  };
  for (const Case& c : {
           Case{"https://vask.games/cb", true},
           Case{"https://VASK.Games/cb", true},
           Case{"https://www.vask.games:8443/cb?x=1", true},
           Case{"http://vask.games/cb", false},
           Case{"https://evil.vask.games/cb", false},
           Case{"https://vask.games.evil.com/cb", false},
           Case{"https://evilvask.games/cb", false},
           Case{"https://vask.games@evil.com/cb", false},
           Case{"https://user:pw@vask.games/cb", false},
           Case{"https://evil.com/https://vask.games/", false},
           Case{"https://evil.com\\@vask.games/", false},
           Case{"javascript:alert(1)//vask.games", false},
           Case{"//vask.games/cb", false},
           Case{"vask.games/cb", false},
           Case{"", false},
       }) {
    EXPECT_EQ(VASK::IsAllowedCallback(c.callback), c.allowed) << c.callback;
  }
}

TEST_F(VASKTest, NoRedirectWithoutAllowedCallbackWalletOrAccount) {
  engine::DeepLink::SetLaunchUrl(Link("https://vask.games/cb"));
  VASK::instance()->Init();
  EXPECT_FALSE(VASK::canRedirect());  // nobody signed in
  SignInGuest();
  EXPECT_TRUE(VASK::canRedirect());

  VASK::OnDeepLinkActivated(Link("https://elsewhere.example/cb"));
  EXPECT_FALSE(VASK::canRedirect());
  EXPECT_FALSE(VASK::Redirect("secret"));
  // A link without a callback empties the earlier one rather than keeping it.
  VASK::OnDeepLinkActivated("cushion://open?wallet=W2");
  EXPECT_EQ(VASK::wallet(), "W2");
  EXPECT_EQ(VASK::callback(), "");
  EXPECT_FALSE(VASK::canRedirect());
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(LogContains("secret"));
}

TEST_F(VASKTest, LinkParsingCases) {
  VASK::instance()->Init();
  EXPECT_FALSE(VASK::url());
  // An empty link is recorded, so url goes from unset to an empty text, but no event is raised.
  VASK::OnDeepLinkActivated("");
  EXPECT_EQ(VASK::url(), "");
  ASSERT_TRUE(VASK::qs());
  EXPECT_TRUE(VASK::qs()->empty());
  EXPECT_EQ(activations, 0);

  VASK::OnDeepLinkActivated("cushion://open");
  EXPECT_TRUE(VASK::qs()->empty());
  EXPECT_EQ(activations, 1);

  VASK::OnDeepLinkActivated("cushion://open?wallet=A&wallet=B%20C#frag");
  // The last of repeated keys wins, %20 becomes a space and the fragment is cut off.
  EXPECT_EQ(VASK::wallet(), "B C");
  EXPECT_EQ(activations, 2);

  // Malformed text must not throw, and it still counts as an activation.
  VASK::OnDeepLinkActivated("not a url ?%%%&&=");
  EXPECT_EQ(activations, 3);
}

TEST_F(VASKTest, AnActivatedLinkIsReadAsTheOneLinkReaderReadsIt) {
  VASK::instance()->Init();
  // The length 25 is 23 visible characters, the NUL and the x; without it the string would end at
  // the NUL.
  const std::string links[] = {
      "cushion://open?wallet=w",        "cushion://open#frag?wallet=w",
      "cushion://open??wallet=w",       std::string("cushion://open?wallet=w\0x", 25),
      "cushion://?wallet=w",            "cushion:///?wallet=w",
      "not a url ?wallet=w",            "cushion://open?wallet=a&callback=https%3A%2F%2Fvask.games%2Fx#f",
  };
  for (const std::string& link : links) {
    VASK::OnDeepLinkActivated(link);
    ASSERT_TRUE(VASK::qs());
    EXPECT_EQ(*VASK::qs(), VASK::QueryOf(link)) << link;
    EXPECT_EQ(VASK::wallet(), VASK::WalletOf(link)) << link;
  }
  EXPECT_EQ(VASK::WalletOf("cushion://open#frag?wallet=w"), "") << "a ? inside the fragment starts no query";
  EXPECT_EQ(VASK::WalletOf(std::string("cushion://open?wallet=w\0x", 25)), "") << "nothing reads past a NUL byte";
  // Still the last link of the loop, since the static readers above do not change the active link.
  EXPECT_EQ(VASK::callback(), "https://vask.games/x");
}

TEST_F(VASKTest, SecondInitRegistersNothingAgain) {
  engine::DeepLink::SetLaunchUrl(Link("https://vask.games/cb"));
  VASK::instance()->Init();
  VASK::instance()->Init();
  EXPECT_EQ(activations, 1);
  // A handler registered twice would bring the count to 3.
  engine::DeepLink::Activate("cushion://open?wallet=Z");
  EXPECT_EQ(activations, 2);
  EXPECT_EQ(VASK::wallet(), "Z");
}

TEST_F(VASKTest, LinkOfASecondLaunchReachesTheRunningGame) {
  VASK::instance()->Init();
  ASSERT_TRUE(engine::DeepLink::Listen());
  // The link is found behind the program name and an option, so its position does not matter.
  const char* argv[] = {"cushion", "--verbose", "cushion://open?wallet=Second"};
  // The second launch finds the running game and hands its link over.
  EXPECT_FALSE(engine::DeepLink::HandleCommandLine(3, const_cast<char**>(argv)));
  // The handed-over link arrives during a later frame, not inside HandleCommandLine.
  for (int i = 0; i < 5 && activations == 0; ++i) StepFrames(1);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(VASK::wallet(), "Second");
}

}  // namespace
