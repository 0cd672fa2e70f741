#include "shell/storage/UserStorage.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "foundation/data/JsonDictExtensions.h"
#include "foundation/runtime/Utf16.h"
#include "foundation/text/NumberParser.h"
#include "foundation/text/StringExtension.h"
#include "foundation/text/VectorTextCodes.h"
#include "framework/core/EventBus.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/Constants.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/storage/PrefsHost.h"
#include "framework/time/TimeUtil.h"
#include "platform/audio/SoundKit.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Hook.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/widgets/Localization.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/core/GameEventType.h"
#include "shell/core/TimeUtil.h"
#include "shell/storage/StorageKeys.h"
#include "shell/tables/TableStage.h"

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

engine::Hook<void(bool, bool)> saveHook{"UserStorage::SetSaveHook"};

bool GetBool(const char* key, bool fallback) { return EncryptedPlayerPrefs::GetBool(key, fallback); }
void PutBool(const char* key, bool value) { EncryptedPlayerPrefs::SetBool(key, value); }
int GetInt(const char* key, int fallback) { return EncryptedPlayerPrefs::GetInt(key, fallback); }
void PutInt(const char* key, int value) { EncryptedPlayerPrefs::SetInt(key, value); }

std::string StageIdText(int levelId, int puzzleId) { return std::to_string(levelId) + "." + std::to_string(puzzleId); }

std::string StageKey(const std::string& idText) { return StorageKeys::RawStageDataPrefix + idText; }

constexpr const char* kStageIdsKey = StorageKeys::RawStageDataIds;
constexpr const char* kUserDataKey = StorageKeys::UserData;

// The saved-stage id list as stored, kept beside `stageDataIds`, so that recording a stage
// neither searches the list nor encodes every id again: with thousands of stages saved, both
// made each record cost as much as all the ones before it. The text is the store's list form
// (base64 of a type byte and one length byte per id, "|", the ids joined), grown by appending;
// base64 works in groups of three bytes, so only the last group is encoded again. The whole
// text and its tag are a deferred write of the store, made once before the store saves (or
// when the entry is read) rather than on every record: the tag hashes all of it.
class StoredStageIds {
 public:
  /// Appends `id` to `ids` and stores the list, unless `ids` holds it already (false).
  bool Append(std::vector<std::string>& ids, const std::string& id) {
    // Replaced from outside (only tests do that) unless the count and the last id still match.
    if (_count != ids.size() || (!ids.empty() && ids.back() != _last)) Rebuild(ids);
    if (!_listed.insert(id).second) return false;
    ids.push_back(id);
    _count = ids.size();
    _last = id;
    const std::size_t units = Korvi::Utf16::Length(id);
    if (_plain || units > 255) {
      // The list form cannot hold such an id: the store's own writer refuses it as before.
      _plain = true;
      EncryptedPlayerPrefs::SetStringArray(kStageIdsKey, ids);
      return true;
    }
    AddLength(units);
    _joined += id;
    EncryptedPlayerPrefs::SetStringLater(kStageIdsKey, [this] { return Text(); });
    return true;
  }

  /// `stageDataIds` was replaced: the next Append starts again from it.
  void Forget() { _count = SIZE_MAX; }

 private:
  std::string Encode(std::size_t from, std::size_t to) const {
    return engine::Base64::Encode(std::span<const std::uint8_t>(_header.data() + from, to - from));
  }

  void AddLength(std::size_t units) {
    _header.push_back(static_cast<std::uint8_t>(units));
    if (_header.size() % 3 == 0) _groups += Encode(_header.size() - 3, _header.size());
  }

  std::string Text() const {
    const std::size_t whole = _header.size() - _header.size() % 3;
    return _groups + Encode(whole, _header.size()) + "|" + _joined;
  }

  void Rebuild(const std::vector<std::string>& ids) {
    // A write still deferred makes the text of the list as it was before this one.
    Korvi::PrefsHost::WriteDeferred();
    _listed = std::unordered_set<std::string>(ids.begin(), ids.end());
    _header.assign(1, static_cast<std::uint8_t>(EncryptedPlayerPrefs::ArrayType::String));
    _groups.clear();
    _joined.clear();
    _plain = false;
    for (const auto& id : ids) {
      const std::size_t units = Korvi::Utf16::Length(id);
      _plain = _plain || units > 255;
      AddLength(units);
      _joined += id;
    }
    _count = ids.size();
    _last = ids.empty() ? std::string() : ids.back();
  }

  std::size_t _count = SIZE_MAX;  // ids.size() when last in step; SIZE_MAX: never
  std::string _last;
  std::unordered_set<std::string> _listed;
  std::vector<std::uint8_t> _header;  // type byte, then one length byte per id
  std::string _groups;                // base64 of the header's whole groups of three bytes
  std::string _joined;
  bool _plain = false;  // an id too long for a length byte: written by SetStringArray
};

StoredStageIds& StageIds() {
  static StoredStageIds ids;
  return ids;
}

// Every reader of a copy of the user data (the server's form or the device's
// own) reports what it cannot read as std::invalid_argument, whatever the JSON
// holds there, so that a copy is taken whole or refused whole.
template <class Read>
auto Checked(const char* what, Read read) {
  try {
    return read();
  } catch (const std::invalid_argument&) {
    throw;
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string(what) + ": " + e.what());
  }
}

// The server sends list elements as numbers or as their decimal texts. Anything else, a text
// with more than digits ("12abc") or a value past 32 bits, throws std::invalid_argument.
int ReadListInt(const UserStorage::Json& element) {
  int value = 0;
  if (element.is_number_unsigned()) {
    const auto v = element.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(INT32_MAX)) return static_cast<int>(v);
  } else if (element.is_number_integer()) {
    const auto v = element.get<std::int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
  } else if (element.is_string()) {
    const std::string& text = element.get_ref<const std::string&>();
    const char* end = text.data() + text.size();
    const auto [next, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc() && next == end && !text.empty()) return value;
  }
  throw std::invalid_argument("list element is not an integer");
}

const UserStorage::Json& RequireList(const UserStorage::Json& form, const char* key) {
  auto it = form.find(key);
  if (it == form.end() || !it->is_array()) throw std::invalid_argument(std::string("missing list \"") + key + "\"");
  return *it;
}

const UserStorage::Json& RequireObject(const UserStorage::Json& form, const char* what) {
  if (!form.is_object()) throw std::invalid_argument(std::string(what) + " is not an object");
  return form;
}

// The device's own copy is written whole by this class; a list it lacks reads as empty.
const UserStorage::Json& OptionalList(const UserStorage::Json& form, const char* key) {
  static const UserStorage::Json empty = UserStorage::Json::array();
  return form.contains(key) ? RequireList(form, key) : empty;
}

int ReadInt(const UserStorage::Json& form, const char* key, int fallback = 0) {
  return Checked(key, [&] { return Korvi::JsonDictExtensions::GetInt(form, key, fallback); });
}

}  // namespace

// ---------------------------------------------------------------- settings

bool UserStorage::Taptic() { return GetBool(StorageKeys::Taptic, true); }
void UserStorage::SetTaptic(bool on) { PutBool(StorageKeys::Taptic, on); }

bool UserStorage::Bgm() { return GetBool(StorageKeys::Bgm, true); }
void UserStorage::SetBgm(bool on) {
  engine::SoundKit::Shared().SetCategoryVolume("BGM", on ? 1.0f : 0.0f);
  PutBool(StorageKeys::Bgm, on);
}

bool UserStorage::SFX() { return GetBool(StorageKeys::SFX, true); }
void UserStorage::SetSFX(bool on) {
  engine::SoundKit::Shared().SetCategoryVolume("SFX", on ? 1.0f : 0.0f);
  PutBool(StorageKeys::SFX, on);
}

std::string UserStorage::Language() {
  // Read without writing a default: the device code must not be stored by a read.
  std::string stored = EncryptedPlayerPrefs::HasKey(StorageKeys::Language)
                           ? EncryptedPlayerPrefs::GetString(StorageKeys::Language, "")
                           : std::string();
  return stored.empty() ? Korvi::EngineUtil::GetLanguageCode(false) : stored;
}

void UserStorage::SetLanguage(const std::string& code) {
  const auto& known = engine::ui::Localization::knownLanguages();
  std::string chosen = std::find(known.begin(), known.end(), code) != known.end() ? code : "en";
  engine::ui::Localization::SetLanguage(chosen);
  EncryptedPlayerPrefs::SetString(StorageKeys::Language, chosen);
}

bool UserStorage::IsChinaLanguage() { return Language() == "zh-cn"; }

int UserStorage::CurPlayer() { return GetInt(StorageKeys::CurPlayer, -1); }
void UserStorage::SetCurPlayer(int catId) { PutInt(StorageKeys::CurPlayer, catId); }
// A fresh install sits on the basic cushion: item 1 is a body item, and a
// cushion made from it has no template.
int UserStorage::CurCushion() { return GetInt(StorageKeys::CurCushion, Korvi::Constants::BASIC_CUSHION_ID_0); }
void UserStorage::SetCurCushion(int cushionId) { PutInt(StorageKeys::CurCushion, cushionId); }
int UserStorage::TotalStar() { return GetInt(StorageKeys::TotalStar, 0); }
void UserStorage::SetTotalStar(int stars) { PutInt(StorageKeys::TotalStar, stars); }
int UserStorage::TotalPerfect() { return GetInt(StorageKeys::TotalPerfect, 0); }
void UserStorage::SetTotalPerfect(int count) { PutInt(StorageKeys::TotalPerfect, count); }
bool UserStorage::IsFirstStageCleared() { return GetBool(StorageKeys::IsFirstStageCleared, false); }
void UserStorage::SetIsFirstStageCleared(bool cleared) { PutBool(StorageKeys::IsFirstStageCleared, cleared); }
bool UserStorage::HintTutorial() { return GetBool(StorageKeys::HintTutorial, false); }
void UserStorage::SetHintTutorial(bool shown) { PutBool(StorageKeys::HintTutorial, shown); }
bool UserStorage::CoinTutorial() { return GetBool(StorageKeys::CoinTutorial, false); }
void UserStorage::SetCoinTutorial(bool shown) { PutBool(StorageKeys::CoinTutorial, shown); }
bool UserStorage::DecoGuideVisible() { return GetBool(StorageKeys::DecoGuideVisible, false); }
void UserStorage::SetDecoGuideVisible(bool visible) { PutBool(StorageKeys::DecoGuideVisible, visible); }
int UserStorage::InvenGuideLevelCur() { return GetInt(StorageKeys::InvenGuideLevelCur, 0); }
void UserStorage::SetInvenGuideLevelCur(int tier) { PutInt(StorageKeys::InvenGuideLevelCur, tier); }
bool UserStorage::HasNewCat() { return GetBool(StorageKeys::HasNewCat, false); }
void UserStorage::SetHasNewCat(bool value) { PutBool(StorageKeys::HasNewCat, value); }
int UserStorage::PlayDays() { return GetInt(StorageKeys::PlayDays, 1); }
void UserStorage::SetPlayDays(int days) { PutInt(StorageKeys::PlayDays, days); }
int UserStorage::RunTimeYear() { return GetInt(StorageKeys::RunTimeYear, TimeUtil::Now().Year()); }
void UserStorage::SetRunTimeYear(int year) { PutInt(StorageKeys::RunTimeYear, year); }
int UserStorage::RunTimeDay() { return GetInt(StorageKeys::RunTimeDay, TimeUtil::DayOfYear(TimeUtil::Now())); }
void UserStorage::SetRunTimeDay(int dayOfYear) { PutInt(StorageKeys::RunTimeDay, dayOfYear); }
bool UserStorage::FirstAttendance() { return GetBool(StorageKeys::FirstAttendance, true); }
void UserStorage::SetFirstAttendance(bool value) { PutBool(StorageKeys::FirstAttendance, value); }
bool UserStorage::Attendance() { return GetBool(StorageKeys::Attendance, false); }
void UserStorage::SetAttendance(bool due) {
  if (due) {
    SetAttendanceReward(false);
    SetAttendanceAdReward(false);
  }
  PutBool(StorageKeys::Attendance, due);
}
bool UserStorage::AttendanceReward() { return GetBool(StorageKeys::AttendanceReward, false); }
void UserStorage::SetAttendanceReward(bool claimed) { PutBool(StorageKeys::AttendanceReward, claimed); }
bool UserStorage::AttendanceAdReward() { return GetBool(StorageKeys::AttendanceAdReward, false); }
void UserStorage::SetAttendanceAdReward(bool claimed) { PutBool(StorageKeys::AttendanceAdReward, claimed); }
std::int64_t UserStorage::AdWatchTime() {
  constexpr const char* key = StorageKeys::AdWatchTime;
  if (const int stored = GetInt(key, 0); stored != 0) return stored;
  // Not an int entry that passes its tag: a wide second kept as text, or nothing.
  const std::string text = EncryptedPlayerPrefs::GetString(key, "");
  std::int64_t wide = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wide);
  return error == std::errc() && end == text.data() + text.size() ? wide : 0;
}
void UserStorage::SetAdWatchTime(std::int64_t unixSeconds) {
  constexpr const char* key = StorageKeys::AdWatchTime;
  if (std::in_range<int>(unixSeconds))
    PutInt(key, static_cast<int>(unixSeconds));
  else
    EncryptedPlayerPrefs::SetString(key, std::to_string(unixSeconds));
}
int UserStorage::ClearRewardPassed() { return GetInt(StorageKeys::ClearRewardPassed, 0); }
void UserStorage::SetClearRewardPassed(int count) { PutInt(StorageKeys::ClearRewardPassed, count); }
int UserStorage::IncrClearRewardPassed() {
  int next = ClearRewardPassed() + 1;
  SetClearRewardPassed(next);
  return next;
}
bool UserStorage::Review() { return GetBool(StorageKeys::Review, false); }
void UserStorage::SetReview(bool went) { PutBool(StorageKeys::Review, went); }
int UserStorage::ReviewIndex() { return GetInt(StorageKeys::ReviewIndex, 1); }
void UserStorage::SetReviewIndex(int index) { PutInt(StorageKeys::ReviewIndex, index); }
int UserStorage::PlayerRewardTotalCount() { return GetInt(StorageKeys::PlayerRewardTotalCount, 0); }
void UserStorage::SetPlayerRewardTotalCount(int count) { PutInt(StorageKeys::PlayerRewardTotalCount, count); }

int UserStorage::CurLevelID() { return GetInt(StorageKeys::CurLevelID, kLevelIdBegin); }
void UserStorage::SetCurLevelID(int levelId) {
  PutInt(StorageKeys::CurLevelID, levelId);
  int stored = CurLevelID();
  Korvi::EventBus::Dispatch(GameEventType::ChangeCurLevelID, Korvi::Value(stored));
}

bool UserStorage::HasNewLevelPack(int levelId) {
  return EncryptedPlayerPrefs::GetBool(StorageKeys::HasNewLevelPackPrefix + std::to_string(levelId), false);
}
void UserStorage::SetNewLevelPack(int levelId, bool state) {
  EncryptedPlayerPrefs::SetBool(StorageKeys::HasNewLevelPackPrefix + std::to_string(levelId), state);
}

std::int64_t UserStorage::PassedSecAfterWatchAD() {
  const std::int64_t watched = AdWatchTime();
  if (watched <= 0) return -1;
  return Korvi::TimeUtil::GetTimeStamp() - watched;
}

void UserStorage::UpdateTotalMyStarNum() {
  std::int64_t stars = 0;
  for (int levelId : TableLevelPack::instance()->GetAllLevelIdsExceptDaily())
    stars += TableStage::instance()->GetTotalMyStarNum(levelId);
  SetTotalStar(static_cast<int>(std::min<std::int64_t>(stars, std::numeric_limits<int>::max())));
}

void UserStorage::UpdateTotalMyPerfectCount() { SetTotalPerfect(TableStage::instance()->GetTotalMyPerfectCount()); }

// ---------------------------------------------------------------- records

namespace {

// The compact position code keeps each coordinate's thousandths in 32 bits,
// so it writes coordinates up to about 2,147,483 and nothing that is not finite.
std::optional<std::string> CompactPosText(engine::Vector3 pos) {
  try {
    return Korvi::VectorTextCodes::ToStringCodeCompact(pos, ",", true);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A read position that the code could not write again would make every later
// save and hash fail, on this run and every later one: it is refused.
engine::Vector3 RequireWritable(engine::Vector3 pos) {
  if (!CompactPosText(pos)) throw std::invalid_argument("sticker position out of range");
  return pos;
}

// The nearest position the code can write: what the game sets is stored in
// this form, so that writing a stored position never fails.
engine::Vector3 WritablePosition(engine::Vector3 pos) {
  if (CompactPosText(pos)) return pos;
  static constexpr float kLimit = 2'000'000.0f;
  auto clamp = [](float c) { return std::isfinite(c) ? std::clamp(c, -kLimit, kLimit) : 0.0f; };
  return {clamp(pos.x), clamp(pos.y), clamp(pos.z)};
}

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
  Bits key{std::bit_cast<std::uint32_t>(pos.x), std::bit_cast<std::uint32_t>(pos.y),
           std::bit_cast<std::uint32_t>(pos.z)};
  auto it = texts.find(key);
  if (it == texts.end()) {
    if (texts.size() > 4096) texts.clear();
    it = texts.emplace(key, *CompactPosText(WritablePosition(pos))).first;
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
  s.localPos = RequireWritable(Checked("localPos", [&] {
    return Korvi::StringExtension::ToVector3(Korvi::JsonDictExtensions::GetString(form, "localPos", ""));
  }));
  return s;
}

UserStorage::Json UserStorage::CatData::ToServerForm() const {
  Json stickerForms = Json::array();
  for (const auto& s : stickers) stickerForms.push_back(s.ToServerForm());
  return Json{{"id", id},     {"friendShip", friendShip}, {"level", level}, {"cushionID", cushionID},
              {"feel", feel}, {"has", has ? 1 : 0},       {"items", items}, {"stickers", stickerForms}};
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
  for (const auto& e : RequireList(form, "stickers"))
    c.stickers.push_back(CatStickerData::Create(RequireObject(e, "sticker")));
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
  RequireObject(form, "user data");
  for (const auto& e : RequireList(form, "itemIds")) d.itemIds.push_back(ReadListInt(e));
  for (const auto& e : RequireList(form, "catDatas")) d.catDatas.push_back(CatData::Create(RequireObject(e, "cat")));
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

namespace {

bool ReadLocalFlag(const UserStorage::Json& form, const char* key) {
  auto it = form.find(key);
  if (it == form.end()) return false;
  if (!it->is_boolean()) throw std::invalid_argument(std::string("\"") + key + "\" is not a flag");
  return it->get<bool>();
}

float ReadLocalCoordinate(const UserStorage::Json& pos, const char* key) {
  auto it = pos.find(key);
  if (it == pos.end()) return 0.0f;
  if (!it->is_number()) throw std::invalid_argument(std::string("coordinate \"") + key + "\" is not a number");
  return static_cast<float>(it->get<double>());  // beyond the float range: infinite, refused as unwritable
}

}  // namespace

UserStorage::UserData UserStorage::UserData::FromLocalForm(const Json& form) {
  UserData d;
  RequireObject(form, "user data");
  for (const auto& e : OptionalList(form, "itemIds")) d.itemIds.push_back(ReadListInt(e));
  d.catIdShowedProfile = ReadInt(form, "catIdShowedProfile", -1);
  for (const auto& jc : OptionalList(form, "catDatas")) {
    RequireObject(jc, "cat");
    CatData c;
    c.id = ReadInt(jc, "id");
    c.friendShip = ReadInt(jc, "friendShip");
    c.level = ReadInt(jc, "level", 1);
    c.cushionID = ReadInt(jc, "cushionID", -1);
    c.feel = ReadInt(jc, "feel");
    c.has = ReadLocalFlag(jc, "has");
    for (const auto& e : OptionalList(jc, "items")) c.items.push_back(ReadListInt(e));
    for (const auto& js : OptionalList(jc, "stickers")) {
      RequireObject(js, "sticker");
      CatStickerData s;
      s.id = ReadInt(js, "id");
      static const Json origin = Json::object();
      const Json& pos = js.contains("localPos") ? RequireObject(js["localPos"], "sticker position") : origin;
      s.localPos = RequireWritable(
          {ReadLocalCoordinate(pos, "x"), ReadLocalCoordinate(pos, "y"), ReadLocalCoordinate(pos, "z")});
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
  for (auto& sticker : c->stickers) sticker.localPos = WritablePosition(sticker.localPos);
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
  StageIds().Append(stageDataIds, id);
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
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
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

namespace {

constexpr const char* kUnreadableUserDataKey = StorageKeys::UnreadableUserData;

// The device's copy, or nothing when it fails its tag or cannot be read. Its
// text is then kept aside under a key of its own and the failure logged, so
// that the player's data is not lost when the run goes on without it.
std::optional<UserStorage::UserData> ReadLocalCopy() {
  if (!Korvi::PrefsHost::HasKey(kUserDataKey)) return UserStorage::UserData{};
  const std::string text = Korvi::PrefsHost::GetString(kUserDataKey);
  if (Korvi::EncryptedPlayerPrefs::CheckEncryption(kUserDataKey, "string", text)) {
    if (text.empty()) return UserStorage::UserData{};
    try {
      return UserStorage::UserData::FromLocalForm(UserStorage::Json::parse(text));
    } catch (const std::exception&) {
      // unreadable: kept aside below
    }
  }
  EncryptedPlayerPrefs::SetString(kUnreadableUserDataKey, text);
  engine::Log::Error(std::string("[UserStorage] KeepLocalCopy:: the device's user data cannot be read; kept under ") +
                     kUnreadableUserDataKey);
  return std::nullopt;
}

// A stage id as SetRawStageData forms it: "{level}.{puzzle}", two numbers from 0
// without sign or leading zeros. Any other id would name a key the stage table
// never reads, or another key altogether ("IDS" is the id list itself).
bool IsStageIdText(const std::string& id) {
  const auto dot = id.find('.');
  if (dot == std::string::npos) return false;
  int level = -1, puzzle = -1;
  auto read = [](const char* begin, const char* end, int& out) {
    auto [at, ec] = std::from_chars(begin, end, out);
    return begin != end && ec == std::errc() && at == end && out >= 0;
  };
  const char* text = id.data();
  return read(text, text + dot, level) && read(text + dot + 1, text + id.size(), puzzle) &&
         StageIdText(level, puzzle) == id;
}

// A stage's saved text as the stage table reads it; empty where the sending
// device had no text stored for a listed id.
bool IsStageText(const std::string& text) {
  if (text.empty()) return true;
  try {
    TableStage::StageData::Parse(text, 0);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

}  // namespace

bool UserStorage::KeepLocalCopy() {
  LastLocalCopy().clear();
  std::optional<UserData> local = ReadLocalCopy();
  userData = local.value_or(UserData{});
  stageDataIds = EncryptedPlayerPrefs::GetStringArray(kStageIdsKey);
  StageIds().Forget();
  StageTexts().clear();
  return local.has_value();
}

void UserStorage::AdoptServerCopy(const Json& result) {
  // Read and check everything first, so that a copy that is refused changes nothing on the device.
  RequireObject(result, "server copy");
  static const Json empty = Json::object();
  UserData adopted = UserData::Create(result.contains("ud") ? result["ud"] : empty);
  std::vector<std::string> ids;
  std::vector<std::string> texts;
  std::unordered_set<std::string> listed;
  for (const auto& e : RequireList(result, "si")) {
    if (!e.is_string() || !IsStageIdText(e.get_ref<const std::string&>()))
      throw std::invalid_argument("a saved-stage id is not a stage id");
    if (!listed.insert(e.get<std::string>()).second) throw std::invalid_argument("a saved-stage id is listed twice");
    ids.push_back(e.get<std::string>());
  }
  for (const auto& e : RequireList(result, "rd")) {
    if (!e.is_string() || !IsStageText(e.get_ref<const std::string&>()))
      throw std::invalid_argument("a saved-stage text cannot be read");
    texts.push_back(e.get<std::string>());
  }
  if (texts.size() != ids.size()) throw std::invalid_argument("saved-stage ids and texts differ in number");

  // The stored list, not only the one in memory: Init may not have read it yet.
  std::vector<std::string> previous = EncryptedPlayerPrefs::GetStringArray(kStageIdsKey);
  for (const auto& id : stageDataIds)
    if (std::find(previous.begin(), previous.end(), id) == previous.end()) previous.push_back(id);
  for (std::size_t i = 0; i < ids.size(); ++i) EncryptedPlayerPrefs::SetString(StageKey(ids[i]), texts[i]);
  EncryptedPlayerPrefs::SetStringArray(kStageIdsKey, ids);
  for (const auto& old : previous)
    if (std::find(ids.begin(), ids.end(), old) == ids.end()) EncryptedPlayerPrefs::DeleteKey(StageKey(old));
  stageDataIds = ids;
  StageIds().Forget();
  StageTexts().clear();
  for (std::size_t i = 0; i < ids.size(); ++i) StageTexts()[ids[i]] = texts[i];
  userData = std::move(adopted);
  LastLocalCopy() = userData.ToLocalText();
  EncryptedPlayerPrefs::SetString(kUserDataKey, LastLocalCopy());
}

void UserStorage::ResetRunState() {
  userData = {};
  stageDataIds.clear();
  StageIds().Forget();
  StageTexts().clear();
  LastLocalCopy().clear();
}

namespace {
const bool registered = engine::StaticState::Register(&UserStorage::ResetRunState);
}  // namespace

void UserStorage::SetSaveHook(SaveHook hook) { saveHook.Install(std::move(hook)); }

void UserStorage::SaveData(bool passIncrCount, bool forceSync) { saveHook(passIncrCount, forceSync); }
