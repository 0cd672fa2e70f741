/*
 * Turns the backend's JSON objects into typed records and pushes some of them into game data. The
 * small helpers at the top fix how numbers, flags, texts, nested objects and lists are read, and
 * the records build on them. Parsing mostly fills a local copy that replaces the record in one
 * final assignment, so an exception on the way changes nothing. Apply methods then compare with
 * the state held by game data or user storage, which is why old values are fetched before the
 * setters run.
 */
#include "online/records/DRecords.h"

#include <stdexcept>

#include "foundation/data/JsonDictExtensions.h"
#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "platform/engine/Time.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/core/GameEventType.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"

using Korvi::GameEventType;
using Korvi::JsonDictExtensions;

namespace {

int Int(const RecordJson* object, const char* key) { return JsonDictExtensions::GetInt(object, key, 0); }

std::string Text(const RecordJson* object, const char* key) {
  return JsonDictExtensions::GetString(object, key, std::string()).value_or(std::string());
}

// Only the number 1 counts as true; 2 or any other value reads as false.
bool Flag(const RecordJson* object, const char* key) { return Int(object, key) == 1; }

// Present with a non-empty text, or a nested object.
bool HasText(const RecordJson* object, const char* key) {
  if (!object || !object->contains(key)) return false;
  const RecordJson& v = (*object)[key];
  return v.is_object() || !Text(object, key).empty();
}

// The object must be non-null and must contain the key, because operator[] on a const JSON object
// does not insert a missing one. Callers therefore test with contains or HasText first. A
// non-empty text passes HasText but throws here, so "w": "" means no reward while "w": "abc" is an
// error.
const RecordJson& RequireObject(const RecordJson* object, const char* key) {
  const RecordJson& v = (*object)[key];
  if (!v.is_object()) throw std::invalid_argument(std::string("\"") + key + "\" is not an object");
  return v;
}

float Now() { return engine::Time::realtimeSinceStartup(); }

// Shared by the list parsers of rewards, products and ranks. One element that is not an object
// throws and drops the whole list, so callers get a complete list or none.
template <class T, class Make>
std::optional<std::vector<T>> ParseList(const RecordJson* list, Make make) {
  if (!list || !list->is_array() || list->empty()) return std::nullopt;
  std::vector<T> out;
  out.reserve(list->size());
  for (const auto& e : *list) {
    if (!e.is_object()) throw std::invalid_argument("list element is not an object");
    out.push_back(make(e));
  }
  return out;
}

// Thresholds are inclusive: 99 coins give tier 0, 100 give 1, 300 give 2 and 700 give 3.
int TierOf(int coins) { return coins >= 700 ? 3 : coins >= 300 ? 2 : coins >= 100 ? 1 : 0; }

// Counts the ids that the player lacks and whose ObtainValue is within the coins: with 300 coins,
// missing items at 200, 300 and 400 count as 2.
int AffordableUnowned(const std::vector<int>& ids, int coins) {
  int n = 0;
  for (int id : ids)
    if (!UserStorage::HasItem(id) && TableCatItem::instance()->GetData(id).ObtainValue <= coins) ++n;
  return n;
}

// Accepts numbers and numeric texts alike, so ["5", 7] becomes {0, 5, 7}. A text that does not
// start with a number makes std::stoi throw, before the caller's list is replaced.
std::vector<int> IdsWithLeadingZero(const RecordJson& list) {
  std::vector<int> ids{0};
  for (const auto& e : list) ids.push_back(e.is_string() ? std::stoi(e.get<std::string>()) : e.get<int>());
  return ids;
}

}  // namespace

// ---------------------------------------------------------------- money

void DUserMoney::Read(const RecordJson* object) {
  DUserMoney read;
  read.coin = Int(object, "coin");
  read.ruby = Int(object, "ruby");
  *this = read;
}

void DUserMoney::Apply() const {
  GameData& data = GameData::instance();
  // Fetched before SetCoin overwrites it; both the change test and the guide decision below need
  // the previous balance.
  int oldCoin = data.GetCoin();
  data.SetCoin(coin, false);
  data.SetRuby(ruby, false);
  // With an unchanged coin balance neither the event is raised nor the stored tier and guide
  // touched, even if the ruby balance moved.
  if (oldCoin == coin) return;
  Korvi::EventBus::Dispatch(GameEventType::ChangeCoinCount);

  int oldTier = UserStorage::InvenGuideLevelCur();
  int newTier = TierOf(coin);
  // Stored even when it is lower, so that climbing back counts again: falling from 320 to 250
  // coins stores tier 1, and returning to 300 is a rise to tier 2.
  UserStorage::SetInvenGuideLevelCur(newTier);
  // The guide is worked out again on a rise above the stored tier, or on any gain while it is
  // already showing. Going from 250 to 320 coins with tier 1 stored qualifies; 320 to 350 within
  // tier 2 does so only if the guide is visible. Otherwise it is hidden, as after spending coins.
  bool recompute = newTier > oldTier || (UserStorage::DecoGuideVisible() && coin > oldCoin);
  if (!recompute) {
    UserStorage::SetDecoGuideVisible(false);
    return;
  }
  TableCatItem* items = TableCatItem::instance();
  // Stickers and props count together, so one affordable missing item of either kind is enough to
  // show the guide.
  int sum = AffordableUnowned(items->GetItemIds_Sticker(), coin) + AffordableUnowned(items->GetItemIds_Prop(), coin);
  UserStorage::SetDecoGuideVisible(sum > 0);
}

RecordJson DUserMoney::ToJSON() const { return RecordJson{{"coin", coin}, {"ruby", ruby}}; }

// ---------------------------------------------------------------- items

DItem::DItem(const RecordJson& object) {
  // Without "rt" the item keeps its defaults, UNKNOWN and 0, even if "ra" is present.
  if (object.contains("rt")) {
    type = static_cast<RewardType>(Int(&object, "rt"));
    amount = Int(&object, "ra");
  }
}

void DItem::Update(const RecordJson* object) {
  // Starts from a copy rather than a fresh item because the type is not read here and has to
  // survive the update.
  DItem read = *this;
  read.amount = Int(object, "amount");
  read.remainTime = Text(object, "remainTime").empty() ? 0 : Int(object, "remainTime");
  read.updateTime = Now();
  *this = read;
}

RecordJson DItem::ToJSON() const {
  return RecordJson{{"type", static_cast<int>(type)}, {"amount", amount}, {"remainTime", remainTime},
                    {"updateTime", updateTime}};
}

void DUserItems::Read(const RecordJson* object) {
  if (!object) throw std::invalid_argument("items answer is not an object");
  // The copy carries over the kinds this answer omits, while the three presence flags are
  // overwritten. Apply thus pushes only what the latest Read found, not older amounts that are
  // merely still held.
  DUserItems read = *this;
  read.hasLife_ = object->contains(RewardTypeKey::LIFE);
  read.hasTket_ = object->contains(RewardTypeKey::TKET);
  read.hasHint_ = object->contains(RewardTypeKey::HINT);
  if (read.hasLife_) read.life.Update(&RequireObject(object, RewardTypeKey::LIFE.c_str()));
  if (read.hasTket_) read.tket.Update(&RequireObject(object, RewardTypeKey::TKET.c_str()));
  if (read.hasHint_) read.hint.Update(&RequireObject(object, RewardTypeKey::HINT.c_str()));
  *this = read;
}

void DUserItems::Apply() const {
  GameData& data = GameData::instance();
  // Life is the only kind whose remaining time is passed on to game data.
  if (hasLife_) data.SetLife(life.amount, life.remainTime);
  if (hasTket_) data.SetItemTket(tket.amount, false);
  if (hasHint_) {
    // Has to be read before SetHint, or the comparison below would find no difference and the
    // event would never be raised.
    int before = data.GetHint();
    data.SetHint(hint.amount, false);
    if (before != hint.amount) Korvi::EventBus::Dispatch(GameEventType::ChangeHintCount);
  }
}

RecordJson DUserItems::ToJSON() const {
  return RecordJson{{"life", life.ToJSON()}, {"tket", tket.ToJSON()}, {"hint", hint.ToJSON()}};
}

// ---------------------------------------------------------------- no ads

void DNoAds::Read(const RecordJson* object) {
  DNoAds read;
  read.isPurchased = Flag(object, "purchased");
  read.remainTime = Int(object, "remainTime");
  read.updateTime = Now();
  *this = read;
}

void DNoAds::Apply() const {
  GameData& data = GameData::instance();
  // Game data's current state is the reference, so applying the same answer twice toggles at most
  // once as long as the toggle takes effect.
  if (isPurchased != data.IsPurchasedNoAds()) data.ToggleNoAds(isPurchased);
}

RecordJson DNoAds::ToJSON() const {
  return RecordJson{{"isPurchased", isPurchased}, {"remainTime", remainTime}, {"updateTime", updateTime}};
}

// ---------------------------------------------------------------- rewards and products

DReward::DReward(const RecordJson& object)
    : type(static_cast<RewardType>(Int(&object, "rt"))), amount(Int(&object, "ra")), info(Int(&object, "ri")) {}

ChestProduct DReward::ToChestProduct() const { return {RewardTypeExtension::ToProductItemType(type), amount}; }

// The product id is 0 and the cost NOT_AVAILABLE, since a reward carries neither.
ProductInfo DReward::ToProductInfo() const {
  return ProductInfo{RewardTypeExtension::ToProductItemType(type), 0, amount, Money::NOT_AVAILABLE};
}

std::optional<std::vector<DReward>> DReward::ParseRewards(const RecordJson* list) {
  return ParseList<DReward>(list, [](const RecordJson& e) { return DReward(e); });
}

void DProduct::Update(const RecordJson* object) {
  DProduct read;
  read.pid = Int(object, "pid");
  read.amount = Int(object, "amount");
  read.remainTime = Int(object, "remainTime");
  read.cost = Money{static_cast<MoneyType>(Int(object, "mt")), Int(object, "ma")};
  // When "rs" is present it decides alone: an empty or non-list value leaves the product with no
  // rewards, and the product's own "rt" is not consulted.
  if (object && object->contains("rs"))
    read.rewards = DReward::ParseRewards(&(*object)["rs"]);
  else
    read.rewards = std::vector<DReward>{DReward(object ? *object : RecordJson::object())};
  *this = std::move(read);
}

ProductInfo DProduct::ToProductInfo() const {
  if (!rewards || rewards->empty()) return ProductInfo{ProductItemType::reward, pid, 0, cost};
  const DReward& first = rewards->front();
  return ProductInfo{RewardTypeExtension::ToProductItemType(first.type), pid, first.amount, cost};
}

std::string DProduct::ToString() const {
  return Korvi::Format("DProduct( pid={0}, amount={1}, remainTime={2}, cost={3} )", pid, amount, remainTime,
                       cost.ToString());
}

std::optional<std::vector<DProduct>> DProduct::ParseProducts(const RecordJson* list) {
  return ParseList<DProduct>(list, [](const RecordJson& e) { return DProduct(e); });
}

// ---------------------------------------------------------------- ranks and seasons

DRank::DRank(const RecordJson& object)
    : rank(Int(&object, "r")),
      score(Int(&object, "s")),
      nick(Text(&object, "n")),
      country(Text(&object, "c")),
      level(Int(&object, "l")),
      me(Flag(&object, "m")) {
  if (HasText(&object, "w")) reward = DReward(RequireObject(&object, "w"));
}

std::optional<std::vector<DRank>> DRank::ParseRanks(const RecordJson* list) {
  return ParseList<DRank>(list, [](const RecordJson& e) { return DRank(e); });
}

void DSeason::Read(const RecordJson* object) {
  DSeason read;
  read.id = Int(object, "id");
  read.dates = Text(object, "dates");
  read.level = Int(object, "level");
  read.score = Int(object, "score");
  read.rank = Int(object, "rank");
  *this = read;
}

// The rank stays in this record; game data receives only the other four fields.
void DSeason::Apply() const { GameData::instance().SetSeason(id, dates, level, score); }

RecordJson DSeason::ToJSON() const {
  return RecordJson{{"id", id}, {"dates", dates}, {"level", level}, {"score", score}, {"rank", rank}};
}

DSeasonResult::DSeasonResult(const RecordJson& object)
    : id(Int(&object, "id")),
      dates(Text(&object, "dates")),
      level(Int(&object, "level")),
      score(Int(&object, "score")),
      rank(Int(&object, "rank")) {
  if (HasText(&object, "reward")) reward = DReward(RequireObject(&object, "reward"));
}

// ---------------------------------------------------------------- game and result

void DGame::Update(const RecordJson* object) {
  // Clearing the seed is what makes isEmpty true. The other fields keep the previous game's
  // values, so check isEmpty before using them.
  if (!object || object->empty() || !object->contains("seed")) {
    seed.clear();
    return;
  }
  DGame read;
  read.tx = Text(object, "tx");
  read.season = Int(object, "season");
  read.seasonEnded = Flag(object, "seasonEnded");
  read.start = Int(object, "start");
  read.count = Int(object, "count");
  read.retry = Int(object, "continue");
  read.seed = Text(object, "seed");
  read.level = Int(object, "level");
  read.tutorial = Flag(object, "tutorial");
  std::string blocks = Text(object, "blocks");
  if (!blocks.empty()) {
    std::size_t start = 0;
    // Splits at commas, so "3,12,7" gives 3, 12 and 7. The last piece has no comma after it and
    // ends the loop once it is stored.
    while (true) {
      std::size_t comma = blocks.find(',', start);
      std::string piece = blocks.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      std::size_t used = 0;
      // An empty piece skips std::stoi and is rejected by the next check, as in "3,,7" or "3,".
      int value = piece.empty() ? 0 : std::stoi(piece, &used);
      // std::stoi stops at the first character it cannot use, so "4x" would pass as 4; comparing
      // the characters used, 1 of 2, rejects it.
      if (piece.empty() || used != piece.size()) throw std::invalid_argument("blocks piece \"" + piece + "\"");
      read.blocks.push_back(value);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  read.board = Text(object, "board");
  *this = std::move(read);
}

RecordJson DGame::ToJSON() const {
  return RecordJson{{"tx", tx},       {"season", season}, {"seasonEnded", seasonEnded}, {"start", start},
                    {"count", count}, {"retry", retry},   {"seed", seed},               {"level", level},
                    {"tutorial", tutorial}, {"blocks", blocks}, {"board", board}};
}

void DGameResult::Update(const RecordJson* object) {
  if (!object || object->empty() || !object->contains("resultScore")) {
    // A negative score marks the result as empty, so a real score of 0 still counts as a result.
    score = -1;
    return;
  }
  DGameResult read;
  read.level = Int(object, "resultLevel");
  read.score = Int(object, "resultScore");
  read.recordLevel = Int(object, "recordLevel");
  read.recordScore = Int(object, "recordScore");
  read.seasonLevel = Int(object, "seasonLevel");
  read.seasonScore = Int(object, "seasonScore");
  read.seasonEnded = Flag(object, "seasonEnded");
  *this = read;
}

RecordJson DGameResult::ToJSON() const {
  return RecordJson{{"level", level},           {"score", score},           {"recordLevel", recordLevel},
                    {"recordScore", recordScore}, {"seasonLevel", seasonLevel}, {"seasonScore", seasonScore},
                    {"seasonEnded", seasonEnded}};
}

// ---------------------------------------------------------------- owned lists and progress

void DUserDecos::Update(const RecordJson& list) {
  // The conversion finishes before the assignment, so a bad element leaves both the old ids and
  // game data as they were. Unlike the records with a separate Apply, this one reaches game data
  // at once.
  ids = IdsWithLeadingZero(list);
  GameData::instance().SetDecos(ids);
}

void DUserStickers::Update(const RecordJson& list) {
  ids = IdsWithLeadingZero(list);
  GameData::instance().SetStickers(ids);
}

// Only stores the values; nothing is pushed to game data and no event is raised.
void DUserProgress::Update(const RecordJson* object) {
  DUserProgress read;
  read.level = Int(object, "level");
  read.score = Int(object, "score");
  read.total = Int(object, "total");
  *this = read;
}
