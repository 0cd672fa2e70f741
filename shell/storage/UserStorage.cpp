#include "shell/storage/UserStorage.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <stdexcept>
#include <utility>

#include "foundation/data/JsonDictExtensions.h"
#include "foundation/text/StringExtension.h"
#include "foundation/text/VectorTextCodes.h"
#include "framework/core/EventBus.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/time/TimeUtil.h"
#include "platform/audio/SoundKit.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Localization.h"
#include "shell/core/GameEventType.h"
#include "shell/core/TimeUtil.h"
#include "shell/tables/TableStage.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableLevelPack.h"

using Korvi::EncryptedPlayerPrefs;
using Korvi::GameEventType;

UserStorage::UserData UserStorage::userData;
std::vector<std::string> UserStorage::stageDataIds;
int UserStorage::catMaxLevel = 5;

namespace {

// The saved stage texts as stored, so that building the sync document does not
// read and verify two thousand tagged entries on every save.
std::unordered_map<std::string, std::string>& StageTexts() {
  static std::unordered_map<std::string, std::string> texts;
  return texts;
}

UserStorage::SaveHook& SaveHookSlot() {
  static UserStorage::SaveHook hook;
  return hook;
}

bool GetBool(const char* key, bool fallback) { return EncryptedPlayerPrefs::GetBool(key, fallback); }
void PutBool(const char* key, bool value) { EncryptedPlayerPrefs::SetBool(key, value); }
int GetInt(const char* key, int fallback) { return EncryptedPlayerPrefs::GetInt(key, fallback); }
void PutInt(const char* key, int value) { EncryptedPlayerPrefs::SetInt(key, value); }

std::string StageIdText(int levelId, int puzzleId) {
  return std::to_string(levelId) + "." + std::to_string(puzzleId);
}

std::string StageKey(const std::string& idText) { return "_US.RawSD." + idText; }

constexpr const char* kStageIdsKey = "_US.RawSD.IDS";
constexpr const char* kUserDataKey = "_US.UserData";

// The server sends list elements as numbers or as their decimal texts.
int ReadListInt(const UserStorage::Json& element) {
  if (element.is_number_integer()) return element.get<int>();
  if (element.is_string()) return std::stoi(element.get<std::string>());
  throw std::invalid_argument("list element is not an integer");
}

const UserStorage::Json& RequireList(const UserStorage::Json& form, const char* key) {
  auto it = form.find(key);
  if (it == form.end() || !it->is_array()) throw std::invalid_argument(std::string("missing list \"") + key + "\"");
  return *it;
}

int ReadInt(const UserStorage::Json& form, const char* key) { return Korvi::JsonDictExtensions::GetInt(form, key, 0); }

}  // namespace

// ---------------------------------------------------------------- settings

bool UserStorage::Taptic() { return GetBool("_LS.Taptic", true); }
void UserStorage::SetTaptic(bool on) { PutBool("_LS.Taptic", on); }

bool UserStorage::Bgm() { return GetBool("_LS.Bgm", true); }
void UserStorage::SetBgm(bool on) {
  engine::SoundKit::Shared().SetCategoryVolume("BGM", on ? 1.0f : 0.0f);
  PutBool("_LS.Bgm", on);
}

bool UserStorage::SFX() { return GetBool("_LS.SFX", true); }
void UserStorage::SetSFX(bool on) {
  engine::SoundKit::Shared().SetCategoryVolume("SFX", on ? 1.0f : 0.0f);
  PutBool("_LS.SFX", on);
}

std::string UserStorage::Language() {
  // Read without writing a default: the device code must not be stored by a read.
  std::string stored = EncryptedPlayerPrefs::HasKey("_LS.Language") ? EncryptedPlayerPrefs::GetString("_LS.Language", "")
                                                                     : std::string();
  return stored.empty() ? Korvi::EngineUtil::GetLanguageCode(false) : stored;
}

void UserStorage::SetLanguage(const std::string& code) {
  const auto& known = engine::ui::Localization::knownLanguages();
  std::string chosen = std::find(known.begin(), known.end(), code) != known.end() ? code : "en";
  engine::ui::Localization::SetLanguage(chosen);
  EncryptedPlayerPrefs::SetString("_LS.Language", chosen);
}

bool UserStorage::IsChinaLanguage() { return Language() == "zh-cn"; }

int UserStorage::CurPlayer() { return GetInt("_LS.CurPlayer", -1); }
void UserStorage::SetCurPlayer(int catId) { PutInt("_LS.CurPlayer", catId); }
int UserStorage::CurCushion() { return GetInt("_LS.CurCushion", 1); }
void UserStorage::SetCurCushion(int cushionId) { PutInt("_LS.CurCushion", cushionId); }
int UserStorage::TotalStar() { return GetInt("_LS.TotalStar", 0); }
void UserStorage::SetTotalStar(int stars) { PutInt("_LS.TotalStar", stars); }
int UserStorage::TotalPerfect() { return GetInt("_LS.TotalPerfect", 0); }
void UserStorage::SetTotalPerfect(int count) { PutInt("_LS.TotalPerfect", count); }
bool UserStorage::IsFirstStageCleared() { return GetBool("_LS.IsFirstStageCleared", false); }
void UserStorage::SetIsFirstStageCleared(bool cleared) { PutBool("_LS.IsFirstStageCleared", cleared); }
bool UserStorage::HintTutorial() { return GetBool("_LS.HintTutorial", false); }
void UserStorage::SetHintTutorial(bool shown) { PutBool("_LS.HintTutorial", shown); }
bool UserStorage::CoinTutorial() { return GetBool("_LS.CoinTutorial", false); }
void UserStorage::SetCoinTutorial(bool shown) { PutBool("_LS.CoinTutorial", shown); }
bool UserStorage::DecoGuideVisible() { return GetBool("_LS.DecoGuideVisible", false); }
void UserStorage::SetDecoGuideVisible(bool visible) { PutBool("_LS.DecoGuideVisible", visible); }
int UserStorage::InvenGuideLevelCur() { return GetInt("_LS.InvenGuideLevelCur", 0); }
void UserStorage::SetInvenGuideLevelCur(int tier) { PutInt("_LS.InvenGuideLevelCur", tier); }
bool UserStorage::HasNewCat() { return GetBool("_LS.HasNewCat", false); }
void UserStorage::SetHasNewCat(bool value) { PutBool("_LS.HasNewCat", value); }
int UserStorage::PlayDays() { return GetInt("_LS.PlayDays", 1); }
void UserStorage::SetPlayDays(int days) { PutInt("_LS.PlayDays", days); }
int UserStorage::RunTimeYear() { return GetInt("_LS.RunTimeYear", TimeUtil::Now().Year()); }
void UserStorage::SetRunTimeYear(int year) { PutInt("_LS.RunTimeYear", year); }
int UserStorage::RunTimeDay() { return GetInt("_LS.RunTimeDay", TimeUtil::DayOfYear(TimeUtil::Now())); }
void UserStorage::SetRunTimeDay(int dayOfYear) { PutInt("_LS.RunTimeDay", dayOfYear); }
bool UserStorage::FirstAttendance() { return GetBool("_LS.FirstAttendance", true); }
void UserStorage::SetFirstAttendance(bool value) { PutBool("_LS.FirstAttendance", value); }
bool UserStorage::Attendance() { return GetBool("_LS.Attendance", false); }
void UserStorage::SetAttendance(bool due) {
  if (due) {
    SetAttendanceReward(false);
    SetAttendanceAdReward(false);
  }
  PutBool("_LS.Attendance", due);
}
bool UserStorage::AttendanceReward() { return GetBool("_LS.AttendanceReward", false); }
void UserStorage::SetAttendanceReward(bool claimed) { PutBool("_LS.AttendanceReward", claimed); }
bool UserStorage::AttendanceAdReward() { return GetBool("_LS.AttendanceAdReward", false); }
void UserStorage::SetAttendanceAdReward(bool claimed) { PutBool("_LS.AttendanceAdReward", claimed); }
std::int64_t UserStorage::AdWatchTime() {
  constexpr const char* key = "_LS.AdWatchTime";
  if (const int stored = GetInt(key, 0); stored != 0) return stored;
  // Not an int entry that passes its tag: a wide second kept as text, or nothing.
  const std::string text = EncryptedPlayerPrefs::GetString(key, "");
  std::int64_t wide = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wide);
  return error == std::errc() && end == text.data() + text.size() ? wide : 0;
}
void UserStorage::SetAdWatchTime(std::int64_t unixSeconds) {
  constexpr const char* key = "_LS.AdWatchTime";
  if (std::in_range<int>(unixSeconds))
    PutInt(key, static_cast<int>(unixSeconds));
  else
    EncryptedPlayerPrefs::SetString(key, std::to_string(unixSeconds));
}
int UserStorage::ClearRewardPassed() { return GetInt("_LS.ClearRewardPassed", 0); }
void UserStorage::SetClearRewardPassed(int count) { PutInt("_LS.ClearRewardPassed", count); }
int UserStorage::IncrClearRewardPassed() {
  int next = ClearRewardPassed() + 1;
  SetClearRewardPassed(next);
  return next;
}
bool UserStorage::Review() { return GetBool("_LS.Review", false); }
void UserStorage::SetReview(bool went) { PutBool("_LS.Review", went); }
int UserStorage::ReviewIndex() { return GetInt("_LS.ReviewIndex", 1); }
void UserStorage::SetReviewIndex(int index) { PutInt("_LS.ReviewIndex", index); }
int UserStorage::PlayerRewardTotalCount() { return GetInt("_LS.PlayerRewardTotalCount", 0); }
void UserStorage::SetPlayerRewardTotalCount(int count) { PutInt("_LS.PlayerRewardTotalCount", count); }

int UserStorage::CurLevelID() { return GetInt("_US.CurLevelID", kLevelIdBegin); }
void UserStorage::SetCurLevelID(int levelId) {
  PutInt("_US.CurLevelID", levelId);
  int stored = CurLevelID();
  Korvi::EventBus::Dispatch(GameEventType::ChangeCurLevelID, Korvi::Value(stored));
}

bool UserStorage::HasNewLevelPack(int levelId) {
  return EncryptedPlayerPrefs::GetBool("_LS.HasNewLevelPack." + std::to_string(levelId), false);
}
void UserStorage::SetNewLevelPack(int levelId, bool state) {
  EncryptedPlayerPrefs::SetBool("_LS.HasNewLevelPack." + std::to_string(levelId), state);
}

std::int64_t UserStorage::PassedSecAfterWatchAD() {
  const std::int64_t watched = AdWatchTime();
  if (watched <= 0) return -1;
  return Korvi::TimeUtil::GetTimeStamp() - watched;
}

void UserStorage::UpdateTotalMyStarNum() {
  int stars = 0;
  for (int levelId : TableLevelPack::instance()->GetAllLevelIdsExceptDaily())
    stars += TableStage::instance()->GetTotalMyStarNum(levelId);
  SetTotalStar(stars);
}

void UserStorage::UpdateTotalMyPerfectCount() { SetTotalPerfect(TableStage::instance()->GetTotalMyPerfectCount()); }

// ---------------------------------------------------------------- records

namespace {

// Every save hashes the whole document, and stickers rarely move: their
// position texts are kept instead of being formatted again each time.
const std::string& StickerPosText(engine::Vector3 pos) {
  struct Bits {
    std::uint32_t x, y, z;
    bool operator==(const Bits&) const = default;
  };
  struct BitsHash {
    std::size_t operator()(const Bits& b) const {
      return (std::size_t(b.x) * 73856093u) ^ (std::size_t(b.y) * 19349663u) ^ (std::size_t(b.z) * 83492791u);
    }
  };
  static std::unordered_map<Bits, std::string, BitsHash> texts;
  Bits key{std::bit_cast<std::uint32_t>(pos.x), std::bit_cast<std::uint32_t>(pos.y), std::bit_cast<std::uint32_t>(pos.z)};
  auto it = texts.find(key);
  if (it == texts.end()) {
    if (texts.size() > 4096) texts.clear();
    it = texts.emplace(key, Korvi::VectorTextCodes::ToStringCodeCompact(pos, ",", true)).first;
  }
  return it->second;
}

}  // namespace

UserStorage::Json UserStorage::CatStickerData::ToServerForm() const {
  return Json{{"id", id}, {"localPos", StickerPosText(localPos)}};
}

UserStorage::CatStickerData UserStorage::CatStickerData::Create(const Json& form) {
  CatStickerData s;
  s.id = ReadInt(form, "id");
  s.localPos = Korvi::StringExtension::ToVector3(Korvi::JsonDictExtensions::GetString(form, "localPos", ""));
  return s;
}

UserStorage::Json UserStorage::CatData::ToServerForm() const {
  Json stickerForms = Json::array();
  for (const auto& s : stickers) stickerForms.push_back(s.ToServerForm());
  return Json{{"id", id},         {"friendShip", friendShip}, {"level", level},
              {"cushionID", cushionID}, {"feel", feel},     {"has", has ? 1 : 0},
              {"items", items},   {"stickers", stickerForms}};
}

UserStorage::CatData UserStorage::CatData::Create(const Json& form) {
  CatData c;
  c.id = ReadInt(form, "id");
  c.friendShip = ReadInt(form, "friendShip");
  c.level = ReadInt(form, "level");
  c.cushionID = ReadInt(form, "cushionID");
  c.feel = ReadInt(form, "feel");
  c.has = ReadInt(form, "has") == 1;
  for (const auto& e : RequireList(form, "items")) c.items.push_back(ReadListInt(e));
  for (const auto& e : RequireList(form, "stickers")) {
    if (!e.is_object()) throw std::invalid_argument("sticker is not an object");
    c.stickers.push_back(CatStickerData::Create(e));
  }
  return c;
}

UserStorage::Json UserStorage::UserData::ToServerForm() const {
  Json cats = Json::array();
  for (const auto& c : catDatas) cats.push_back(c.ToServerForm());
  return Json{{"itemIds", itemIds}, {"catDatas", cats}, {"catIdShowedProfile", catIdShowedProfile}};
}

UserStorage::UserData UserStorage::UserData::Create(const Json& form) {
  UserData d;
  if (form.is_null() || (form.is_object() && form.empty())) return d;
  if (!form.is_object()) throw std::invalid_argument("user data is not an object");
  for (const auto& e : RequireList(form, "itemIds")) d.itemIds.push_back(ReadListInt(e));
  for (const auto& e : RequireList(form, "catDatas")) {
    if (!e.is_object()) throw std::invalid_argument("cat is not an object");
    d.catDatas.push_back(CatData::Create(e));
  }
  d.catIdShowedProfile = ReadInt(form, "catIdShowedProfile");
  return d;
}

namespace {

void AppendInt(std::string& out, long long v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

// Shortest text that reads back to the same float, whatever the locale.
void AppendFloat(std::string& out, float v) {
  if (!std::isfinite(v)) v = 0;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

void AppendIntList(std::string& out, const std::vector<int>& list) {
  out += '[';
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    AppendInt(out, list[i]);
  }
  out += ']';
}

// The integer fields that open a cat object in both the local and the server form.
void AppendCatHead(std::string& out, const UserStorage::CatData& cat) {
  out += "{\"id\":";
  AppendInt(out, cat.id);
  out += ",\"friendShip\":";
  AppendInt(out, cat.friendShip);
  out += ",\"level\":";
  AppendInt(out, cat.level);
  out += ",\"cushionID\":";
  AppendInt(out, cat.cushionID);
  out += ",\"feel\":";
  AppendInt(out, cat.feel);
}

}  // namespace

// Written by hand rather than through a JSON tree: it runs on every change of
// the player's data, and the tree's allocations dominated the save.
std::string UserStorage::UserData::ToLocalText() const {
  std::string out;
  out.reserve(128 + itemIds.size() * 4 + catDatas.size() * (96 + 48 * 20));
  out += "{\"itemIds\":";
  AppendIntList(out, itemIds);
  out += ",\"catDatas\":[";
  for (std::size_t c = 0; c < catDatas.size(); ++c) {
    const CatData& cat = catDatas[c];
    if (c) out += ',';
    AppendCatHead(out, cat);
    out += cat.has ? ",\"has\":true" : ",\"has\":false";
    out += ",\"items\":";
    AppendIntList(out, cat.items);
    out += ",\"stickers\":[";
    for (std::size_t i = 0; i < cat.stickers.size(); ++i) {
      const CatStickerData& st = cat.stickers[i];
      if (i) out += ',';
      out += "{\"id\":";
      AppendInt(out, st.id);
      out += ",\"localPos\":{\"x\":";
      AppendFloat(out, st.localPos.x);
      out += ",\"y\":";
      AppendFloat(out, st.localPos.y);
      out += ",\"z\":";
      AppendFloat(out, st.localPos.z);
      out += "}}";
    }
    out += "]}";
  }
  out += "],\"catIdShowedProfile\":";
  AppendInt(out, catIdShowedProfile);
  out += '}';
  return out;
}

UserStorage::UserData UserStorage::UserData::FromLocalForm(const Json& form) {
  UserData d;
  if (!form.is_object()) return d;
  d.itemIds = form.value("itemIds", std::vector<int>{});
  d.catIdShowedProfile = form.value("catIdShowedProfile", -1);
  for (const auto& jc : form.value("catDatas", Json::array())) {
    CatData c;
    c.id = jc.value("id", 0);
    c.friendShip = jc.value("friendShip", 0);
    c.level = jc.value("level", 1);
    c.cushionID = jc.value("cushionID", -1);
    c.feel = jc.value("feel", 0);
    c.has = jc.value("has", false);
    c.items = jc.value("items", std::vector<int>{});
    for (const auto& js : jc.value("stickers", Json::array())) {
      CatStickerData s;
      s.id = js.value("id", 0);
      const Json pos = js.value("localPos", Json::object());
      s.localPos = {pos.value("x", 0.0f), pos.value("y", 0.0f), pos.value("z", 0.0f)};
      c.stickers.push_back(s);
    }
    d.catDatas.push_back(std::move(c));
  }
  return d;
}

// ---------------------------------------------------------------- cats and items

UserStorage::CatData* UserStorage::FindCat(int catId) {
  for (auto& c : userData.catDatas)
    if (c.id == catId) return &c;
  return nullptr;
}

UserStorage::CatData& UserStorage::Cat(int catId) {
  if (CatData* c = FindCat(catId)) return *c;
  // A cat that never appeared reads as not owned, level 1, no friendship,
  // instead of failing the caller; writes to it go nowhere.
  static CatData absent;
  absent = CatData{};
  absent.id = catId;
  engine::Log::Warning("[UserStorage] no entry for cat " + std::to_string(catId));
  return absent;
}

int UserStorage::GetTotalMyCatCount() {
  return static_cast<int>(
      std::count_if(userData.catDatas.begin(), userData.catDatas.end(), [](const CatData& c) { return c.has; }));
}

std::vector<int> UserStorage::GetMyCatIds() {
  std::vector<int> ids;
  for (const auto& c : userData.catDatas)
    if (c.has) ids.push_back(c.id);
  return ids;
}

bool UserStorage::HasCat(int catId) {
  const CatData* c = FindCat(catId);
  return c && c->has;
}

void UserStorage::AddMyCat(int catId) {
  if (!HasCat(catId)) SetHasNewCat(true);
  CatData* c = FindCat(catId);
  if (!c) {
    userData.catDatas.push_back(CatData{});
    c = &userData.catDatas.back();
    c->id = catId;
  }
  c->has = true;
  SaveUserData();
}

int UserStorage::GetCatIdShowedProfile() { return userData.catIdShowedProfile; }
void UserStorage::SetCatIdShowedProfile(int catId) {
  userData.catIdShowedProfile = catId;
  SaveUserData();
}

bool UserStorage::IsCatLevelMax(int catId) { return GetCatLevel(catId) >= catMaxLevel; }
int UserStorage::GetCatLevel(int catId) { return Cat(catId).level; }

void UserStorage::LevelUpCat(int catId) {
  CatData* c = FindCat(catId);
  if (!c) return (void)Cat(catId);
  c->level += 1;
  c->feel = TableCat::instance()->GetFeelMax(catId);
  SaveUserData();
}

bool UserStorage::DidCatAppearance(int catId) { return FindCat(catId) != nullptr; }

void UserStorage::SetCatAppearance(int catId) {
  if (FindCat(catId)) return;
  userData.catDatas.push_back(CatData{});
  userData.catDatas.back().id = catId;
  SaveUserData();
}

int UserStorage::GetFriendShip(int catId) { return Cat(catId).friendShip; }

void UserStorage::AddCatFriendShip(int catId, int amount) {
  CatData* c = FindCat(catId);
  if (!c) return (void)Cat(catId);
  c->friendShip += amount;
  Korvi::EventBus::Dispatch(GameEventType::OnChangeFriendShip, Korvi::Value(catId));
  SaveUserData();
}

void UserStorage::MinusCatFriendShip(int catId, int amount) { AddCatFriendShip(catId, -amount); }

int UserStorage::GetCatCushion(int catId) {
  int cushion = Cat(catId).cushionID;
  return cushion > 0 ? cushion : kBasicCushionId;
}

std::vector<int> UserStorage::GetCatItems(int catId) { return Cat(catId).items; }
std::vector<UserStorage::CatStickerData> UserStorage::GetCatStickerDatas(int catId) { return Cat(catId).stickers; }

void UserStorage::SetCatData(int catId, int cushionId, const std::vector<int>& catItems,
                             const std::vector<CatStickerData>& stickers) {
  CatData* c = FindCat(catId);
  if (!c) return (void)Cat(catId);
  c->cushionID = cushionId;
  c->items = catItems;
  c->stickers = stickers;
  SaveUserData();
}

bool UserStorage::HasItem(int itemId) {
  return std::find(userData.itemIds.begin(), userData.itemIds.end(), itemId) != userData.itemIds.end();
}

void UserStorage::AddItem(int itemId) {
  if (!HasItem(itemId)) userData.itemIds.push_back(itemId);
  SaveUserData();
  Korvi::EventBus::Dispatch(GameEventType::OnAddItem, Korvi::Value(itemId));
}

// ---------------------------------------------------------------- stage records

bool UserStorage::HasRawStageData(int levelId, int puzzleId) {
  return EncryptedPlayerPrefs::HasKey(StageKey(StageIdText(levelId, puzzleId)));
}

std::string UserStorage::GetRawStageData(int levelId, int puzzleId) {
  std::string key = StageKey(StageIdText(levelId, puzzleId));
  return EncryptedPlayerPrefs::HasKey(key) ? EncryptedPlayerPrefs::GetString(key, "") : std::string();
}

void UserStorage::SetRawStageData(int levelId, int puzzleId, const std::string& data) {
  std::string id = StageIdText(levelId, puzzleId);
  if (std::find(stageDataIds.begin(), stageDataIds.end(), id) == stageDataIds.end()) {
    stageDataIds.push_back(id);
    EncryptedPlayerPrefs::SetStringArray(kStageIdsKey, stageDataIds);
  }
  EncryptedPlayerPrefs::SetString(StageKey(id), data);
  StageTexts()[id] = data;
  SaveData(false, false);
}

int UserStorage::GetClearedStageTotal() { return static_cast<int>(stageDataIds.size()); }

// The local copy as last written by this run, to compare against without
// reading and verifying the stored entry on every change.
std::string& LastLocalCopy() {
  static std::string text;
  return text;
}

void UserStorage::SaveUserData() {
  std::string text = userData.ToLocalText();
  if (LastLocalCopy().empty() && EncryptedPlayerPrefs::HasKey(kUserDataKey))
    LastLocalCopy() = EncryptedPlayerPrefs::GetString(kUserDataKey, "");
  if (LastLocalCopy() == text && EncryptedPlayerPrefs::HasKey(kUserDataKey)) {
    engine::Log::Info("[UserStorage] ++ SaveUserData:: not changed");
    return;
  }
  EncryptedPlayerPrefs::SetString(kUserDataKey, text);
  LastLocalCopy() = std::move(text);
  SaveData(false, false);
}

// ---------------------------------------------------------------- synchronisation

UserStorage::Json UserStorage::CurrentServerData() {
  Json rd = Json::array();
  auto& texts = StageTexts();
  for (const auto& id : stageDataIds) {
    auto it = texts.find(id);
    if (it == texts.end()) it = texts.emplace(id, EncryptedPlayerPrefs::GetString(StageKey(id), "")).first;
    rd.push_back(it->second);
  }
  return Json{{"ud", userData.ToServerForm()}, {"si", stageDataIds}, {"rd", rd}};
}

namespace {

// The compact JSON text of a string, escaped as the JSON library writes it.
void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

}  // namespace

// The same text as CurrentServerData().dump(), written without the JSON tree:
// the synchronisation hashes it on every change.
std::string UserStorage::CurrentServerDataText() {
  std::string out;
  out.reserve(256 + stageDataIds.size() * 32 + userData.catDatas.size() * 1024);
  out += "{\"ud\":{\"itemIds\":";
  AppendIntList(out, userData.itemIds);
  out += ",\"catDatas\":[";
  for (std::size_t c = 0; c < userData.catDatas.size(); ++c) {
    const CatData& cat = userData.catDatas[c];
    if (c) out += ',';
    AppendCatHead(out, cat);
    out += ",\"has\":";
    AppendInt(out, cat.has ? 1 : 0);
    out += ",\"items\":";
    AppendIntList(out, cat.items);
    out += ",\"stickers\":[";
    for (std::size_t i = 0; i < cat.stickers.size(); ++i) {
      if (i) out += ',';
      out += "{\"id\":";
      AppendInt(out, cat.stickers[i].id);
      out += ",\"localPos\":";
      AppendJsonString(out, StickerPosText(cat.stickers[i].localPos));
      out += '}';
    }
    out += "]}";
  }
  out += "],\"catIdShowedProfile\":";
  AppendInt(out, userData.catIdShowedProfile);
  out += "},\"si\":[";
  for (std::size_t i = 0; i < stageDataIds.size(); ++i) {
    if (i) out += ',';
    AppendJsonString(out, stageDataIds[i]);
  }
  out += "],\"rd\":[";
  auto& texts = StageTexts();
  for (std::size_t i = 0; i < stageDataIds.size(); ++i) {
    if (i) out += ',';
    auto it = texts.find(stageDataIds[i]);
    if (it == texts.end())
      it = texts.emplace(stageDataIds[i], EncryptedPlayerPrefs::GetString(StageKey(stageDataIds[i]), "")).first;
    AppendJsonString(out, it->second);
  }
  out += "]}";
  return out;
}

void UserStorage::KeepLocalCopy() {
  LastLocalCopy().clear();
  Json local = Json::parse(EncryptedPlayerPrefs::GetString(kUserDataKey, "{}"), nullptr, false);
  userData = UserData::FromLocalForm(local);
  stageDataIds = EncryptedPlayerPrefs::GetStringArray(kStageIdsKey);
  StageTexts().clear();
}

void UserStorage::AdoptServerCopy(const Json& result) {
  // Read everything first so that a broken copy changes nothing on the device.
  const Json empty = Json::object();
  const Json& ud = result.contains("ud") ? result["ud"] : empty;
  UserData adopted = UserData::Create(ud);
  std::vector<std::string> ids;
  std::vector<std::string> texts;
  if (result.contains("si") && result["si"].is_array())
    for (const auto& e : result["si"]) ids.push_back(e.is_string() ? e.get<std::string>() : e.dump());
  if (result.contains("rd") && result["rd"].is_array())
    for (const auto& e : result["rd"]) texts.push_back(e.is_string() ? e.get<std::string>() : e.dump());
  if (texts.size() != ids.size()) throw std::invalid_argument("saved-stage ids and texts differ in number");

  // The stored list, not only the one in memory: Init may not have read it yet.
  std::vector<std::string> previous = EncryptedPlayerPrefs::GetStringArray(kStageIdsKey);
  for (const auto& id : stageDataIds)
    if (std::find(previous.begin(), previous.end(), id) == previous.end()) previous.push_back(id);
  for (const auto& old : previous)
    if (std::find(ids.begin(), ids.end(), old) == ids.end()) EncryptedPlayerPrefs::DeleteKey(StageKey(old));
  for (std::size_t i = 0; i < ids.size(); ++i) EncryptedPlayerPrefs::SetString(StageKey(ids[i]), texts[i]);
  EncryptedPlayerPrefs::SetStringArray(kStageIdsKey, ids);
  stageDataIds = ids;
  StageTexts().clear();
  for (std::size_t i = 0; i < ids.size(); ++i) StageTexts()[ids[i]] = texts[i];
  userData = std::move(adopted);
  LastLocalCopy() = userData.ToLocalText();
  EncryptedPlayerPrefs::SetString(kUserDataKey, LastLocalCopy());
}

void UserStorage::SetSaveHook(SaveHook hook) { SaveHookSlot() = std::move(hook); }

void UserStorage::SaveData(bool passIncrCount, bool forceSync) {
  if (SaveHookSlot()) SaveHookSlot()(passIncrCount, forceSync);
}
