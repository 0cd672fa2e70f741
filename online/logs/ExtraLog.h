/*
 * Records events around a game as short coded strings in one list. The action methods pick a code
 * and hand their integers to Add; pausing and resuming build their entries separately because they
 * carry times as well. The length and time sources are replaceable functions, so entries can be
 * produced without the real client or clock. ToString reads the list and Reset empties it.
 */
#pragma once
// Actions around a game, each entry prefixed with the play log's current
// length so it can be placed between play-log entries: "len:code[:args]".

#include <functional>
#include <string>
#include <vector>

class ExtraLog {
 public:
  // These codes go into the text as they stand, so changing one changes the format for any reader
  // of it.
  static constexpr const char* ACT_APP_PAUSE = "AX";
  static constexpr const char* ACT_APP_RESUME = "AO";
  static constexpr const char* ACT_OPEN_ITEMSHOP = "IO";
  static constexpr const char* ACT_CLOSE_ITEMSHOP = "IX";
  static constexpr const char* ACT_OPEN_COINSHOP = "CO";
  static constexpr const char* ACT_CLOSE_COINSHOP = "CX";
  static constexpr const char* ACT_USE_ITEM1 = "U1";
  static constexpr const char* ACT_USE_ITEM2 = "U2";
  static constexpr const char* ACT_USE_ITEM3 = "U3";
  static constexpr const char* ACT_USER_LEVELUP = "L";
  static constexpr const char* ACT_DEBUG_SCORE = "ds";
  static constexpr const char* ACT_DEBUG_LIFE = "dl";
  static constexpr const char* ACT_SINGLE_TIMEOVER = "S0";
  static constexpr const char* ACT_SINGLE_COIN = "S1";
  static constexpr const char* ACT_SINGLE_CORRECT = "S2";
  static constexpr const char* ACT_SINGLE_WRONG = "S3";
  static constexpr const char* ACT_MULTI_TIMEOVER = "M0";
  static constexpr const char* ACT_MULTI_OTHER = "M1";
  static constexpr const char* ACT_MULTI_CORRECT = "M2";
  static constexpr const char* ACT_MULTI_WRONG = "M3";
  static constexpr const char* ACT_GAME_START = "S";
  static constexpr const char* ACT_GAME_OVER = "X";
  static constexpr const char* ACT_GAME_CONTINUE = "R";
  static constexpr const char* ACT_GAME_CLEAR = "F";

  /// `playLogLength` gives the prefix of every entry (the backend client's play
  /// log by default); `clock` the real-time seconds and `utcNow` the
  /// "yyyyMMddHHmmss" time of the two app entries.
  ExtraLog();
  // Called anew for every entry, so it must hold a function: calling an empty std::function throws
  // std::bad_function_call.
  std::function<int()> playLogLength;
  std::function<double()> clock;
  std::function<std::string()> utcNow;

  // Leaves the three source functions as they are, so replacements stay in force for the next
  // game.
  void Reset() { actions.clear(); }
  std::string ToString() const;

  // With a play log length of 12 and a clock at 12.25, this adds "12:AX:0,12.3," followed by the
  // UTC time; the 0 is fixed, where AppResume writes its state.
  void AppPause();
  void AppResume(int state);
  // With a play log length of 12, item 7 gives "12:IO:7".
  void OpenItemShop(int itemId) { Add(ACT_OPEN_ITEMSHOP, {itemId}); }
  void CloseItemShop(int itemId) { Add(ACT_CLOSE_ITEMSHOP, {itemId}); }
  void OpenCoinShop(int total) { Add(ACT_OPEN_COINSHOP, {total}); }
  void CloseCoinShop(int total) { Add(ACT_CLOSE_COINSHOP, {total}); }
  // An empty argument list ends the entry at the code, as in "12:U1", with no trailing colon.
  void UseItem1() { Add(ACT_USE_ITEM1, {}); }
  void UseItem2() { Add(ACT_USE_ITEM2, {}); }
  void UseItem3() { Add(ACT_USE_ITEM3, {}); }
  void LevelUp(int unitId) { Add(ACT_USER_LEVELUP, {unitId}); }
  void DebugScore(int amount) { Add(ACT_DEBUG_SCORE, {amount}); }
  void DebugLife(int amount) { Add(ACT_DEBUG_LIFE, {amount}); }
  void SingleTimeOver(int life, int score) { Add(ACT_SINGLE_TIMEOVER, {life, score}); }
  void SingleCoin(int life, int score) { Add(ACT_SINGLE_COIN, {life, score}); }
  // Life comes before score here and in the other entries that take both: life 3 and score 450
  // give "12:S2:3:450".
  void SingleCorrect(int life, int score) { Add(ACT_SINGLE_CORRECT, {life, score}); }
  void SingleWrong(int life, int score) { Add(ACT_SINGLE_WRONG, {life, score}); }
  void MultiTimeOver(int life, int score) { Add(ACT_MULTI_TIMEOVER, {life, score}); }
  void MultiOther(int life, int score) { Add(ACT_MULTI_OTHER, {life, score}); }
  void MultiCorrect(int life, int score) { Add(ACT_MULTI_CORRECT, {life, score}); }
  void MultiWrong(int life, int score) { Add(ACT_MULTI_WRONG, {life, score}); }
  void GameStart(int life, int score) { Add(ACT_GAME_START, {life, score}); }
  void GameOver(int life, int score) { Add(ACT_GAME_OVER, {life, score}); }
  void GameContinue(int life, int score) { Add(ACT_GAME_CONTINUE, {life, score}); }
  void GameClear(int life, int score) { Add(ACT_GAME_CLEAR, {life, score}); }

  /// One decimal, rounded half away from zero, invariant "." ("0.0").
  static std::string OneDecimal(double seconds);

  std::vector<std::string> actions;

 private:
  // The code must be a non-null, null-terminated string, since it is appended to a std::string.
  void Add(const char* code, std::initializer_list<int> args);
};
