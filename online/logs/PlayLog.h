#pragma once
// How one game was played, as "|"-joined one-letter entries, with the elapsed
// play time kept also in hundredths of a second. Nothing in the game feeds it;
// the format is fixed for a caller that does.

#include <string>
#include <vector>

class PlayLog {
 public:
  static constexpr const char* LOG_WAVE_START = "W";
  static constexpr const char* LOG_WAVE_END = "w";
  static constexpr const char* LOG_ACT_TREASURE = "T";
  static constexpr const char* LOG_ACT_CORRECT = "O";
  static constexpr const char* LOG_ACT_WRONG = "X";
  static constexpr const char* LOG_ACT_OTHER = "E";
  static constexpr const char* LOG_TIMEOVER = "V";
  static constexpr const char* LOG_LIFE = "L";
  static constexpr const char* LOG_SCORE = "S";
  static constexpr const char* LOG_COIN = "C";
  static constexpr const char* LOG_ITEM_INC = "I";
  static constexpr const char* LOG_ITEM_USE = "i";

  void Reset();
  int length() const { return static_cast<int>(logs.size()); }
  float elapsed() const { return _elapsed; }
  /// Also sets the hundredths: seconds x 100 computed in 32-bit float, rounded half to even.
  void elapsed(float seconds);
  int elapsedInt() const { return _elapsedInt; }
  std::string ToString() const;

  bool isGameFinished = false;
  std::vector<std::string> logs;

 private:
  float _elapsed = 0.0f;
  int _elapsedInt = 0;
};
