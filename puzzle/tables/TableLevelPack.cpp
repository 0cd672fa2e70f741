/*
 * Answers questions about levels from two parallel vectors, ids and datas, that Init replaces
 * together. Most per-level queries go through Find, and list-valued columns stay as text until a
 * getter splits them. The test for a buyable travel level also needs state from outside the table,
 * which it reads through two file-level hooks that SetTravelHooks fills.
 */
#include "puzzle/tables/TableLevelPack.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "foundation/data/CSVUtil.h"
#include "platform/engine/Hook.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "puzzle/tables/CSVLoader.h"
#include "puzzle/tables/RowsById.h"
#include "puzzle/tables/TableText.h"

namespace {

// One set for the whole program, not one per table: the static SetTravelHooks writes it and
// HasBuyableTravelLevel reads it.
struct TravelHooks {
  engine::Hook<bool(int)> isLocked{"TableLevelPack::SetTravelHooks(isLocked)"};
  engine::Hook<int()> coins{"TableLevelPack::SetTravelHooks(coins)"};
};

TravelHooks travelHooks;
TravelHooks& Hooks() { return travelHooks; }

}  // namespace

const Korvi::FieldTable<TableLevelPack::Data>& TableLevelPack::Data::Fields() {
  using D = TableLevelPack::Data;
  static const Korvi::FieldTable<D> t{
      Korvi::Property("ID", &D::ID),           Korvi::Property("Type", &D::Type),
      Korvi::Property("Title", &D::Title),     Korvi::Property("Title_L10", &D::Title_L10),
      Korvi::Property("Cats", &D::Cats),       Korvi::Property("BgID", &D::BgID),
      Korvi::Property("DbTable", &D::DbTable), Korvi::Property("DbPack", &D::DbPack),
      Korvi::Property("Blocks", &D::Blocks),   Korvi::Property("FixedBlock", &D::FixedBlock),
      Korvi::Property("UnlockType", &D::UnlockType), Korvi::Property("UnlockValue", &D::UnlockValue),
      Korvi::Property("Bgm", &D::Bgm),         Korvi::Property("Box", &D::Box)};
  return t;
}

std::vector<int> TableLevelPack::Data::GetCats() const { return TableText::SplitInts(Cats); }
std::vector<int> TableLevelPack::Data::GetCushions() const { return TableText::SplitInts(Box); }
std::vector<std::string> TableLevelPack::Data::GetFixedBlocks() const { return TableText::Split(FixedBlock); }

// Splits the text again on every call, so each call is an independent draw and may repeat the
// previous one.
std::string TableLevelPack::Data::GetBlocksByRandom() const {
  const auto list = TableText::Split(Blocks);
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

void TableLevelPack::Init() {
  RowsById<Data> loaded;
  // The callback only reports the repeated id. The later row still takes over the earlier one's
  // slot, so the level keeps its first position in table order.
  if (!loaded.Load("[TableLevelPack] Init", FILE_PATH,
                   [](int id) { engine::Log::Error("중복된 ID: " + std::to_string(id)); })) return;
  ids = std::move(loaded.ids);
  datas = std::move(loaded.datas);
}

// The reference points into datas and holds until the next successful Init; GetData hands out a
// copy, which outlives a reload.
const TableLevelPack::Data& TableLevelPack::Find(int levelId) const {
  const auto it = std::find(ids.begin(), ids.end(), levelId);
  if (it == ids.end()) throw std::out_of_range("[TableLevelPack] no level " + std::to_string(levelId));
  return datas[static_cast<size_t>(it - ids.begin())];
}

// Only this list and GetAllDatas, which is built on it, leave the daily level out; GetLevelCount
// and lookups by id still include it.
std::vector<int> TableLevelPack::GetAllLevelIdsExceptDaily() const {
  std::vector<int> out;
  for (int id : ids) {
    if (id != DAILY_LEVEL_ID) out.push_back(id);
  }
  return out;
}

std::vector<TableLevelPack::Data> TableLevelPack::GetAllDatas() const {
  std::vector<Data> out;
  for (int id : GetAllLevelIdsExceptDaily()) out.push_back(GetData(id));
  return out;
}

std::vector<int> TableLevelPack::GetLevelIds(const std::string& levelType) const {
  std::vector<int> out;
  // Walks by index because ids[i] and datas[i] describe the same level.
  for (size_t i = 0; i < ids.size(); ++i) {
    if (datas[i].Type == levelType) out.push_back(ids[i]);
  }
  return out;
}

std::vector<int> TableLevelPack::GetTravelLevelIDs() const { return GetLevelIds("travel"); }

std::vector<int> TableLevelPack::GetNomalLevelIDs() const {
  std::vector<int> out = GetLevelIds("normal");
  const std::vector<int> hard = GetLevelIds("hard");
  out.insert(out.end(), hard.begin(), hard.end());
  // Sorting interleaves the two types by id: normal 1 and 4 with hard 2 become 1, 2, 4, whatever
  // their table order.
  std::sort(out.begin(), out.end());
  return out;
}

bool TableLevelPack::HasBuyableTravelLevel() const {
  const TravelHooks& h = Hooks();
  // Read once before the loop, so every level is held against the same balance.
  const int coins = h.coins();
  for (int id : GetTravelLevelIDs()) {
    // A balance equal to the price is enough: 500 coins cover an UnlockValue of 500. One such
    // level settles the answer.
    if (h.isLocked(id) && coins >= Find(id).UnlockValue) return true;
  }
  return false;
}

int TableLevelPack::GetCushionID(int levelId) const {
  const auto list = Find(levelId).GetCushions();
  // An empty list has no index to draw, so it is refused here with the level's id in the message.
  if (list.empty()) throw std::invalid_argument("[TableLevelPack] level " + std::to_string(levelId) + " has no cushion");
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

std::string TableLevelPack::GetFixedBlock(int levelId) const {
  const auto list = Find(levelId).GetFixedBlocks();
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

void TableLevelPack::SetTravelHooks(std::function<bool(int)> isLocked, std::function<int()> coins) {
  Hooks().isLocked.Install(std::move(isLocked));
  Hooks().coins.Install(std::move(coins));
}
