#pragma once
// The client's long-lived server records (money, items, no-ads state, free coin
// product, season, game, result), as the backend client applies them. An answer
// is applied in two steps so that one malformed record never leaves the answer
// half applied: every present key is first read into a pending state
// (Prepare), and only when all of them have been read are they made visible
// together (Commit). Discard drops what was prepared.

#include <nlohmann/json.hpp>

#include <string_view>

class ServerRecords {
 public:
  virtual ~ServerRecords() = default;

  /// Reads the value of one answer key: `object` is the value when it is a JSON
  /// object, nullptr for any other value. Throws (any std::exception) when the
  /// record refuses the value; nothing visible changes here.
  virtual void Prepare(std::string_view key, const nlohmann::ordered_json* object) = 0;
  /// Makes everything prepared since the last Commit or Discard visible, in the
  /// order it was prepared (balances into game data, change events). Does not throw.
  virtual void Commit() = 0;
  virtual void Discard() = 0;
};

/// Records that accept every value and keep nothing: for runs without game data.
class NoServerRecords : public ServerRecords {
 public:
  void Prepare(std::string_view, const nlohmann::ordered_json*) override {}
  void Commit() override {}
  void Discard() override {}
};
