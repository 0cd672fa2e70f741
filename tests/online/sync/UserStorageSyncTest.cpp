/*
 * Drives UserStorageSync through its whole cycle: sign in, fetch the server's copy, decide which
 * side wins, then save changes after a delay with retries. SyncTest does this with held posts and
 * a hand-stepped clock, so a test decides when an answer arrives and how much time passes.
 * SyncAgainstBackend repeats the main paths over real sockets. FakeSyncStore stands for the device
 * in both and counts the calls that matter. The order is fixed: a token must exist before Init,
 * and saving has no effect until Init has succeeded.
 */
#include "online/sync/UserStorageSync.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/net/Url.h"
#include "tests/online/support/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace online_test;

/// User storage as the synchronisation sees it, in memory, in the document's own
/// shape: "rd" is the array of the texts of "si", in its order.
class FakeSyncStore : public SyncStore {
 public:
  std::string token;
  int pdv = 0;
  std::string pdh;
  Json userData = Json::object();
  std::vector<std::string> ids;
  std::map<std::string, std::string> texts;
  // Counters, because the end state alone cannot show whether a step ran, for instance a token
  // written again with the same value.
  int wipes = 0, keeps = 0, adopts = 0, tokenWrites = 0;
  bool localUnreadable = false;  // the device's copy fails its tag
  bool hashFails = false;

  std::string StoredToken() override { return token; }
  void SetStoredToken(const std::string& t) override { token = t, ++tokenWrites; }
  int PDV() override { return pdv; }
  void SetPDV(int v) override { pdv = v; }
  std::string PDH() override { return pdh; }
  void SetPDH(const std::string& h) override { pdh = h; }
  // Clears the version and hash together with the data, since they describe it. The token stays,
  // as it is set separately.
  void WipeForAccountChange() override {
    ++wipes;
    pdv = 0, pdh.clear(), ids.clear(), texts.clear(), userData = Json::object();
  }
  Json CurrentData() override {
    Json rd = Json::array();
    // Looks the id up before indexing, so a missing text is written as an empty one without adding
    // an entry to the map. "rd" has to stay as long as "si".
    for (const auto& id : ids) rd.push_back(texts.count(id) ? texts[id] : "");
    return Json{{"ud", userData}, {"si", ids}, {"rd", rd}};
  }
  std::string CurrentDataText() override {
    // Stands for a document that cannot be turned into text, which makes the hash over it fail
    // too.
    if (hashFails) throw std::overflow_error("a value the document cannot write");
    return SyncStore::CurrentDataText();
  }
  bool KeepLocalCopy() override {
    ++keeps;
    // The data is emptied but the version number stays, which is the situation to be tested: a
    // high version with nothing behind it.
    if (localUnreadable) userData = Json::object(), ids.clear(), texts.clear();
    return !localUnreadable;
  }
  /// Refuses, changing nothing, what the real store refuses first: a "ud" that is
  /// not an object, "si" and "rd" that are not lists of one length.
  void AdoptServerCopy(const Json& result) override {
    ++adopts;
    // A missing "ud" counts as an empty object, but a missing "si" or "rd" becomes null and is
    // refused below. The checks come before the first assignment, so a copy refused by them leaves
    // the device's data as it was.
    const Json ud = result.value("ud", Json::object());
    const Json si = result.value("si", Json());
    const Json rd = result.value("rd", Json());
    if (!ud.is_object() || !si.is_array() || !rd.is_array() || si.size() != rd.size())
      throw std::invalid_argument("server copy cannot be read");
    userData = ud;
    ids.clear();
    texts.clear();
    for (std::size_t i = 0; i < si.size(); ++i) {
      ids.push_back(si[i].get<std::string>());
      texts[ids.back()] = rd[i].get<std::string>();
    }
  }

  void Change(const std::string& id, const std::string& text) {
    // An id is listed once and keeps its place when its text changes, so repeated changes do not
    // alter the order of the document.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    texts[id] = text;
  }
};

class SyncTest : public ClientFixture {
 protected:
  void SetUp() override {
    // The base goes first, because it installs the client that the synchronisation sends through.
    ClientFixture::SetUp();
    UserStorageSync::Install(store);
    logId = engine::Log::AddListener([this](const engine::LogEntry& e) {
      // Matches the whole message, so rewording that log line stops the count.
      if (e.message == "[UserStorage] ++ SaveData:: --PASS= not changed") ++notChanged;
    });
  }
  void TearDown() override {
    // The listener holds this fixture, so it must be gone before the fixture is destroyed.
    engine::Log::RemoveListener(logId);
    ClientFixture::TearDown();
  }

  // Answers the oldest held post, so no other post may be waiting when this is called.
  void SignIn(const std::string& token) {
    GameService::GetToken("p", "n", "", [](const std::string&) {}, [](ResponseState) {});
    transport->Answer(200, Envelope(Json{{"token", token}}.dump()));
  }

  // The callback writes to a local variable, so the result only says whether it ran while the
  // answer was being handled. Needs a sign-in first.
  bool InitWith(const Json& result) {
    bool inited = false;
    UserStorageSync::Init([&] { inited = true; });
    transport->Answer(200, Envelope(Json{{"result", result}}.dump()));
    return inited;
  }

  /// Frames of 50 ms of scaled and real time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Both clocks move together. Twelve frames are 0.6 seconds and six are 0.3, which is already
      // enough for a pending save to go out.
      host->realtime += 0.05;
      UserStorageSync::Update(0.05);
    }
  }

  Json SentDocument(std::size_t index = 0) {
    std::string p = transport->DecodedField("_p", index);
    auto at = p.find("&usd=");
    // "usd" is the last field, so everything behind the five characters of "&usd=" is its value.
    return Json::parse(engine::net::Url::Unescape(p.substr(at + 5), false));
  }

  std::shared_ptr<FakeSyncStore> store = std::make_shared<FakeSyncStore>();
  int notChanged = 0;
  int logId = 0;
};

TEST_F(SyncTest, AFreshInstallGoesOnWithEmptyDataAtVersionZeroAndSendsNothing) {
  SignIn("T1");
  ASSERT_TRUE(InitWith(Json::object()));
  EXPECT_EQ(store->wipes, 0) << "a server without a copy has nothing to restore";
  EXPECT_EQ(store->keeps, 1);
  EXPECT_EQ(store->pdv, 0);
  EXPECT_EQ(store->token, "T1");
  EXPECT_EQ(transport->posts.size(), 0u);
  EXPECT_TRUE(UserStorageSync::isInited);
  // The hash of the empty data is recorded as well, so the next save can tell that nothing has
  // changed.
  EXPECT_EQ(store->pdh, UserStorageSync::CalcDataHash());
}

// A new token: the device's data is another account's. It gives way only to a
// copy the server holds; a server without one (the backend lost the account, or
// a new account) receives the device's copy, once the fetch has answered.
TEST_F(SyncTest, ANewAccountWipesOnlyForAServerCopyAndOtherwiseReceivesTheDevicesCopy) {
  struct Case {
    const char* name;
    Json result;
    int wipes;
    bool uploaded;
  } cases[] = {
      {"server holds a copy", Json{{"dv", 2}, {"ud", Json::object()}, {"si", Json::array({"1.1"})}, {"rd", Json::array({"server"})}},
       1, false},
      {"server holds nothing", Json::object(), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::StaticState::ResetAll();
    *store = FakeSyncStore();
    store->token = "OLD", store->pdv = 7, store->pdh = "h";
    store->Change("1.1", "3 stars"), store->Change("1.2", "2 stars");
    SignIn("NEW");
    bool inited = false;
    UserStorageSync::Init([&] { inited = true; });
    // Wiping earlier would lose the device's data if the server turned out to have no copy, or if
    // the fetch failed.
    EXPECT_EQ(store->wipes, 0) << "nothing is wiped before the server has answered";
    transport->Answer(200, Envelope(Json{{"result", c.result}}.dump()));
    ASSERT_TRUE(inited);
    EXPECT_EQ(store->wipes, c.wipes);
    EXPECT_EQ(store->token, "NEW");
    Frames(12);
    ASSERT_EQ(transport->posts.size(), c.uploaded ? 1u : 0u);
    if (!c.uploaded) {
      EXPECT_EQ(store->texts, (std::map<std::string, std::string>{{"1.1", "server"}}));
      continue;
    }
    EXPECT_EQ(SentDocument()["dv"], 7) << "the device's own version, above the empty server's";
    EXPECT_EQ(SentDocument()["rd"], Json::array({"3 stars", "2 stars"}));
    transport->Answer(200, Envelope("{}"));
    // The hash is up to date once the upload has been answered, which marks the copy as sent.
    EXPECT_EQ(store->pdh, UserStorageSync::CalcDataHash());
  }
}

TEST_F(SyncTest, TheAccountsTokenIsStoredOnlyWhenItChanges) {
  store->token = "T1";
  SignIn("T1");
  ASSERT_TRUE(InitWith(Json::object()));
  EXPECT_EQ(store->tokenWrites, 0) << "the same account: the stored token is already this one";
  // Static run state is dropped but the store is kept, as when the game is started again on the
  // same device.
  engine::StaticState::ResetAll();
  SignIn("T2");
  ASSERT_TRUE(InitWith(Json::object()));
  EXPECT_EQ(store->tokenWrites, 1);
  EXPECT_EQ(store->token, "T2");
}

// By the second start the stored token is already "NEW", so the account no longer looks changed.
// The copy has to be sent all the same, or the stages would exist on this device alone.
TEST_F(SyncTest, ADeviceCopyWhoseUploadNeverArrivedIsSentAtTheNextStart) {
  SignIn("NEW");
  store->token = "OLD", store->pdv = 7;
  store->Change("1.1", "3 stars");
  ASSERT_TRUE(InitWith(Json::object()));
  Frames(12);
  ASSERT_EQ(transport->posts.size(), 1u);
  transport->Fail("killed");  // and the game with it: a new run on the same device
  engine::StaticState::ResetAll();
  SignIn("NEW");
  ASSERT_TRUE(InitWith(Json::object()));
  Frames(12);
  ASSERT_EQ(transport->posts.size(), 1u);
  EXPECT_EQ(SentDocument()["rd"], Json::array({"3 stars"}));
}

TEST_F(SyncTest, ANewRunSavesNothingUntilItHasSyncedAgain) {
  SignIn("T");
  ASSERT_TRUE(InitWith(Json::object()));
  engine::StaticState::ResetAll();
  EXPECT_FALSE(UserStorageSync::isInited);
  EXPECT_FALSE(GameService::token());
  store->Change("1.1", "a");
  // Even a forced save is ignored before Init. The version stays at 0 too, because a raised one
  // could outrank the server's copy at the next fetch.
  UserStorageSync::SaveData(false, true);
  Frames(12);
  EXPECT_EQ(transport->posts.size(), 0u);
  EXPECT_EQ(store->pdv, 0);
}

// The device keeps its data only with a strictly higher version: 5 against 4 stays, while 5
// against 5 and 0 against 0 take the server's copy. The version then follows the winner.
TEST_F(SyncTest, TheHigherVersionWinsAndTheServerWinsATie) {
  struct Case {
    int device, server;
    bool adopted;
    int version;
  } cases[] = {{5, 5, true, 5}, {5, 4, false, 5}, {5, 6, true, 6}, {0, 0, true, 0}};
  for (const auto& c : cases) {
    engine::StaticState::ResetAll();  // each case is a fresh run
    store->token = "T", store->pdv = c.device, store->adopts = 0;
    store->ids = {"1.1", "1.2"};
    store->texts = {{"1.1", "local"}, {"1.2", "old"}};
    SignIn("T");
    Json result{{"dv", c.server}, {"ud", {{"cat", 3}}}, {"si", Json::array({"1.1"})}, {"rd", Json::array({"server"})}};
    ASSERT_TRUE(InitWith(result));
    EXPECT_EQ(store->adopts == 1, c.adopted) << c.device << " vs " << c.server;
    EXPECT_EQ(store->pdv, c.version);
    if (c.adopted) {
      EXPECT_EQ(store->texts.count("1.2"), 0u) << "stage texts the server does not list are deleted";
      EXPECT_EQ(store->texts["1.1"], "server");
    } else {
      EXPECT_EQ(store->texts["1.2"], "old");
    }
  }
}

// Without a fetched copy it is unknown which side is newer, so a save now might overwrite better
// data on the server. The change remains in the store but is not sent.
TEST_F(SyncTest, AFailedFetchNeverCallsOnInitedAndKeepsSavingOff) {
  SignIn("T");
  bool inited = false;
  ResponseState failed = ResponseState::OK;
  UserStorageSync::Init([&] { inited = true; }, [&](ResponseState s) { failed = s; });
  transport->Answer(500, "");
  EXPECT_FALSE(inited);
  EXPECT_EQ(failed, ResponseState::NETWORK_ERROR);
  store->Change("1.1", "x");
  UserStorageSync::SaveData(false, false);
  Frames(10);
  EXPECT_TRUE(transport->posts.empty());
}

// The two cases fail on either side of the adoption: the first is refused before anything changes,
// the second is taken over and then cannot be hashed. In both, Init has to report the error and
// release its lock, or a later Init could not run.
TEST_F(SyncTest, ACopyThatCannotBeTakenOrHashedReleasesTheLockAndReportsTheFailure) {
  struct Case {
    const char* name;
    std::string reply;
    bool hashFails;
  } cases[] = {
      {"refused by the store", R"({"result":{"ud":5}})", false},
      {"unhashable once adopted", R"({"result":{"dv":3,"ud":{},"si":["1.1"],"rd":["server"]}})", true},
  };
  for (const auto& c : cases) {
    UserStorageSync::Reset();
    GameService::ResetRunState();
    store->token = "T", store->pdv = 0, store->hashFails = c.hashFails;
    store->ids = {"1.1"}, store->texts = {{"1.1", "local"}};
    SignIn("T");
    bool inited = false;
    std::optional<ResponseState> failed;
    UserStorageSync::Init([&] { inited = true; }, [&](ResponseState s) { failed = s; });
    transport->Answer(200, Envelope(c.reply));
    EXPECT_FALSE(inited) << c.name;
    EXPECT_EQ(failed, ResponseState::REQUEST_ERROR) << c.name;
    EXPECT_FALSE(UserStorageSync::isLocked) << c.name;
    EXPECT_EQ(store->pdv, 0) << c.name << ": the version is the device's until a copy is taken";
    // Checked for the refused copy only, since in the other case the server's text has already
    // replaced the local one.
    if (!c.hashFails) {
      EXPECT_EQ(store->texts["1.1"], "local") << c.name;
    }

    // The next title entry is not blocked: a copy that can be taken is.
    store->hashFails = false;
    inited = false;
    UserStorageSync::Init([&] { inited = true; });
    transport->Answer(200, Envelope(R"({"result":{"dv":4,"ud":{},"si":[],"rd":[]}})"));
    EXPECT_TRUE(inited) << c.name;
    EXPECT_EQ(store->pdv, 4) << c.name;
  }
}

// Version 9 would normally beat the server's 4, but the data behind it could not be read, so the
// server's copy is taken and the version drops to 4. With no copy on the server there is nothing
// to adopt, and 9 stays with empty data.
TEST_F(SyncTest, AnUnreadableDeviceCopyNeverOutranksTheServersCopy) {
  struct Case {
    const char* reply;
    bool adopted;
    int version;
  } cases[] = {
      {R"({"result":{"dv":4,"ud":{"cat":3},"si":["1.1"],"rd":["server"]}})", true, 4},
      {R"({"result":{}})", false, 9},
  };
  for (const auto& c : cases) {
    UserStorageSync::Reset();
    GameService::ResetRunState();
    store->token = "T", store->pdv = 9, store->adopts = 0, store->localUnreadable = true;
    SignIn("T");
    bool inited = false;
    UserStorageSync::Init([&] { inited = true; });
    transport->Answer(200, Envelope(c.reply));
    ASSERT_TRUE(inited) << c.reply;
    EXPECT_EQ(store->adopts == 1, c.adopted) << c.reply;
    EXPECT_EQ(store->pdv, c.version) << c.reply;
    if (c.adopted) {
      EXPECT_EQ(store->texts["1.1"], "server");
    }
    EXPECT_EQ(store->pdh, UserStorageSync::CalcDataHash());
  }
}

// SaveData compares the data's hash with the one recorded at Init. When they match it logs the
// fact and neither posts nor takes a version.
TEST_F(SyncTest, UnchangedDataIsNotSent) {
  SignIn("T");
  ASSERT_TRUE(InitWith(Json::object()));
  UserStorageSync::SaveData(false, false);
  Frames(10);
  EXPECT_TRUE(transport->posts.empty());
  EXPECT_EQ(notChanged, 1);
  EXPECT_EQ(store->pdv, 0);
}

// Each changed save takes a version at once, 1, 2 and 3, but the post waits for the delay. It then
// carries the data as it is at that moment, so a single post with version 3 holds all three
// stages.
TEST_F(SyncTest, ABurstOfChangesGoesAsOneSaveWithTheLastVersion) {
  SignIn("T");
  ASSERT_TRUE(InitWith(Json::object()));
  for (int i = 0; i < 3; ++i) {
    store->Change("1." + std::to_string(i + 1), "clear");
    UserStorageSync::SaveData(false, false);
    Frames(1);
  }
  EXPECT_TRUE(transport->posts.empty()) << "still in the save delay";
  Frames(5);
  ASSERT_EQ(transport->posts.size(), 1u);
  Json doc = SentDocument();
  EXPECT_EQ(doc["dv"], 3);
  EXPECT_EQ(doc["si"].size(), 3u);
  // Found at position 0, so this is a check of how the call text begins.
  EXPECT_EQ(transport->DecodedField("_p").find("token=T&smd=2&pdv=3&usd="), 0u);
  transport->Answer(200, Envelope("{}"));
  EXPECT_EQ(store->pdh, UserStorageSync::CalcDataHash());
  Frames(10);
  EXPECT_TRUE(transport->posts.empty());
  EXPECT_FALSE(UserStorageSync::isWaiting);
}

TEST_F(SyncTest, FailedSavesAreRetriedThreeTimesUnderTheSameVersion) {
  SignIn("T");
  ASSERT_TRUE(InitWith(Json::object()));
  store->Change("1.1", "a");
  UserStorageSync::SaveData(false, false);
  std::vector<int> versions;
  // Bounded twice, so that retries without end would fail the comparison below and not hang the
  // test.
  for (int attempt = 0; attempt < 6 && versions.size() < 5; ++attempt) {
    Frames(12);
    if (transport->posts.empty()) break;
    versions.push_back(SentDocument()["dv"].get<int>());
    // The HTTP status is 200; the failure is carried by the envelope's own code.
    transport->Answer(200, R"({"c":500})");
  }
  EXPECT_EQ(versions, (std::vector<int>{1, 1, 1, 1})) << "one save and three retries, then nothing";
  // The error count is back to 0 after the last retry, so the next change gets its full number of
  // attempts.
  EXPECT_EQ(UserStorageSync::syncError, 0);

  store->Change("1.2", "b");
  UserStorageSync::SaveData(false, false);
  Frames(12);
  ASSERT_EQ(transport->posts.size(), 1u);
  EXPECT_EQ(SentDocument()["dv"], 2) << "the next change goes with a new version";
}

// The forced save must not leave behind a state that swallows the following one. Twenty frames are
// a full second, well beyond the delay, so a change still unsent by then would be stuck.
TEST_F(SyncTest, AChangeRightAfterAQuickSaveIsStillSent) {
  SignIn("T");
  ASSERT_TRUE(InitWith(Json::object()));
  store->Change("1.1", "a");
  UserStorageSync::SaveData(false, true);  // a forced save starts its delay at once
  Frames(6);
  ASSERT_EQ(transport->posts.size(), 1u);
  transport->Answer(200, Envelope("{}"));
  store->Change("1.2", "b");
  UserStorageSync::SaveData(false, false);
  Frames(20);
  ASSERT_EQ(transport->posts.size(), 1u) << "the change must not wait for a further one";
  EXPECT_EQ(SentDocument()["dv"], 2);
}

// While a post is open, further saves only mark the data as dirty. Its answer makes way for one
// follow-up, which sends all three stages together.
TEST_F(SyncTest, ChangesDuringASaveAreFoldedIntoOneFollowUp) {
  SignIn("T");
  ASSERT_TRUE(InitWith(Json::object()));
  store->Change("1.1", "a");
  UserStorageSync::SaveData(false, false);
  Frames(6);
  ASSERT_EQ(transport->posts.size(), 1u);
  store->Change("1.2", "b");
  UserStorageSync::SaveData(false, false);
  store->Change("1.3", "c");
  UserStorageSync::SaveData(false, false);
  EXPECT_TRUE(UserStorageSync::isDirty);
  transport->Answer(200, Envelope("{}"));
  Frames(12);
  ASSERT_EQ(transport->posts.size(), 1u);
  // Versions 2 and 3 were taken by the two changes; the follow-up save takes its own.
  EXPECT_EQ(SentDocument()["dv"], 4);
  EXPECT_EQ(SentDocument()["si"].size(), 3u);
}

// The same synchronisation over curl and a running server. Nothing answers by hand here, so each
// step polls until a callback has fired.
class SyncAgainstBackend : public BackendFixture {
 protected:
  void SignIn() {
    bool done = false;
    GameService::GetToken("p-sync", "Mia", "", [&](const std::string&) { done = true; },
                          [&](ResponseState) { done = true; });
    RunFrames([&] { return done; });
  }
  // Puts the given store in place of the earlier one, which lets one test play several devices.
  // False covers both a reported failure and a wait that ran out.
  bool Init(const std::shared_ptr<FakeSyncStore>& store) {
    UserStorageSync::Install(store);
    bool inited = false, failed = false;
    UserStorageSync::Init([&] { inited = true; }, [&](ResponseState) { failed = true; });
    RunFrames([&] { return inited || failed; });
    return inited;
  }
  void SaveAndWait() {
    UserStorageSync::SaveData(false, false);
    // The condition also does the stepping: it runs before each poll and moves the clock by 50 ms,
    // though a real frame takes about one.
    RunFrames([&] {
      host->realtime += 0.05;
      UserStorageSync::Update(0.05);
      return !UserStorageSync::isWaiting;
    });
  }
};

TEST_F(SyncAgainstBackend, ASecondDeviceAdoptsWhatTheFirstSaved) {
  SignIn();
  auto first = std::make_shared<FakeSyncStore>();
  ASSERT_TRUE(Init(first));
  first->Change("1.1", "1|0|3|7|1|0");
  first->userData = Json{{"cats", {1, 2}}};
  SaveAndWait();
  first->Change("1.2", "1|0|2|9|0|0");
  SaveAndWait();
  auto stored = server->PlayerState("p-sync").value();
  // Two saves, one after the other, each took a version of its own.
  EXPECT_EQ(stored["syncDv"], 2);
  EXPECT_EQ(first->pdh, UserStorageSync::CalcDataHash());

  // A new device of the same account: its store is wiped and takes the server's copy.
  UserStorageSync::Reset();
  auto second = std::make_shared<FakeSyncStore>();
  ASSERT_TRUE(Init(second));
  EXPECT_EQ(second->pdv, 2);
  EXPECT_EQ(second->userData, first->userData);
  EXPECT_EQ(second->texts, first->texts);
}

// Two faults are fewer than the three retries, so the save still gets through without a further
// change.
TEST_F(SyncAgainstBackend, AFailedSaveIsRetriedAndNothingLocalIsLost) {
  SignIn();
  auto store = std::make_shared<FakeSyncStore>();
  ASSERT_TRUE(Init(store));
  store->Change("1.1", "kept");
  // Set after Init, so the faults meet the save and not the sign-in or the fetch.
  server->InjectFault(backend::Fault::Http500, 2);
  SaveAndWait();  // fails, retried under the same version
  RunFrames([&] {
    host->realtime += 0.05;
    UserStorageSync::Update(0.05);
    // Asks the server and not the client, because the client's waiting flag does not say whether
    // the data has arrived. Version 1 shows that the retry did not take a new one.
    return server->PlayerState("p-sync").value()["syncDv"] == 1;
  });
  EXPECT_EQ(server->PlayerState("p-sync").value()["syncDv"], 1);
  EXPECT_EQ(store->texts["1.1"], "kept");
  EXPECT_EQ(UserStorageSync::syncError, 0);
}

}  // namespace
