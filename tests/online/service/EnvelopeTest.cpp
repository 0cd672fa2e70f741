/*
 * Checks how the client builds what it sends, from the smallest piece up: the form text, the
 * cipher with its transport alphabet, the key rebuilt from settings, and finally whole posts. The
 * codec tests call static functions directly with fixed or seeded input, so a failure repeats. The
 * GameServiceForm tests run real GameService calls over ClientFixture, whose transport holds each
 * post unanswered, and read the fields back with the key rebuilt from the settings. Expected texts
 * are exact, so field names, order and escaping are all part of what is pinned down.
 */
#include "framework/device/SettingsAsset.h"
#include "online/service/ApiCipher.h"
#include "online/service/ApiKeyObfuscator.h"
#include "online/service/GameService.h"
#include "online/service/RequestBody.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Rijndael256.h"
#include "platform/net/Url.h"
#include "tests/online/support/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace online_test;

// The leading "&" belongs to each field, which lets a body follow text that is already there. An
// optional without a value still sends its name, so "v" gives "&v=" and the field is not dropped.
// Escaping works on bytes: the two UTF-8 bytes of the accented letter become %C3%A9, while "~_.-"
// pass as they are.
TEST(RequestBody, AppendsPercentEncodedFieldsInOrder) {
  struct Case {
    RequestBody body;
    std::string text;
  };
  std::vector<Case> cases;
  cases.push_back({RequestBody().Add("a", 1).Add("b", "x"), "&a=1&b=x"});
  cases.push_back({RequestBody().Add("v", "a b&c=d"), "&v=a%20b%26c%3Dd"});
  cases.push_back({RequestBody().Add("v", std::optional<std::string>()), "&v="});
  cases.push_back({RequestBody().Add("on", true).Add("off", false), "&on=1&off=0"});
  cases.push_back({RequestBody().Add("n", -42), "&n=-42"});
  cases.push_back({RequestBody().Add("u", "caf\xC3\xA9~_.-"), "&u=caf%C3%A9~_.-"});
  cases.push_back({RequestBody(), ""});
  for (const auto& c : cases) EXPECT_EQ(c.body.ToString(), c.text);
}

// Text is padded with zeros to whole blocks of 32 bytes and then written as Base64, four
// characters for three bytes. One byte becomes 32, then 44 characters with one pad; 33 bytes
// become 64, then 88 with two. A text that already fills its block gains no further one, so 32
// bytes still give 44, and empty text stays empty.
TEST(ApiCipher, TransportLengthFollowsWholeBlocks) {
  ApiCipher::Key key{};
  struct Case {
    std::size_t bytes, chars;
    const char* ending;
  } cases[] = {{0, 0, ""}, {1, 44, ","}, {32, 44, ","}, {33, 88, ",,"}, {64, 88, ",,"}};
  for (auto c : cases) {
    std::string text = ApiCipher::Encode(std::string(c.bytes, 'q'), key);
    EXPECT_EQ(text.size(), c.chars) << c.bytes;
    EXPECT_TRUE(text.ends_with(c.ending)) << c.bytes;
    // These three Base64 characters have meanings of their own in forms and URLs, so the transport
    // alphabet replaces them; the pad shows up as the comma checked above.
    EXPECT_EQ(text.find_first_of("+/="), std::string::npos) << c.bytes;
  }
}

TEST(ApiCipher, RoundTripsUtf8AndKeepsZeroPadding) {
  ApiCipher::Key key{};
  for (int i = 0; i < 16; ++i) key[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 1);
  const std::string text = "{\"name\":\"N\xC3\xA9ko \xE7\x8C\xAB\"}";
  std::string back = ApiCipher::Decode(ApiCipher::Encode(text, key), key);
  // The text is 20 bytes and comes back as 32, the last 12 being zeros. Only the front can
  // therefore be compared, and a caller that needs the exact text has to cut at the first zero
  // itself.
  ASSERT_GE(back.size(), text.size());
  EXPECT_EQ(back.substr(0, text.size()), text);
  EXPECT_EQ(back.size() % 32, 0u);  // padding zeros are not white space
  // The two leading spaces are gone after the round trip. What follows the word is left unchecked,
  // since the padding stands behind the newline.
  EXPECT_EQ(ApiCipher::Decode(ApiCipher::Encode("  padded\n", key), key).substr(0, 6), "padded");
}

// The old encoder: the whole text enciphered at once, then written as base64 for transport.
std::string EncodedAtOnce(const std::string& text, const ApiCipher::Key& key) {
  // Matches Encode, which gives empty text for empty input and not one block of padding.
  if (text.empty()) return {};
  const engine::Rijndael256 cipher(key);
  return ApiCipher::ToTransport(engine::Base64::Encode(
      cipher.EncryptEcbZeroPadded({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})));
}

// The encoder may work in pieces because blocks are enciphered independently of each other and 48
// blocks are 1536 bytes, a multiple of three: each full piece gives exactly 2048 Base64 characters
// with no pad in the middle. A piece size that broke either rule would differ from the reference
// here.
TEST(ApiCipher, LongTextsEncodeAsTheWholeTextEncipheredAtOnce) {
  ApiCipher::Key key{};
  for (int i = 0; i < 16; ++i) key[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(200 - i * 11);
  std::mt19937 rng(5);
  // Either side of the pieces the encoder works in (48 blocks), and a synchronisation body's size.
  for (std::size_t bytes : {1u, 1535u, 1536u, 1537u, 3072u, 3100u, 70001u}) {
    std::string text(bytes, 'a');
    for (auto& c : text) c = static_cast<char>('a' + rng() % 26);  // no white space for Decode to trim
    const std::string encoded = ApiCipher::Encode(text, key);
    EXPECT_EQ(encoded, EncodedAtOnce(text, key)) << bytes;
    // Decode returns whole blocks, so 70001 bytes come back as 70016 and only the original length
    // is compared.
    EXPECT_EQ(ApiCipher::Decode(encoded, key).substr(0, bytes), text) << bytes;
  }
}

// A boundary between parts must leave no trace: no padding, no pad character, no restart of a
// block. The cut {1535, 3072}, for example, gives parts of 1535, 1537 and 928 bytes, so the second
// part has to complete the piece the first one left a byte short.
TEST(ApiCipher, PartsEncodeAsTheirJoinedText) {
  ApiCipher::Key key{};
  for (int i = 0; i < 16; ++i) key[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 17 + 3);
  std::string text(4000, 'a');
  std::mt19937 rng(11);
  for (auto& c : text) c = static_cast<char>('a' + rng() % 26);
  const std::string_view all = text;
  // Cuts inside a piece, on a piece's edge and a block's, with empty parts anywhere.
  struct Cut {
    std::size_t first, second;
  } cuts[] = {{0, 0}, {0, 4000}, {6, 6}, {1536, 1536}, {1535, 3072}, {31, 32}, {4000, 4000}, {700, 3999}};
  for (const auto& cut : cuts) {
    // Both cuts are offsets from the start, so the second must not be smaller than the first, or
    // the length of the middle part would wrap around.
    const auto a = all.substr(0, cut.first), b = all.substr(cut.first, cut.second - cut.first),
               c = all.substr(cut.second);
    EXPECT_EQ(ApiCipher::Encode({a, std::string_view(), b, c}, key), ApiCipher::Encode(all, key))
        << cut.first << " " << cut.second;
  }
  EXPECT_EQ(ApiCipher::Encode({std::string_view(), std::string_view()}, key), "");
}

// Each text fails at a different point: characters outside the alphabet, a length that is no whole
// group of four, and a valid group whose three bytes are not a whole cipher block.
TEST(ApiCipher, DecodeRefusesWhatIsNotCipherText) {
  ApiCipher::Key key{};
  for (const char* bad : {"***", "abc", "AAAA"}) EXPECT_THROW(ApiCipher::Decode(bad, key), ApiCipher::Error) << bad;
}

TEST(ApiKeyObfuscator, RebuildsTheKeyFromItsScrambledForm) {
  std::mt19937 rng(7);
  std::array<std::uint8_t, 16> key{};
  for (auto& b : key) b = static_cast<std::uint8_t>(rng());
  // Block lengths with and without a shorter last chunk; tables that swap a
  // chunk with itself, with the short chunk, and in long chains.
  struct Case {
    std::size_t length;
    std::vector<int> table;
    int mask;
  } cases[] = {
      {256, {12, 0, 5, 5, 1, 9, 3, 2, 11, 4, 6, 10, 7}, 0x15a},
      {270, {13, 13, 2, 0, 7, 1, 12, 4, 3, 9, 8, 6, 5, 10}, 0xff},
      {300, {}, 0},
      {260, {1, 0}, 3},
  };
  for (const auto& c : cases) {
    // The key stays the same through all cases while filler, table and mask change, so the rebuilt
    // key must not depend on the bytes around it.
    std::vector<std::uint8_t> filler(c.length);
    for (auto& b : filler) b = static_cast<std::uint8_t>(rng());
    ApiKeyForm form = ApiKeyObfuscator::Obfuscate(key, filler, c.table, c.mask);
    EXPECT_EQ(ApiKeyObfuscator::GetES(form.d, form.o, form.k), key) << c.length;
  }
}

// 255 is one byte below the shortest length taken above, and its table is empty so that the length
// alone causes the refusal. For 270 bytes the table above uses index 13, so 14 and -1 are the
// nearest values outside the range.
TEST(ApiKeyObfuscator, RefusesBlocksAndTablesOutsideTheRules) {
  std::vector<std::uint8_t> shortBlock(255), block(270);
  EXPECT_THROW(ApiKeyObfuscator::GetES(shortBlock, {}, 0), std::invalid_argument);
  EXPECT_THROW(ApiKeyObfuscator::GetES(block, {14}, 0), std::invalid_argument);
  EXPECT_THROW(ApiKeyObfuscator::GetES(block, {-1}, 0), std::invalid_argument);
}

TEST(GameServiceSettings, ANumberThatDoesNotFitItsFieldIsAMalformedKey) {
  const GameService::Json shipped = Korvi::SettingsAsset::Load("GameServiceSettings");
  // The untouched asset has to load first. Otherwise a throw below could come from something other
  // than the one value each case replaces.
  EXPECT_EQ(GameServiceSettings::FromJson(shipped).requestTimeout, std::chrono::milliseconds(27000));
  struct Case {
    const char* key;
    const char* value;
  } const cases[] = {
      {"requestTimeoutSeconds", "1e300"}, {"requestTimeoutSeconds", "-1"}, {"requestTimeoutSeconds", "1e16"},
      {"requestTimeoutSeconds", "\"27\""}, {"o", "[1e10]"}, {"o", "[2.5]"}, {"k", "4294967296"},
  };
  // Some values fit until they are converted: 1e16 seconds is 1e19 milliseconds, beyond the
  // roughly 9.2e18 a signed 64-bit count can hold. 4294967296 is two to the 32nd, which would turn
  // into 0 if it were cut to 32 bits.
  for (const Case& c : cases) {
    GameService::Json asset = shipped;
    const bool topLevel = std::string(c.key) == "requestTimeoutSeconds";
    // "o" and "k" sit inside "apiCipherKey", and the error is expected to name that outer key, not
    // the inner one.
    GameService::Json& at = topLevel ? asset : asset["apiCipherKey"];
    at[c.key] = GameService::Json::parse(c.value);
    try {
      GameServiceSettings::FromJson(asset);
      ADD_FAILURE() << c.key << " " << c.value << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + (topLevel ? c.key : "apiCipherKey") + "\""),
                std::string::npos)
          << e.what();
    }
  }
}

class GameServiceForm : public ClientFixture {};

// The token request has no token to carry, so its text starts with its own fields. Once it is
// answered, the token leads the later calls, and a call without fields sends the token alone.
TEST_F(GameServiceForm, CallTextCarriesTheTokenFirstExceptForTheTokenRequest) {
  GameService::GetToken("p-1", "Mia", "w&1", [](const std::string&) {}, [](ResponseState) {});
  EXPECT_EQ(transport->DecodedField("_p"), "playerId=p-1&playerName=Mia&country=GB&wallet=w%261");
  transport->Answer(200, Envelope(R"({"token":"T0"})"));
  ASSERT_EQ(GameService::token().value_or(""), "T0");

  // The answered post has left the queue, so these two unanswered ones are at indexes 0 and 1.
  GameService::GetItems(20100, [](const Json&) {}, [](ResponseState) {});
  GameService::GameExit([](const Json&) {}, [](ResponseState) {});
  EXPECT_EQ(transport->DecodedField("_p", 0), "token=T0&cid=20100");
  EXPECT_EQ(transport->DecodedField("_p", 1), "token=T0");
  // Read with Field and not DecodedField, because the version travels outside the cipher.
  EXPECT_EQ(transport->Field("cv"), "1.2.3");
  EXPECT_EQ(transport->posts[0].url, "https://backend.test/pc/api/shop/item/list");
}

TEST_F(GameServiceForm, ClientDescriptionOnAFreshInstallSendsAnEmptyHidAndStoresDefaults) {
  GameService::GetToken("p-9", "N", "", [](const std::string&) {}, [](ResponseState) {});
  // Names and order are compared exactly, "vesion" included. "uid" is the host's player id, not
  // the "p-9" given to GetToken, and "hid" is empty because no earlier user id has been stored.
  EXPECT_EQ(transport->DecodedField("_u"),
            "market=1&os_type=8&country=GB&language=en&vesion=1.2.3&uid=player-1&hid=");
  EXPECT_EQ(host->prefs.at(GameService::PREF_LAST_USER_ID), "player-1");
  // The fallback text tells a stored empty token from a key that was never stored; building the
  // request must have stored the empty one.
  EXPECT_EQ(secrets->Get(GameService::PREF_TOKEN).value_or("<none>"), "");
  // The token is stored in its own file, readable by the user only, never among the preferences.
  transport->Answer(200, Envelope(R"({"token":"secret-token"})"));
  EXPECT_EQ(secrets->Get(GameService::PREF_TOKEN).value_or(""), "secret-token");
  auto perms = std::filesystem::status(secrets->folder() + "/__EHCA_BCQY_QE").permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  for (const auto& [k, v] : host->prefs) EXPECT_EQ(v.find("secret-token"), std::string::npos) << k;
}

TEST_F(GameServiceForm, FinishSendsItsFieldsInOrderWithAnEncipheredPlaySummary) {
  host->balances = {120, 4, 3, 2, 1, 17};
  host->searchedCoin = 6;
  GameFinishFields r;
  r.level = 2, r.stage = 14, r.result = 3, r.move = 9, r.star = 3, r.addedStar = 1, r.isFirstClear = false;
  GameService::GameFinish(r, [](const Json&) {}, [](ResponseState) {});
  std::string p = transport->DecodedField("_p");
  const std::string head = "token=&level=2&stage=14&result=3&move=9&star=3&addedStar=1&first=0&logr=";
  ASSERT_TRUE(p.starts_with(head)) << p;
  auto logEnd = p.find("&logd=");
  // The summary is enciphered by itself, escaped as a field, and then enciphered again with the
  // whole call. DecodedField undid the outer layer, so one unescape and one more Decode remain.
  std::string logr = engine::net::Url::Unescape(p.substr(head.size(), logEnd - head.size()), false);
  std::string summary = ApiCipher::Decode(logr, SettingsKey());
  summary.erase(std::find(summary.begin(), summary.end(), '\0'), summary.end());
  // The seven result fields come first, with the first-clear flag as 0, followed by the six
  // balances in the order they were set.
  EXPECT_EQ(summary, "2,14,3,9,3,1,0,120,4,3,2,1,17");
  EXPECT_EQ(p.substr(logEnd), "&logd=&loge=&logi=&coin=120&ruby=4&life=3&tket=2&hint=1&tstr=17&rc=0&sc=6");
}

TEST_F(GameServiceForm, SyncSendsTheBytesOfTheLibrarysTextOfTheDocument) {
  // A document as the synchronisation builds it, with what a text can hold (escapes, names
  // beyond ASCII, a fraction), grown past 64 KB.
  Json rd = Json::array(), si = Json::array();
  // The ids run from "1.1" through "1.50" to "2.1" and end at "80.50", fifty to a level, with one
  // text in "rd" for each.
  for (int i = 0; i < 4000; ++i) {
    si.push_back(std::to_string(1 + i / 50) + "." + std::to_string(1 + i % 50));
    rd.push_back("1|0|3|" + std::to_string(7 + i % 13) + "|1|" + std::to_string(i % 2));
  }
  const Json doc{{"dv", 12},
                 {"ud", {{"name", "Mia \"N\xC3\xA9ko\" \xE7\x8C\xAB\n\t"}, {"cats", Json::array({1, -2, 3})}, {"f", 0.1}}},
                 {"si", si},
                 {"rd", rd},
                 {"empty", Json::object()}};
  GameService::SyncData(2, 12, doc, [](const Json&) {}, [](ResponseState) {});
  // The document is escaped as one value, so its own "&" or "=" could not end the field. Json
  // keeps insertion order, which makes the dumped text predictable byte for byte.
  const std::string call = "token=&smd=2&pdv=12&usd=" + engine::net::Url::Escape(doc.dump());
  EXPECT_EQ(transport->DecodedField("_p"), call);
  EXPECT_EQ(transport->Field("_p"), EncodedAtOnce(call, SettingsKey()));
}

// No document and an empty object send the same thing, a "usd" with no value, and not the text
// "{}".
TEST_F(GameServiceForm, SyncWithoutADocumentSendsAnEmptyUsd) {
  GameService::SyncData(1, 4, std::nullopt, [](const Json&) {}, [](ResponseState) {});
  GameService::SyncData(2, 5, Json::object(), [](const Json&) {}, [](ResponseState) {});
  EXPECT_EQ(transport->DecodedField("_p", 0), "token=&smd=1&pdv=4&usd=");
  EXPECT_EQ(transport->DecodedField("_p", 1), "token=&smd=2&pdv=5&usd=");
}

}  // namespace
