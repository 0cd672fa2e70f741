#pragma once
// What versioned synchronisation needs of user storage: its stored version,
// hash and account token, the current data in its server form, and the two ways
// of taking a copy (keep the device's, adopt the server's). User storage
// implements it; tests use a fake.

#include <nlohmann/json.hpp>

#include <string>

class SyncStore {
 public:
  virtual ~SyncStore() = default;

  /// The backend token of the account whose data the device holds ("_US.TOKEN").
  virtual std::string StoredToken() = 0;
  virtual void SetStoredToken(const std::string& token) = 0;
  virtual int PDV() = 0;  // "_US.PDV"
  virtual void SetPDV(int version) = 0;
  virtual std::string PDH() = 0;  // "_US.PDH"
  virtual void SetPDH(const std::string& hash) = 0;

  /// Clears the preference store for a new account, keeping the install id and
  /// the run and account flags that must survive it.
  virtual void WipeForAccountChange() = 0;

  /// {"ud", "si", "rd"}: user data in its server form, saved-stage ids, and the
  /// array of their saved texts in the order of "si", from the current data,
  /// members in this order.
  virtual nlohmann::ordered_json CurrentData() = 0;
  /// CurrentData() as compact JSON text, which the change hash is taken of on
  /// every save; a store may write it faster than through a JSON tree.
  virtual std::string CurrentDataText() { return CurrentData().dump(); }

  /// Goes on with the device's own copy ("_US.UserData" and "_US.RawSD.IDS").
  /// False when that copy cannot be read: the store then goes on with an empty
  /// player and keeps the unreadable text aside.
  virtual bool KeepLocalCopy() = 0;
  /// Takes the server's "ud", "si" and "rd" (the array of texts in the order of
  /// "si"): stores the new id list and texts and deletes the texts of ids that
  /// are no longer listed. Throws std::invalid_argument, changing nothing, for a
  /// copy that cannot be read.
  virtual void AdoptServerCopy(const nlohmann::ordered_json& result) = 0;
};
