/*
 * Answers the game client's API over HTTPS from a local store, and can spoil chosen answers on
 * request. A posted form goes from the handler in Start through Serve, which counts it and applies
 * a fault, to CarryOut, which deciphers it and opens a transaction. Handle then finds the player
 * by token, lets the route's method change a copy, and saves it. Rules refuse by throwing Refusal,
 * which undoes the transaction and becomes a plain error answer. `mutex` guards the store and the
 * season state, `faultMutex` the faults, counters and promotion text. Start must run before
 * requests can arrive; Stop ends the serving thread.
 */
#include "testing/backend/src/BackendServer.h"

#include "shell/data/RewardType.h"
#include "foundation/data/CSVParser.h"
#include "platform/crypto/Hash.h"
#include "framework/device/SettingsAsset.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/net/Url.h"
#include "online/service/GameService.h"
#include "online/service/JsonRead.h"
#include "testing/backend/src/BackendStore.h"
#include "testing/backend/src/DevCertificate.h"

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The cap limits regeneration only: bought or granted lives can go above it.
constexpr int kMaxLives = 10;  // lives regenerate up to this many
constexpr int kStartLives = 5;
constexpr std::int64_t kLifeSeconds = 1800;
constexpr int kSeasonId = 1;

/// A refused request: its code goes into "c", its text into "e".
struct Refusal {
  // Travels in the JSON body. The HTTP status is not set from it.
  int code;
  std::string text;
};

// Being noreturn, it can end a function that returns a value, as in Text and ShopItems. The throw
// is caught in CarryOut, after any open transaction has been rolled back.
[[noreturn]] void Refuse(int code, std::string text) { throw Refusal{code, std::move(text)}; }

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms,
// no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The leading bits give the sequence length. A continuation byte in first place matches none
    // of the patterns and gives 0, which is refused.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    std::uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b >> 6) != 0x2) return false;
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest code point that needs each length, indexed by that length. C0 80 decodes to 0,
    // below the 0x80 that two bytes require, and so is refused as overlong.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// The fields of a deciphered "&"-joined text, in the order they came.
struct Fields {
  std::vector<std::pair<std::string, std::string>> items;

  static Fields Parse(const std::string& text) {
    Fields f;
    // Without this, the loop would see one empty segment and refuse a text that simply has no
    // fields.
    if (text.empty()) return f;
    std::size_t start = 0;
    // The comparison includes the end, so a trailing "&" produces an empty last segment and is
    // refused instead of ignored.
    while (start <= text.size()) {
      std::size_t end = text.find('&', start);
      if (end == std::string::npos) end = text.size();
      std::string segment = text.substr(start, end - start);
      auto eq = segment.find('=');
      if (eq == std::string::npos) Refuse(400, "field without a value");
      // Splitting comes before unescaping, so an escaped "&" or "=" inside a value stays part of
      // that value.
      f.items.emplace_back(engine::net::Url::Unescape(segment.substr(0, eq), false),
                           engine::net::Url::Unescape(segment.substr(eq + 1), false));
      start = end + 1;
    }
    return f;
  }

  /// The client sends its fields in a fixed order; any other set is malformed.
  void Expect(std::initializer_list<const char*> names) const {
    // Also keeps the index in the loop below within the list.
    if (items.size() != names.size()) Refuse(400, "unexpected fields");
    std::size_t i = 0;
    for (const char* n : names) {
      if (items[i++].first != n) Refuse(400, std::string("expected field ") + n);
    }
  }

  // Gives the first field of that name, or refuses the request. The limit counts bytes after
  // unescaping, and the reference lives only as long as these Fields.
  const std::string& Text(const std::string& name, std::size_t maxLength = 256) const {
    for (const auto& [k, v] : items) {
      if (k == name) {
        if (v.size() > maxLength) Refuse(400, "field too long: " + name);
        // Texts are stored and sent back inside JSON answers, which hold UTF-8 only.
        if (!IsUtf8(v)) Refuse(400, "not UTF-8: " + name);
        return v;
      }
    }
    Refuse(400, "missing field " + name);
  }

  // Both bounds are inclusive and are checked in 64 bits before narrowing. "12x" is refused
  // because the conversion stops after two of its three characters.
  int Int(const std::string& name, int lo, int hi) const {
    const std::string& v = Text(name, 12);
    if (v.empty()) Refuse(400, "empty field " + name);
    std::size_t used = 0;
    long long n = 0;
    try {
      n = std::stoll(v, &used);
    } catch (const std::exception&) {
      Refuse(400, "not a number: " + name);
    }
    if (used != v.size() || n < lo || n > hi) Refuse(400, "out of range: " + name);
    return static_cast<int>(n);
  }
};

// Hex keeps the random bytes printable, so they can travel in forms and JSON and be stored as
// text.
std::string NewSecret(std::size_t bytes) { return engine::Hash::ToHex(engine::SecureRandom::Bytes(bytes)); }

// `money` also picks the way of paying: Pay treats anything other than "coin" or "ruby" as paid by
// video.
struct Product {
  int pid;
  std::string money;  // "ad", "coin", "ruby"
  int price;
  RewardType gives;
  int amount;
};

// The coin price of each row of a client table: the value of `priceColumn`
// by the row's id, for rows whose `typeColumn` is `type` (every row when
// `type` is empty). No table (a backend run without the game's resources): no
// prices, and the defaults hold.
std::map<int, int> TablePrices(const std::string& table, const std::string& typeColumn, const std::string& type,
                               const std::string& priceColumn) {
  std::map<int, int> prices;
  try {
    const std::filesystem::path file = Korvi::SettingsAsset::ResourcesDir() + "/" + table + ".csv";
    if (!std::filesystem::is_regular_file(file)) return prices;
    const auto rows = Korvi::CSVParser::LoadFromFile(file);
    if (rows.empty()) return prices;
    const auto column = [&](const std::string& name) {
      // A name missing from the header gives the header's width, which a row of that width fails
      // in the bounds checks below, so no price is taken from it.
      return static_cast<std::size_t>(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
    };
    const std::size_t id = column("ID"), kind = column(typeColumn), price = column(priceColumn);
    for (std::size_t r = 1; r < rows.size(); ++r) {
      const auto& row = rows[r];
      if (id >= row.size() || price >= row.size()) continue;
      if (!type.empty() && (kind >= row.size() || row[kind] != type)) continue;
      // When an id occurs twice, the later row wins.
      prices[std::stoi(row[id])] = std::stoi(row[price]);
    }
  } catch (const std::exception&) {
    // One cell that is not a number drops the whole table, so prices are not a mix of table values
    // and defaults caused by a half-read file.
    prices.clear();
  }
  return prices;
}

int PriceOr(const std::map<int, int>& prices, int id, int fallback) {
  auto it = prices.find(id);
  return it == prices.end() ? fallback : it->second;
}

// The shops' catalogue. Ad-priced products need a verified rewarded-video payload.
// Cat items and levels cost what the client's tables ask (items their
// ObtainValue, whatever else also obtains them; "coin" levels their UnlockValue).
const std::vector<Product>& Catalogue() {
  // Built on first use and unchanged afterwards, so the pointers handed out by FindProduct stay
  // valid, and a price table edited later has no effect until a restart.
  static const std::vector<Product> products = [] {
    std::vector<Product> p = {
        {10100, "ad", 0, RewardType::COIN, 50},      {10101, "ruby", 10, RewardType::COIN, 500},
        {10102, "ruby", 30, RewardType::COIN, 1700}, {10103, "ruby", 50, RewardType::COIN, 3000},
        {10104, "ruby", 100, RewardType::COIN, 6500}, {10105, "ruby", 200, RewardType::COIN, 14000},
        {10106, "ruby", 500, RewardType::COIN, 40000},
        {20100, "ad", 0, RewardType::LIFE, 1},       {20101, "ruby", 5, RewardType::LIFE, 1},
        {20102, "ruby", 20, RewardType::LIFE, 5},    {20103, "ruby", 40, RewardType::LIFE, 10},
        {20200, "ad", 0, RewardType::TKET, 1},       {20201, "coin", 300, RewardType::TKET, 1},
        {20202, "coin", 800, RewardType::TKET, 3},   {20203, "coin", 1200, RewardType::TKET, 5},
        {20400, "ad", 0, RewardType::HINT, 1},       {20401, "coin", 100, RewardType::HINT, 1},
        {20402, "coin", 250, RewardType::HINT, 3},   {20403, "coin", 400, RewardType::HINT, 5},
        {20404, "coin", 700, RewardType::HINT, 10},  {20405, "coin", 1500, RewardType::HINT, 25},
        {20500, "ad", 0, RewardType::MOVE, 5},       {20501, "coin", 100, RewardType::MOVE, 5},
        {20502, "coin", 180, RewardType::MOVE, 10},  {20503, "coin", 400, RewardType::MOVE, 25},
    };
    // Give does nothing for GAME_NEXT: the purchase only takes the five rubies, and Continue
    // answers with the game that is still open.
    for (int id : RewardTypeKey::RT_GAME_CONTINUES().ids()) p.push_back({id, "ruby", 5, RewardType::GAME_NEXT, 1});
    // The stage-clear video rewards: 30501 a hint, every other one coins.
    for (int id : RewardTypeKey::RT_GAME_CLEARS().ids())
      p.push_back(id == 30501 ? Product{id, "ad", 0, RewardType::HINT, 1} : Product{id, "ad", 0, RewardType::COIN, 20});
    const auto itemPrices = TablePrices("Table/CatItemTable", "ObtainType", "", "ObtainValue");
    const auto levelPrices = TablePrices("Table/LevelPackTable", "UnlockType", "coin", "UnlockValue");
    // These product ids are the kind's number plus the table's row id, so subtracting the kind
    // gives the row to look up. The item with row id 7 costs what row 7 says, or 200 without such
    // a row.
    const int catItem = static_cast<int>(RewardType::PROD_CATITEM), level = static_cast<int>(RewardType::PROD_LEVEL);
    for (int id : RewardTypeKey::RT_PROD_CATITEMS().ids())
      p.push_back({id, "coin", PriceOr(itemPrices, id - catItem, 200), RewardType::PROD_CATITEM, 1});
    for (int id : RewardTypeKey::RT_LEVELS().ids())
      p.push_back({id, "coin", PriceOr(levelPrices, id - level, 1000), RewardType::PROD_LEVEL, 1});
    return p;
  }();
  return products;
}

// Null for an id outside the catalogue; callers with an id from the client must check it.
const Product* FindProduct(int pid) {
  for (const auto& p : Catalogue()) {
    if (p.pid == pid) return &p;
  }
  return nullptr;
}

int MoneyNumber(const std::string& money) {
  if (money == "ad") return static_cast<int>(MoneyType::ad);
  if (money == "coin") return static_cast<int>(MoneyType::coin);
  return static_cast<int>(MoneyType::ruby);
}

Json ProductJson(const Product& p) {
  return Json{{"pid", p.pid},  {"amount", 99999}, {"remainTime", 0},
              {"mt", MoneyNumber(p.money)}, {"ma", p.price},
              {"rs", Json::array({Json{{"rt", static_cast<int>(p.gives)}, {"ra", p.amount}, {"ri", 0}}})}};
}

// The fields of an url-encoded form body ("cv=..&_u=..&_p=..") as request parameters.
void AddFormFields(httplib::Request& req) {
  // A pair without "=" is skipped here, while Fields::Parse refuses one. CarryOut notices when a
  // needed parameter is absent.
  std::size_t start = 0;
  while (start < req.body.size()) {
    std::size_t end = req.body.find('&', start);
    if (end == std::string::npos) end = req.body.size();
    const std::string pair = req.body.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    if (eq != std::string::npos)
      req.params.emplace(engine::net::Url::Unescape(pair.substr(0, eq), true),
                         engine::net::Url::Unescape(pair.substr(eq + 1), true));
    start = end + 1;
  }
}

}  // namespace

struct BackendServer::Impl {
  BackendOptions options;
  DevCertificate certificate;
  std::unique_ptr<BackendStore> store;
  std::unique_ptr<httplib::SSLServer> server;
  // Runs the server's listen loop, so it must be joined before `server` is destroyed.
  std::thread thread;
  int port = 0;

  mutable std::mutex mutex;  // one request at a time touches the store
  // Separate from `mutex`, so faults can be set and counts read while a request is working on the
  // store. No method holds both at once.
  mutable std::mutex faultMutex;
  Fault fault = Fault::None;
  // How many more matching requests the fault will hit; at 0 the fault is off.
  int faultCount = 0;
  std::chrono::milliseconds faultDelay{0};
  std::string faultPath;  // empty: any path
  int faultCode = 500;
  std::map<std::string, int> counts;
  // The deciphered "_p" text of the latest request for each path.
  std::map<std::string, std::string> lastFields;
  std::string promoText = R"({"apps":[{"id":"cushion","name":"Cushion"}]})";
  // Results of an ended season not yet answered, by player id (guarded by `mutex`).
  std::map<std::string, Json> seasonResults;
  // Raised by EndSeason and kept in memory only, so a new server object starts again from
  // kSeasonId.
  int seasonId = kSeasonId;

  // A clock given in the options replaces the system's, which lets a caller move through days and
  // life timers without waiting.
  std::int64_t Now() const { return options.now ? options.now() : static_cast<std::int64_t>(std::time(nullptr)); }

  // Uses up one count per matching request: a fault set for one path with count 2 hits that path's
  // next two requests, and other paths do not use it up. `delay` and `code` are written only when
  // a fault is taken.
  Fault TakeFault(const std::string& path, std::chrono::milliseconds& delay, int& code) {
    std::lock_guard lock(faultMutex);
    if (faultCount <= 0 || (!faultPath.empty() && faultPath != path)) return Fault::None;
    --faultCount;
    delay = faultDelay;
    code = faultCode;
    return fault;
  }

  // The call's fields as sent, for comparing a retry with its original; empty when they do not decipher.
  std::string DecipheredFields(const httplib::Request& req) const {
    if (!req.has_param("_p")) return {};
    try {
      std::string p = ApiCipher::Decode(req.get_param_value("_p"), options.key);
      // The text ends at its first zero byte; anything after that would otherwise become part of
      // the last field's value.
      p.erase(std::find(p.begin(), p.end(), '\0'), p.end());
      return p;
    } catch (const ApiCipher::Error&) {
      return {};
    }
  }

  // The answer's connection closes before any of it is sent.
  static void DropAnswer(httplib::Response& res) {
    // The provider returns false on its first call, which makes httplib cancel the response.
    res.set_content_provider(4096, "application/json",
                             [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
  }

  std::string Envelope(const Json& body) const {
    // A text stored before texts were checked is sent with its bad bytes replaced
    // rather than failing every answer that lists it.
    const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Only "b" is enciphered. The code and error text stay plain, so a refusal can be sent without
    // the key.
    return Json{{"c", 0}, {"e", ""}, {"b", ApiCipher::Encode(text, options.key)}}.dump();
  }

  // ---------------------------------------------------------------- rules

  void Regenerate(Player& p) const {
    // With 5 lives and a timer 4000 seconds old, two lives are added and the timer moves on by
    // 3600, so the remaining 400 seconds count towards the next life. At the cap the timer follows
    // the clock, so time spent full earns nothing later.
    const std::int64_t now = Now();
    if (p.life >= kMaxLives) {
      p.lifeTime = now;
      return;
    }
    std::int64_t gained = (now - p.lifeTime) / kLifeSeconds;
    // Also covers a clock that went back: the timer is left alone until time has caught up.
    if (gained <= 0) return;
    // The sum is capped in 64 bits before it is narrowed, so a very long absence cannot overflow
    // the count.
    p.life = static_cast<int>(std::min<std::int64_t>(kMaxLives, p.life + gained));
    p.lifeTime = p.life >= kMaxLives ? now : p.lifeTime + gained * kLifeSeconds;
  }

  Json Money(const Player& p) const { return Json{{"coin", p.coin}, {"ruby", p.ruby}}; }

  Json Items(const Player& p) const {
    // Relies on Regenerate having run, as Handle does before each route; then less than one full
    // interval has passed and the rest is positive. 400 seconds into the wait gives 1400.
    const int remain = p.life >= kMaxLives ? 0 : static_cast<int>(kLifeSeconds - (Now() - p.lifeTime));
    return Json{{RewardTypeKey::LIFE, Json{{"amount", p.life}, {"remainTime", remain}}},
                {RewardTypeKey::TKET, Json{{"amount", p.tket}}},
                {RewardTypeKey::HINT, Json{{"amount", p.hint}}}};
  }

  // The ended season's result, answered once: its reward is granted with this answer.
  Json SeasonResult(Player& p) {
    auto it = seasonResults.find(p.id);
    if (it == seasonResults.end()) return Json{{"result", Json::object()}, {"hasSeasonResult", 0}};
    // Copied first, because erasing the entry invalidates the iterator.
    Json result = it->second;
    seasonResults.erase(it);
    // The reward is added before Balances is built, so the answer shows it. A reward without a
    // type reads as 0, which Grant ignores.
    if (result.contains("reward")) Grant(p, result["reward"].value("rt", 0), result["reward"].value("ra", 0));
    Json body = Balances(p);
    body["result"] = result;
    body["hasSeasonResult"] = 0;
    return body;
  }

  // Takes a plain number because the type comes from the JSON given to EndSeason. Types not listed
  // change nothing.
  static void Grant(Player& p, int type, int amount) {
    switch (type) {
      case 10100: p.coin += amount; break;
      case 10200: p.ruby += amount; break;
      case 20100: p.life += amount; break;
      case 20200: p.tket += amount; break;
      case 20400: p.hint += amount; break;
      default: break;
    }
  }

  // The level is one per ten stars, so 37 stars give 3. A player without a score gets rank 0
  // instead of a place.
  Json Season(const Player& p) const {
    return Json{{"id", seasonId}, {"dates", "season " + std::to_string(seasonId)}, {"level", p.stars / 10},
                {"score", p.seasonScore}, {"rank", p.seasonScore > 0 ? store->PlaceOf(p.seasonScore) : 0}};
  }

  // The empty object tells the client that no game is open. The transaction id doubles as the
  // seed, so each newly opened game has its own.
  Json Game(const Player& p) const {
    if (!p.gameOpen) return Json::object();
    return Json{{"tx", p.gameTx},    {"season", kSeasonId}, {"seasonEnded", 0},   {"start", p.gameStage},
                {"count", p.gameCount}, {"continue", 0},    {"seed", p.gameTx},   {"level", p.gameLevel},
                {"tutorial", 0},     {"blocks", ""},        {"board", ""}};
  }

  Json Balances(const Player& p) const { return Json{{"money", Money(p)}, {"items", Items(p)}}; }

  // Days are counted in UTC, so a new reward becomes available at midnight UTC.
  bool AttendWaiting(const Player& p) const { return p.attendDay != Now() / 86400; }

  static bool Owns(const Player& p, int pid) {
    // Commas around both the list and the id make the match exact: with "301" owned, looking for
    // 30 or 01 finds nothing.
    std::string list = "," + p.owned + ",";
    return list.find("," + std::to_string(pid) + ",") != std::string::npos;
  }

  // Refuses before taking anything when the balance is too small. A video payload goes from
  // "issued" through "verified" to "used", so each watched video pays for one purchase.
  void Pay(Player& p, const Product& product, const Fields&) const {
    if (product.money == "coin") {
      if (p.coin < product.price) Refuse(402, "not enough coins");
      p.coin -= product.price;
    } else if (product.money == "ruby") {
      if (p.ruby < product.price) Refuse(402, "not enough rubies");
      p.ruby -= product.price;
    } else {
      // A video-priced good needs a payload that this backend issued and verified for it.
      bool found = false;
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(store->db(),
                         "SELECT payload FROM payloads WHERE player = ?1 AND pid = ?2 AND state = 'verified' LIMIT 1",
                         -1, &st, nullptr);
      sqlite3_bind_text(st, 1, p.id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 2, product.pid);
      std::string payload;
      if (sqlite3_step(st) == SQLITE_ROW) {
        // Copied before the statement is finalized, since SQLite's text pointer does not outlive
        // it.
        payload = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        found = true;
      }
      sqlite3_finalize(st);
      if (!found) Refuse(403, "no verified video for this product");
      // Happens inside the request's transaction, so if the purchase fails later, the rollback
      // makes the payload usable again.
      store->SetPayload(payload, p.id, product.pid, "used");
    }
  }

  // Appends to the owned list without looking for duplicates, so the caller must check Owns first,
  // as Buy does. Kinds without a balance of their own change nothing.
  void Give(Player& p, const Product& product) const {
    switch (product.gives) {
      case RewardType::COIN: p.coin += product.amount; break;
      case RewardType::LIFE: p.life += product.amount; break;
      case RewardType::TKET: p.tket += product.amount; break;
      case RewardType::HINT: p.hint += product.amount; break;
      case RewardType::MOVE: p.moves += product.amount; break;
      case RewardType::PROD_CATITEM:
      case RewardType::PROD_LEVEL: p.owned += (p.owned.empty() ? "" : ",") + std::to_string(product.pid); break;
      default: break;
    }
  }

  Json Buy(Player& p, const Fields& f, std::initializer_list<const std::vector<std::int32_t>*> lists) {
    f.Expect({"token", "pid"});
    int pid = f.Int("pid", 0, 99999);
    bool listed = false;
    // The product must belong to one of the calling shop's lists. An id that exists in the
    // catalogue but is sold elsewhere is refused as unknown.
    for (const auto* list : lists) listed = listed || std::find(list->begin(), list->end(), pid) != list->end();
    const Product* product = FindProduct(pid);
    if (!listed || !product) Refuse(404, "unknown product");
    // A good owned already is answered as bought, for nothing, so that a purchase
    // whose answer was lost can be asked again without paying twice.
    const bool owned =
        (product->gives == RewardType::PROD_CATITEM || product->gives == RewardType::PROD_LEVEL) && Owns(p, pid);
    if (!owned) {
      // Pay comes first because it throws when the player cannot pay, and then nothing is given.
      Pay(p, *product, f);
      Give(p, *product);
    }
    Json body = Balances(p);
    body["pid"] = pid;
    return body;
  }

  // A shop's list as its list call answers it; purchases of that shop answer it too.
  static Json ShopList(const ProductIdList& list) {
    Json items = Json::array();
    for (int id : list.ids()) {
      // An id without a catalogue entry is left out of the list.
      if (const Product* prod = FindProduct(id)) items.push_back(ProductJson(*prod));
    }
    return Json{{"list", Json{{"remainTime", 0}, {"items", items}}}};
  }

  void OpenGame(Player& p, int level, int stage, bool free) {
    Regenerate(p);
    if (!free) {
      if (p.life <= 0) Refuse(402, "no life left");
      // Spending from a full stock starts the wait for the next life at this moment.
      if (p.life >= kMaxLives) p.lifeTime = Now();
      --p.life;
    }
    p.gameOpen = 1;
    p.gameLevel = level;
    p.gameStage = stage;
    p.gameCount += 1;
    // A fresh id for each opening also goes into the key of the finish, so two games on the same
    // stage can be told apart.
    p.gameTx = NewSecret(8);
  }

  // `third` names an extra field expected right after "stage", or is null. Only a start has one.
  static void ExpectLevelStage(const Fields& f, const char* third) {
    if (third) f.Expect({"token", "level", "stage", third, "coin", "ruby", "life", "tket", "hint", "tstr"});
    else f.Expect({"token", "level", "stage", "coin", "ruby", "life", "tket", "hint", "tstr"});
  }

  // Checks the fields and the play summary, books the result on the open game and closes it. The
  // whole answer is kept with the player, so a repeated call can be given the same one.
  Json Finish(Player& p, const Fields& f) {
    f.Expect({"token", "level", "stage", "result", "move", "star", "addedStar", "first", "logr", "logd", "loge", "logi",
              "coin", "ruby", "life", "tket", "hint", "tstr", "rc", "sc"});
    const int level = f.Int("level", 1, 10000), stage = f.Int("stage", 1, 100000);
    const int result = f.Int("result", 0, 4), move = f.Int("move", 0, 100000);
    const int star = f.Int("star", 0, 3), added = f.Int("addedStar", 0, 3), first = f.Int("first", 0, 1);
    // Only has to be present and in range; its value is not used.
    f.Int("rc", 0, 100000);
    const int found = f.Int("sc", 0, 100000);
    // The play summary must decipher to the same thirteen values the fields carry.
    std::string summary;
    try {
      summary = ApiCipher::Decode(f.Text("logr", 1024), options.key);
    } catch (const ApiCipher::Error&) {
      Refuse(400, "logr does not decipher");
    }
    summary.erase(std::find(summary.begin(), summary.end(), '\0'), summary.end());
    const std::string expected = std::to_string(level) + "," + std::to_string(stage) + "," + std::to_string(result) +
                                 "," + std::to_string(move) + "," + std::to_string(star) + "," + std::to_string(added) +
                                 "," + std::to_string(first) + ",";
    // The first seven values are compared, and the closing comma keeps a first of 1 from matching
    // 10. The remaining six only have to be there: thirteen values make twelve commas.
    if (summary.rfind(expected, 0) != 0 || std::count(summary.begin(), summary.end(), ',') != 12) {
      Refuse(400, "logr does not match the result");
    }
    const std::string key = p.gameTx + ":" + std::to_string(level) + ":" + std::to_string(stage);
    if (!p.gameOpen || p.gameLevel != level || p.gameStage != stage) {
      // A repeated finish of the game just finished gets the same answer again,
      // so that a retry after a lost answer is not counted twice.
      // The key's tail must be the whole level and stage: stage 1 is not stage 14.
      if (p.lastFinishKey.ends_with(":" + std::to_string(level) + ":" + std::to_string(stage))) {
        // Returns the stored answer, with the balances of that time, and leaves stars, coins and
        // score alone.
        return Json::parse(p.lastFinishBody);
      }
      Refuse(409, "no such game is open");
    }
    p.stars += added;
    // The claimed coins are capped: a report of 80 adds 50.
    p.coin += std::min(found, 50);
    // A first clear with three stars adds 35 points, a replay with three stars 30.
    p.seasonScore += 10 * star + (first ? 5 : 0);
    // Closing the game sends a repeated finish to the branch above, and resetting the claim lets
    // Claim give one reward for this game.
    p.gameOpen = 0;
    p.finishClaimed = 0;
    Json body = Balances(p);
    body["result"] = Json{{"resultLevel", level},        {"resultScore", p.seasonScore}, {"recordLevel", level},
                          {"recordScore", p.seasonScore}, {"seasonLevel", p.stars / 10}, {"seasonScore", p.seasonScore},
                          {"seasonEnded", 0}};
    body["season"] = Season(p);
    body["game"] = Json::object();
    body["seasonEnded"] = 0;
    if (first && stage % 10 == 0) {
      p.coin += 50;
      // The balances were taken before these coins were added, so the money part has to be written
      // again.
      body["money"] = Money(p);
      body["stageReward"] = Json{{"rt", static_cast<int>(RewardType::COIN)}, {"ra", 50}, {"ri", 0}};
    }
    // Stored only when the body is complete, so a repeat also carries the stage reward.
    p.lastFinishKey = key;
    p.lastFinishBody = body.dump();
    return body;
  }

  // Grants at most one reward per UTC day. A second call on the same day answers the list and
  // balances with no rewards and "reward" 0.
  Json Attend(Player& p, const Fields& f) {
    f.Expect({"token"});
    // Even positions are coins and odd ones hints: the first day gives 50 coins, the second 1
    // hint.
    static const int kRewards[7] = {50, 1, 100, 1, 150, 2, 300};
    Json list = Json::array();
    for (int i = 0; i < 7; ++i) {
      RewardType type = (i % 2) ? RewardType::HINT : RewardType::COIN;
      // Each day is a list of its rewards (one a day here).
      list.push_back(Json::array({Json{{"rt", static_cast<int>(type)}, {"ra", kRewards[i]}, {"ri", 0}}}));
    }
    Json rewards = Json::array();
    int reward = 0;
    const std::int64_t today = Now() / 86400;
    if (AttendWaiting(p)) {
      // Someone who attended yesterday with index 3 gets the fourth reward and moves to index 4.
      // After the seventh the index is 7 and the next day starts over at 0.
      if (p.attendDay != today - 1 || p.attendIdx >= 7) p.attendIdx = 0;  // a missed day restarts the cycle
      const int idx = p.attendIdx;
      if (idx % 2) p.hint += kRewards[idx];
      else p.coin += kRewards[idx];
      rewards = list[static_cast<std::size_t>(idx)];
      p.attendIdx += 1;
      p.attendDay = today;
      reward = 1;
    }
    // Seconds left until the next midnight UTC.
    const int remain = static_cast<int>((today + 1) * 86400 - Now());
    Json body = Balances(p);
    body["list"] = list;
    body["rewards"] = rewards;
    // The stored index already points at the next reward, so one less is the reward granted today.
    body["curr"] = Json{{"idx", std::max(0, p.attendIdx - 1)}, {"reward", reward}, {"remainTime", remain}};
    body["hasAttendReward"] = 0;
    return body;
  }

  Json RankRow(const BackendStore::RankRow& row, int place, const std::string& me) const {
    return Json{{"r", place}, {"s", row.score}, {"n", row.name}, {"c", row.country},
                {"l", row.stars / 10}, {"m", row.id == me ? 1 : 0}};
  }

  Json Ranks(Player& p, const Fields& f) {
    f.Expect({"token"});
    Json top = Json::array(), around = Json::array();
    int place = 1;
    for (const auto& row : store->Ranking(0, 100)) top.push_back(RankRow(row, place++, p.id));
    const int mine = store->PlaceOf(p.seasonScore);
    // The window starts two places above the player: place 10 shows places 8 to 12. Near the top
    // it starts at 1, so the offset passed below is never negative.
    int start = std::max(1, mine - 2);
    place = start;
    Json me;
    for (const auto& row : store->Ranking(start - 1, 5)) {
      Json r = RankRow(row, place++, p.id);
      if (row.id == p.id) me = r;
      around.push_back(r);
    }
    // When the window does not contain the player's own row, one is built from the player's record
    // so that "me" is always filled.
    if (me.is_null()) me = Json{{"r", mine}, {"s", p.seasonScore}, {"n", p.name}, {"c", p.country}, {"l", p.stars / 10}, {"m", 1}};
    return Json{{"total", store->PlayerCount()}, {"rankTop100", top}, {"rankAround", around}, {"me", me}};
  }

  // {"dv", "ud", "si", "rd"} as the client sends it: "si" the saved-stage ids,
  // "rd" their texts in the same order.
  static bool IsSyncDocument(const Json& doc, int pdv) {
    // The order of the tests matters: each key is known to exist before it is read, because
    // reading a missing key of a const JSON object is undefined. "ud" may have any content here.
    if (!doc.is_object() || !doc.contains("dv") || !doc["dv"].is_number_integer() ||
        doc["dv"].get<long long>() != pdv || !doc.contains("ud") || !doc.contains("si") || !doc["si"].is_array() ||
        !doc.contains("rd") || !doc["rd"].is_array() || doc["rd"].size() != doc["si"].size())
      return false;
    auto texts = [](const Json& list) {
      return std::all_of(list.begin(), list.end(), [](const Json& e) { return e.is_string(); });
    };
    return texts(doc["si"]) && texts(doc["rd"]);
  }

  static std::string SyncHash(const Json& doc) {
    // The version is left out, so that the same data compares equal whatever "dv" says. Keys keep
    // their order, so the same values in another order give another hash.
    Json h{{"ud", doc["ud"]}, {"si", doc["si"]}, {"rd", doc["rd"]}};
    return engine::Hash::ToHex(engine::Hash::Md5(h.dump()));
  }

  // Mode 1 reads the stored document, or an empty object before the first save; mode 2 stores one.
  Json Sync(Player& p, const Fields& f) {
    f.Expect({"token", "smd", "pdv", "usd"});
    const int mode = f.Int("smd", 1, 2);
    const int pdv = f.Int("pdv", 0, 2000000000);
    if (mode == 1) {
      Json result = p.syncDoc.empty() ? Json::object() : Json::parse(p.syncDoc);
      return Json{{"result", result}};
    }
    // A save is far larger than the default text limit, so this field may have up to 4 MiB.
    Json doc = JsonRead::Parse(f.Text("usd", 4u << 20));
    if (!IsSyncDocument(doc, pdv)) Refuse(400, "malformed document");
    const std::string hash = SyncHash(doc);
    // With version 7 stored, 6 is refused, 7 is accepted only with the same data, as in a retry,
    // and 8 or more replaces the document. Otherwise one device could overwrite another's save
    // made under the same number.
    if (pdv < p.syncDv || (pdv == p.syncDv && !p.syncDoc.empty() && hash != p.syncHash)) {
      Refuse(409, "stale data version");
    }
    p.syncDv = pdv;
    p.syncDoc = doc.dump();
    p.syncHash = hash;
    return Json{{"dv", pdv}};
  }

  Json Status(Player& p, const Fields& f) {
    f.Expect({"token", "playerName", "country"});
    p.name = f.Text("playerName", 64);
    p.country = f.Text("country", 8);
    Regenerate(p);
    Json body = Balances(p);
    body["noads"] = Json{{"purchased", p.noads}, {"remainTime", 0}};
    // The result is not checked, so the catalogue must keep product 10100.
    body["freeCoin"] = ProductJson(*FindProduct(10100));
    body["hasAttendReward"] = AttendWaiting(p) ? 1 : 0;
    // Only reports that a result is waiting; SeasonResult hands it out and removes it.
    body["hasSeasonResult"] = seasonResults.count(p.id) ? 1 : 0;
    body["season"] = Season(p);
    body["game"] = Game(p);
    return body;
  }

  Json Token(const Fields& f) {
    f.Expect({"playerId", "playerName", "country", "wallet"});
    const std::string& id = f.Text("playerId", 128);
    if (id.empty()) Refuse(400, "empty player id");
    auto existing = store->ById(id);
    Player p;
    if (existing) {
      // A known player keeps token and balances, so signing in again does not end a session that
      // uses the same token.
      p = *existing;
    } else {
      p.id = id;
      p.token = NewSecret(16);
      p.coin = 300;
      p.hint = 3;
      p.tket = 1;
      p.life = kStartLives;
      p.lifeTime = Now();
    }
    p.name = f.Text("playerName", 64);
    p.country = f.Text("country", 8);
    // Checked for presence, length and UTF-8, but not stored.
    f.Text("wallet", 512);
    // Handle returns straight after this method without its own save, so the player must be saved
    // here.
    store->Save(p);
    return Json{{"token", p.token}};
  }

  // ---- The endpoints a signed-in player calls, one answer each ----

  Json Ping(Player& p, const Fields& f) {
    f.Expect({"token"});
    return Balances(p);
  }

  Json ShopCoins(Player&, const Fields& f) {
    f.Expect({"token"});
    return ShopList(RewardTypeKey::RT_COINS());
  }

  Json ShopHints(Player&, const Fields& f) {
    f.Expect({"token"});
    return ShopList(RewardTypeKey::RT_HINTS());
  }

  Json ShopItems(Player&, const Fields& f) {
    f.Expect({"token", "cid"});
    const int cid = f.Int("cid", 0, 99999);
    // Only these two kinds are listed here; coins and hints have endpoints of their own.
    if (cid == static_cast<int>(RewardType::LIFE)) return ShopList(RewardTypeKey::RT_LIFES());
    if (cid == static_cast<int>(RewardType::TKET)) return ShopList(RewardTypeKey::RT_TKETS());
    Refuse(404, "unknown item kind");
  }

  Json BuyCoin(Player& p, const Fields& f) {
    Json body = Buy(p, f, {&RewardTypeKey::RT_COINS().ids()});
    body["list"] = ShopList(RewardTypeKey::RT_COINS())["list"];
    return body;
  }

  Json BuyItem(Player& p, const Fields& f) {
    // Move items can be bought here too, but their answer carries no shop list.
    Json body = Buy(p, f, {&RewardTypeKey::RT_LIFES().ids(), &RewardTypeKey::RT_TKETS().ids(), &RewardTypeKey::RT_MOVE().ids()});
    const int pid = body["pid"].get<int>();
    if (RewardTypeKey::RT_LIFES().contains(pid)) body["list"] = ShopList(RewardTypeKey::RT_LIFES())["list"];
    if (RewardTypeKey::RT_TKETS().contains(pid)) body["list"] = ShopList(RewardTypeKey::RT_TKETS())["list"];
    return body;
  }

  Json BuyProd(Player& p, const Fields& f) {
    return Buy(p, f, {&RewardTypeKey::RT_PROD_CATITEMS().ids(), &RewardTypeKey::RT_LEVELS().ids()});
  }

  Json BuyHint(Player& p, const Fields& f) {
    Json body = Buy(p, f, {&RewardTypeKey::RT_HINTS().ids()});
    body["list"] = ShopList(RewardTypeKey::RT_HINTS())["list"];
    return body;
  }

  Json Continue(Player& p, const Fields& f) {
    // Checked before Buy, so that nothing is charged when there is no game to go on with.
    if (!p.gameOpen) Refuse(409, "no game is open");
    Json body = Buy(p, f, {&RewardTypeKey::RT_GAME_CONTINUES().ids()});
    body["game"] = Game(p);
    return body;
  }

  Json Claim(Player& p, const Fields& f) {
    // Finish clears this mark and a successful claim sets it, so each finished game pays out once.
    if (p.finishClaimed) Refuse(409, "nothing to claim");
    Json body = Buy(p, f, {&RewardTypeKey::RT_GAME_CLEARS().ids()});
    p.finishClaimed = 1;
    return body;
  }

  enum class Opening { Start, Retry, Next };

  Json Open(Player& p, const Fields& f, Opening opening) {
    const bool start = opening == Opening::Start;
    ExpectLevelStage(f, start ? "tuto" : nullptr);
    const int level = f.Int("level", 1, 10000), stage = f.Int("stage", 1, 100000);
    // "tuto" is read only for a start; the other openings do not send it, and asking for it would
    // refuse them.
    const bool tutorial = start && f.Int("tuto", 0, 1) == 1;
    // The client's own balances must be present and in range, but they change nothing: the stored
    // player decides.
    for (const char* b : {"coin", "ruby", "life", "tket", "hint", "tstr"}) f.Int(b, -1, 2000000000);
    // A start or next repeated after its answer was lost finds its game open
    // already: it gets that game again and costs nothing more. A retry always pays.
    const bool repeated = opening != Opening::Retry && p.gameOpen && p.gameLevel == level && p.gameStage == stage;
    // A tutorial game costs no life.
    if (!repeated) OpenGame(p, level, stage, tutorial);
    Json body = Balances(p);
    body["game"] = Game(p);
    return body;
  }
  Json Start(Player& p, const Fields& f) { return Open(p, f, Opening::Start); }
  Json Retry(Player& p, const Fields& f) { return Open(p, f, Opening::Retry); }
  Json Next(Player& p, const Fields& f) { return Open(p, f, Opening::Next); }

  Json Exit(Player& p, const Fields& f) {
    f.Expect({"token"});
    // Closes the game without returning the life it cost. Calling it with no game open is
    // harmless.
    p.gameOpen = 0;
    Json body = Balances(p);
    body["game"] = Json::object();
    return body;
  }

  // A hint can be spent at any time, a move item only while a game is open. The count is checked
  // before it is lowered, so neither goes below zero.
  Json Use(Player& p, const Fields& f) {
    f.Expect({"token", "pid"});
    const int pid = f.Int("pid", 0, 99999);
    if (pid == static_cast<int>(RewardType::HINT)) {
      if (p.hint <= 0) Refuse(402, "no hint left");
      --p.hint;
    } else if (pid == static_cast<int>(RewardType::MOVE)) {
      if (!p.gameOpen) Refuse(409, "no game is open");
      if (p.moves <= 0) Refuse(402, "no move item left");
      --p.moves;
    } else {
      Refuse(404, "unknown item");
    }
    return Balances(p);
  }

  Json SeasonEnd(Player& p, const Fields& f) {
    f.Expect({"token", "mode"});
    // Checked for range only; both modes get the same answer.
    f.Int("mode", 0, 1);
    return SeasonResult(p);
  }

  // The payload is recorded for this player and product, so it cannot pay for another product or
  // another player.
  Json AdsPrepare(Player& p, const Fields& f) {
    f.Expect({"token", "pid"});
    const int pid = f.Int("pid", 0, 99999);
    const Product* prod = FindProduct(pid);
    if (!prod || prod->money != "ad") Refuse(404, "no video for this product");
    std::string payload = NewSecret(16);
    store->SetPayload(payload, p.id, pid, "issued");
    return Json{{"payload", payload}};
  }

  Json AdsVerify(Player& p, const Fields& f) {
    f.Expect({"token", "pid", "payload"});
    const int pid = f.Int("pid", 0, 99999);
    const std::string& payload = f.Text("payload", 64);
    // Only a payload still in the "issued" state passes, so one that has been verified or used
    // cannot be verified again.
    if (store->PayloadState(payload, p.id, pid) != "issued") Refuse(403, "payload not issued here");
    store->SetPayload(payload, p.id, pid, "verified");
    return Json::object();
  }

  // Ties an endpoint to the method that answers it. Each method shares one signature, so Handle
  // can call any of them the same way.
  struct Route {
    const char* path;
    Json (Impl::*answer)(Player&, const Fields&);
  };

  // Keyed by the client's own names, so that renaming an endpoint breaks the
  // build here instead of a test against this server. The token's endpoint is
  // the one a player calls before having a token: Handle answers it first.
  static const Route* FindRoute(const std::string& path) {
    static constexpr Route kRoutes[] = {
        {GameService::API_EP_STATUS, &Impl::Status},
        {GameService::API_EP_PING, &Impl::Ping},
        {GameService::API_EP_ATTEND, &Impl::Attend},
        {GameService::API_EP_GET_PROD_COIN, &Impl::ShopCoins},
        {GameService::API_EP_BUY_PROD_COIN, &Impl::BuyCoin},
        {GameService::API_EP_GET_PROD_HINT, &Impl::ShopHints},
        {GameService::API_EP_BUY_PROD_HINT, &Impl::BuyHint},
        {GameService::API_EP_GET_PROD_ITEM, &Impl::ShopItems},
        {GameService::API_EP_BUY_PROD_ITEM, &Impl::BuyItem},
        {GameService::API_EP_BUY_PROD, &Impl::BuyProd},
        {GameService::API_EP_GAME_START, &Impl::Start},
        {GameService::API_EP_GAME_EXIT, &Impl::Exit},
        {GameService::API_EP_GAME_FINISH, &Impl::Finish},
        {GameService::API_EP_GAME_CONTINUE, &Impl::Continue},
        {GameService::API_EP_GAME_RETRY, &Impl::Retry},
        {GameService::API_EP_GAME_NEXT, &Impl::Next},
        {GameService::API_EP_USE_ITEM, &Impl::Use},
        {GameService::API_EP_RANKS, &Impl::Ranks},
        {GameService::API_EP_SEASON_RESULT, &Impl::SeasonEnd},
        {GameService::API_EP_CLAIM_REWARD, &Impl::Claim},
        {GameService::API_EP_ADS_PREPARE, &Impl::AdsPrepare},
        {GameService::API_EP_ADS_VERIFY, &Impl::AdsVerify},
        {GameService::API_EP_SYNC_DATA, &Impl::Sync},
    };
    for (const Route& route : kRoutes)
      if (path == route.path) return &route;
    return nullptr;
  }

  // Finds the player, brings lives up to date, runs the route and saves the result. It must run
  // inside the transaction that CarryOut opens.
  Json Handle(const std::string& path, const Fields& f) {
    if (path == GameService::API_EP_TOKEN) return Token(f);
    // The token has to be the first field for these endpoints; each route then checks its full set
    // with Expect.
    if (f.items.empty() || f.items.front().first != "token") Refuse(400, "no token");
    auto found = store->ByToken(f.items.front().second);
    if (!found) Refuse(405, "unknown token");
    // The route works on a copy, so when it refuses halfway, its changes to the player are simply
    // dropped.
    Player p = *found;
    // Done before every route, so that balances and life checks see the lives earned since the
    // last request.
    Regenerate(p);
    const Route* route = FindRoute(path);
    if (!route) Refuse(404, "unknown endpoint");
    Json body = (this->*route->answer)(p, f);
    // Routes change only the copy; this one save keeps their changes.
    store->Save(p);
    return body;
  }

  void Serve(const httplib::Request& req, httplib::Response& res) {
    // The part captured by the route pattern: a request for "/pc/api/x" is counted and matched as
    // "/api/x".
    const std::string path = req.matches.size() > 1 ? req.matches[1].str() : "";
    {
      std::lock_guard lock(faultMutex);
      // Counted before a fault is taken, so refused and dropped requests show up in RequestCount
      // too.
      counts[path] += 1;
      lastFields[path] = DecipheredFields(req);
    }
    std::chrono::milliseconds delay{0};
    int code = 0;
    switch (TakeFault(path, delay, code)) {
      case Fault::None: break;
      // Sleeps without holding a lock and then carries on normally. The other faults answer here
      // and return.
      case Fault::Slow: std::this_thread::sleep_for(delay); break;
      case Fault::DropConnection: DropAnswer(res); return;
      case Fault::AnswerLost: {
        httplib::Response carried;
        // The rules run and are committed, but the answer goes into a response that is thrown
        // away. A retry therefore meets the changed state, which is what the repeat checks in
        // Open, Finish and Buy are for.
        CarryOut(path, req, carried);
        DropAnswer(res);
        return;
      }
      // The rules are not run, so a refused call changes nothing in the store.
      case Fault::Refused: res.set_content(Json{{"c", code}, {"e", "refused"}}.dump(), "application/json"); return;
      case Fault::Html:
        res.set_content("<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
        return;
      case Fault::TruncatedBody: {
        std::string full = Envelope(Json{{"ok", 1}});
        // Half of a valid envelope, so the text breaks off in the middle of its JSON.
        res.set_content(full.substr(0, full.size() / 2), "application/json");
        return;
      }
      case Fault::UndecipherableBody:
        res.set_content(Json{{"c", 0}, {"b", "this is not cipher text!"}}.dump(), "application/json");
        return;
      case Fault::Http500:
        res.status = 500;
        // The body is a well-formed success, so only the HTTP status tells the client that the
        // call failed.
        res.set_content(Envelope(Json{{"ok", 1}}), "application/json");
        return;
    }
    CarryOut(path, req, res);
  }

  // Checks the request, applies its rules in one transaction and answers.
  void CarryOut(const std::string& path, const httplib::Request& req, httplib::Response& res) {
    // Held for the whole request, because the transaction, the player copy and the season results
    // must not mix with those of another request.
    std::lock_guard lock(mutex);
    try {
      if (!req.has_param("cv") || !req.has_param("_u") || !req.has_param("_p")) Refuse(400, "incomplete form");
      std::string u, p;
      try {
        u = ApiCipher::Decode(req.get_param_value("_u"), options.key);
        p = ApiCipher::Decode(req.get_param_value("_p"), options.key);
      } catch (const ApiCipher::Error&) {
        Refuse(400, "bad envelope");
      }
      for (std::string* t : {&u, &p}) t->erase(std::find(t->begin(), t->end(), '\0'), t->end());
      Fields description = Fields::Parse(u);
      // The names must match exactly and in this order, "vesion" spelled as it is here.
      description.Expect({"market", "os_type", "country", "language", "vesion", "uid", "hid"});
      if (description.Text("vesion") != req.get_param_value("cv")) Refuse(400, "version mismatch");
      Fields fields = Fields::Parse(p);
      // Opened only after the form has been read, so a malformed request never starts a
      // transaction.
      store->Begin();
      try {
        // The answer is made before the changes are kept: one that cannot be made rolls them back.
        const std::string answer = Envelope(Handle(path, fields));
        store->Commit();
        res.set_content(answer, "application/json");
      } catch (...) {
        // Undoes the changes for refusals and other failures alike, then passes the exception on
        // to the handlers below, which write the answer.
        store->Rollback();
        throw;
      }
    } catch (const Refusal& r) {
      res.set_content(Json{{"c", r.code}, {"e", r.text}}.dump(-1, ' ', false, Json::error_handler_t::replace),
                      "application/json");
    } catch (const std::exception&) {
      // Other failures are answered without their text; the client learns only the code.
      res.set_content(Json{{"c", 500}, {"e", "internal error"}}.dump(), "application/json");
    }
  }
};

BackendServer::BackendServer(BackendOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  // The folder must exist before the certificate and the database are made inside it.
  std::filesystem::create_directories(impl_->options.dataDir);
  impl_->certificate = DevCertificate::Ensure(impl_->options.dataDir + "/tls");
  impl_->store = std::make_unique<BackendStore>(impl_->options.dataDir + "/backend.db");
}

// The thread has to be joined before its object goes away, since destroying a joinable thread
// terminates the program.
BackendServer::~BackendServer() { Stop(); }

// Binds before the thread starts, so a failure is thrown to the caller and the port is known on
// return. The handlers keep a pointer to this object, which must not go away while the server
// runs.
int BackendServer::Start() {
  auto& i = *impl_;
  i.server = std::make_unique<httplib::SSLServer>(i.certificate.certFile.c_str(), i.certificate.keyFile.c_str());
  if (!i.server->is_valid()) throw std::runtime_error("BackendServer: the TLS identity does not load");
  // One request per connection: an idle kept-alive connection would hold Stop
  // for the whole keep-alive time-out.
  i.server->set_keep_alive_max_count(1);
  // A static text for the cached fetches (cross-promotion data and the like).
  i.server->Get("/pc/static/promo.json", [this](const httplib::Request&, httplib::Response& res) {
    std::string text;
    {
      std::lock_guard lock(impl_->faultMutex);
      impl_->counts["/static/promo.json"] += 1;
      text = impl_->promoText;
    }
    res.set_content(text, "application/json");
  });
  // The form is read here rather than by the server library, whose own reading
  // refuses every form over 8 KB: a player's saved data is far larger.
  i.server->set_payload_max_length(kMaxFormBytes);
  i.server->Post(R"(/pc(/api/[a-z/]+))", [this](const httplib::Request& req, httplib::Response& res,
                                                 const httplib::ContentReader& read) {
    // The request is const, and its body and parameters have to be filled in, so the handler works
    // on a copy.
    httplib::Request form = req;
    // Checks the size as each block arrives and stops the reading at the block that would pass the
    // limit, so the body in memory stays within it.
    const bool whole = read([&form](const char* data, std::size_t length) {
      if (form.body.size() + length > kMaxFormBytes) return false;
      form.body.append(data, length);
      return true;
    });
    if (!whole) {
      res.status = 413;
      return;
    }
    AddFormFields(form);
    impl_->Serve(form, res);
  });
  // Port 0 lets the system choose a free port. The chosen one is kept in `port`, which BaseUrl
  // uses.
  if (i.options.port == 0) {
    i.port = i.server->bind_to_any_port(i.options.bindAddress.c_str());
  } else {
    i.port = i.server->bind_to_port(i.options.bindAddress.c_str(), i.options.port) ? i.options.port : -1;
  }
  if (i.port <= 0) throw std::runtime_error("BackendServer: cannot bind " + i.options.bindAddress);
  i.thread = std::thread([this] { impl_->server->listen_after_bind(); });
  // A stop that came before the loop runs would be missed and the loop would
  // never end, so Start returns only once the server is serving.
  for (int waited = 0; !i.server->is_running() && waited < 5000; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return i.port;
}

void BackendServer::Stop() {
  // Makes a second call harmless, such as the destructor's after an explicit Stop.
  if (!impl_ || !impl_->server) return;
  impl_->server->stop();
  // The loop still uses the server until the thread has ended, so the join comes before the reset.
  if (impl_->thread.joinable()) impl_->thread.join();
  impl_->server.reset();
}

std::string BackendServer::BaseUrl() const {
  // Meaningful once Start has run, since the port is 0 before that. "/pc" is the prefix that both
  // handlers expect.
  return "https://" + impl_->options.bindAddress + ":" + std::to_string(impl_->port) + "/pc";
}

std::string BackendServer::CertificateFile() const { return impl_->certificate.certFile; }

// Replaces any earlier fault and applies to every API path. The code used by Refused stays as last
// set, 500 at first.
void BackendServer::InjectFault(Fault fault, int count, std::chrono::milliseconds delay) {
  std::lock_guard lock(impl_->faultMutex);
  impl_->fault = fault;
  impl_->faultCount = count;
  impl_->faultDelay = delay;
  impl_->faultPath.clear();
}

// The path is compared in its short form, such as "/api/x" without "/pc". Slow has no effect with
// this call, as the delay is set to zero.
void BackendServer::InjectFaultAt(const std::string& path, Fault fault, int count, int code) {
  std::lock_guard lock(impl_->faultMutex);
  impl_->fault = fault;
  impl_->faultCount = count;
  impl_->faultDelay = std::chrono::milliseconds(0);
  impl_->faultPath = path;
  impl_->faultCode = code;
}

// Shows the record as last saved: lives earned since then are not added, because only requests
// regenerate them.
std::optional<nlohmann::json> BackendServer::PlayerState(const std::string& playerId) const {
  std::lock_guard lock(impl_->mutex);
  auto p = impl_->store->ById(playerId);
  if (!p) return std::nullopt;
  return nlohmann::json{{"coin", p->coin},         {"ruby", p->ruby},       {"hint", p->hint},
                        {"tket", p->tket},         {"life", p->life},       {"moves", p->moves},
                        {"stars", p->stars},       {"gameOpen", p->gameOpen}, {"gameLevel", p->gameLevel},
                        {"gameStage", p->gameStage}, {"syncDv", p->syncDv}, {"syncDoc", p->syncDoc},
                        {"owned", p->owned},       {"attendIdx", p->attendIdx}, {"seasonScore", p->seasonScore}};
}

bool BackendServer::SetBalances(const std::string& playerId, const nlohmann::json& balances) {
  std::lock_guard lock(impl_->mutex);
  auto p = impl_->store->ById(playerId);
  if (!p) return false;
  // Pairs each key with a field of the local copy. Keys that are absent leave their field alone,
  // and a value of the wrong type throws before the transaction begins.
  for (auto [key, field] : {std::pair<const char*, int*>{"coin", &p->coin}, {"ruby", &p->ruby}, {"hint", &p->hint},
                            {"tket", &p->tket}, {"life", &p->life}, {"moves", &p->moves}, {"noads", &p->noads}}) {
    if (balances.contains(key)) *field = balances[key].get<int>();
  }
  impl_->store->Begin();
  impl_->store->Save(*p);
  impl_->store->Commit();
  return true;
}

void BackendServer::SeedSeasonScore(const std::string& playerId, const std::string& name, int score) {
  std::lock_guard lock(impl_->mutex);
  Player p = impl_->store->ById(playerId).value_or(Player{});
  // An empty id marks a player that was not found and is created here. A known player keeps name
  // and country, and only the score changes.
  if (p.id.empty()) {
    p.id = playerId;
    p.token = "seeded-" + playerId;
    p.name = name;
    p.country = "KR";
  }
  p.seasonScore = score;
  impl_->store->Save(p);
}

void BackendServer::EndSeason(const nlohmann::json& reward, int rewardedRanks) {
  std::lock_guard lock(impl_->mutex);
  impl_->store->Begin();
  int place = 1;
  // The ranking is fetched once, before the loop sets scores to zero, so the order stays that of
  // the ended season.
  for (const auto& row : impl_->store->Ranking(0, impl_->store->PlayerCount())) {
    Player p = *impl_->store->ById(row.id);
    // Players without points get no result and do not use up a place.
    if (p.seasonScore <= 0) continue;
    Json result = impl_->Season(p);
    // Season works out the rank from the scores still stored, and those ahead are already zero.
    // With 90, 70 and 50 points, the second would come out as first, so the counted place replaces
    // it.
    result["rank"] = place;
    if (place <= rewardedRanks && !reward.is_null()) result["reward"] = reward;
    // A result from an earlier season that was never fetched is replaced.
    impl_->seasonResults[p.id] = result;
    p.seasonScore = 0;
    impl_->store->Save(p);
    ++place;
  }
  impl_->store->Commit();
  // Raised after the loop, so the results carry the number of the season that ended.
  ++impl_->seasonId;
}

void BackendServer::SetPromoText(std::string text) {
  std::lock_guard lock(impl_->faultMutex);
  impl_->promoText = std::move(text);
}

// Paths are in the short form, such as "/api/x" or "/static/promo.json". One that was never asked
// for gives 0.
int BackendServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(impl_->faultMutex);
  auto it = impl_->counts.find(path);
  return it == impl_->counts.end() ? 0 : it->second;
}

// Empty when the path was not requested, and also when its last request could not be deciphered.
std::string BackendServer::LastFields(const std::string& path) const {
  std::lock_guard lock(impl_->faultMutex);
  auto it = impl_->lastFields.find(path);
  return it == impl_->lastFields.end() ? std::string() : it->second;
}

}  // namespace backend
