/*
 * Implements the masked holders, which keep a number as the sum of its value and a random mask and
 * subtract the mask to read it. Init records the key and mode, lets a stored value replace the
 * given one, and hands over to Reset, which draws the mask and writes the mirror. Incr unmasks,
 * adds, masks again and mirrors the result. SafeBool compares with the mask instead of adding it,
 * and SafeString has no mask at all. The holders take no lock, so sharing one between threads
 * needs outside synchronisation.
 */
#include "framework/storage/SafeValues.h"

#include <cmath>
#include <cstdlib>

#include "foundation/math/MathUtil.h"
#include "foundation/runtime/Errors.h"
#include "foundation/text/NumberFormatter.h"
#include "foundation/text/NumberParser.h"
#include "framework/storage/SafeBool.h"
#include "framework/storage/SafeInt.h"

namespace Korvi {

using Mode = SafeData::SyncMode;

// ---- SafeInt ----

int SafeInt::DrawMask() { return MathUtil::RandomRange(1000, 9999); }

void SafeInt::Init(int n, std::string key, SafeData::SyncMode syncMode) {
  key_ = std::move(key);
  syncMode_ = syncMode;
  // Key and mode must be set before this read and before Reset, which uses both to write the
  // starting value back to the store.
  if (syncMode_ != Mode::None) n = SafeData::Get(key_, n, syncMode_);
  Reset(n);
}

int SafeInt::Reset(int n) {
  rnd_ = DrawMask();
  // With n = 5 and mask 1234 the field holds 1239, and Get returns 1239 - 1234 = 5. Near the limit
  // the sum wraps: 2147483647 with mask 1000 gives -2147482649, and subtracting the mask wraps
  // back.
  fake_ = WrapAdd(n, rnd_);
  if (syncMode_ != Mode::None) SafeData::Set(key_, n, syncMode_);
  return n;
}

int SafeInt::Get() const { return WrapSub(fake_, rnd_); }

int SafeInt::Incr(int amount) {
  // The old mask has to be taken off before a new one is drawn, or the value could no longer be
  // recovered.
  tmp_ = WrapAdd(amount, WrapSub(fake_, rnd_));
  rnd_ = DrawMask();
  fake_ = WrapAdd(tmp_, rnd_);
  if (syncMode_ != Mode::None) SafeData::Set(key_, tmp_, syncMode_);
  return tmp_;
}

// ---- SafeBool ----

void SafeBool::Init(bool isTrue, std::string key, SafeData::SyncMode syncMode) {
  key_ = std::move(key);
  syncMode_ = syncMode;
  if (syncMode_ != Mode::None) isTrue = SafeData::Get(key_, isTrue, syncMode_);
  Reset(isTrue);
}

bool SafeBool::Reset(bool isTrue) {
  rnd_ = SafeInt::DrawMask();
  // Masks are positive, so -1 can never equal one and be read as true.
  fake_ = isTrue ? rnd_ : -1;
  if (syncMode_ != Mode::None) SafeData::Set(key_, isTrue, syncMode_);
  return isTrue;
}

bool SafeBool::Toggle() {
  // Get compares against the current mask, so the new state is worked out before that mask is
  // replaced.
  tmp_ = !Get();
  rnd_ = SafeInt::DrawMask();
  fake_ = tmp_ ? rnd_ : -1;
  if (syncMode_ != Mode::None) SafeData::Set(key_, tmp_, syncMode_);
  return tmp_;
}

// ---- SafeFloat ----

void SafeFloat::Init(float n, std::string key, SafeData::SyncMode syncMode) {
  // Set before Reset because Scale multiplies by it; a second Init therefore drops a precision
  // chosen through SetPrecision.
  precision_ = 100000;
  key_ = std::move(key);
  syncMode_ = syncMode;
  if (syncMode_ != Mode::None) n = SafeData::Get(key_, n, syncMode_);
  Reset(n);
}

int SafeFloat::Scale(float n) const {
  // The product in single precision, then to the nearest integer with halves to even.
  float product = n * static_cast<float>(precision_);
  double rounded = std::nearbyint(static_cast<double>(product));
  // Written as a negated range test so that NaN, which fails both comparisons, throws too. At the
  // default precision 1.5 becomes 150000 and the limit lies near 21474.83.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
    throw OverflowError("the value does not fit the masked float's fixed-point range");
  return static_cast<int>(rounded);
}

int SafeFloat::Calc() const {
  if (queueIndex_ < 0 || queueIndex_ > 9) return 0;
  int sum = 0;
  for (int i = 0; i <= queueIndex_; ++i) sum = SafeInt::WrapAdd(sum, queue_[i]);
  return sum;
}

float SafeFloat::Reset(float n) {
  // Scaling comes first so that an overflow throws before the old value is disturbed.
  int scaled = Scale(n);
  queue_.fill(0);
  queue_[0] = scaled;
  queueIndex_ = 0;
  rnd_ = SafeInt::DrawMask();
  int c = Calc();
  fake_ = SafeInt::WrapAdd(c, rnd_);
  tmp_ = c;
  if (syncMode_ != Mode::None) SafeData::Set(key_, n, syncMode_);
  return n;
}

float SafeFloat::Get() const {
  return static_cast<float>(SafeInt::WrapSub(fake_, rnd_)) / static_cast<float>(precision_);
}

float SafeFloat::Incr(float n) {
  int scaled = Scale(n);
  // A full queue folds: its sum moves to slot 0 and the new increment to slot 1. Calc must run
  // before slot 1 and the index change; slots 2 to 9 keep old numbers, which Calc ignores past
  // queueIndex_. After a Reset the tenth increment folds, and from then on every ninth.
  if (queueIndex_ == 9) {
    queue_[0] = Calc();
    queue_[1] = scaled;
    queueIndex_ = 1;
    rnd_ = SafeInt::DrawMask();
  } else {
    queue_[++queueIndex_] = scaled;
  }
  tmp_ = Calc();
  fake_ = SafeInt::WrapAdd(tmp_, rnd_);
  float result = static_cast<float>(SafeInt::WrapSub(fake_, rnd_)) / static_cast<float>(precision_);
  if (syncMode_ != Mode::None) SafeData::Set(key_, result, syncMode_);
  return result;
}

// Compares scaled integers, so at the default precision 0.1 and 0.100001 are equal, both being
// 10000. Throws when n does not fit the scaled range.
bool SafeFloat::Equal(float n) const { return SafeInt::WrapSub(fake_, rnd_) == Scale(n); }

void SafeFloat::SetPrecision(int precision) {
  if (precision <= 0) throw ArgumentOutOfRangeError("precision");
  // The masked integer has meaning only at the old scale, so it is read back before precision_
  // changes and then scaled anew.
  float current = Get();
  precision_ = precision;
  Reset(current);
}

// ---- SafeDouble ----

void SafeDouble::Init(double n, std::string key, SafeData::SyncMode syncMode) {
  key_ = std::move(key);
  syncMode_ = syncMode;
  if (syncMode_ != Mode::None) n = SafeData::Get(key_, n, syncMode_);
  Reset(n);
}

// Splits the three-decimal text at the dot. 12.05 gives "12.050", so tmp_ is 12 and p_ is 50;
// -0.25 gives "-0.250", whose whole part parses to 0, so the flag keeps the minus sign. The return
// value is n itself, while a later Get gives the three-decimal value.
double SafeDouble::Reset(double n) {
  const std::string text = NumberFormatter::Format(n, "0.000", Culture::Invariant());
  const auto dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  tmp_ = NumberParser::ParseInteger<int>(whole, Culture::Invariant());
  p_ = dot == std::string::npos ? 0 : NumberParser::ParseInteger<int>(text.substr(dot + 1), Culture::Invariant());
  negativeZeroPart_ = tmp_ == 0 && !whole.empty() && whole[0] == '-';
  rnd_ = SafeInt::DrawMask();
  fake_ = SafeInt::WrapAdd(tmp_, rnd_);
  if (syncMode_ != Mode::None) SafeData::Set(key_, n, syncMode_);
  return n;
}

double SafeDouble::Get() const {
  std::string fraction = std::to_string(p_);
  // Restores leading zeros lost when the fraction became an int: 50 must read as "050", or 12.05
  // would come back as 12.5.
  fraction.insert(0, 3 - std::min<std::size_t>(3, fraction.size()), '0');
  std::string text = negativeZeroPart_ ? "-" : "";
  text.append(std::to_string(SafeInt::WrapSub(fake_, rnd_))).append(".").append(fraction);
  return NumberParser::ParseDouble(text, Culture::Invariant(), false);
}

double SafeDouble::Incr(double n) {
  double v = Get() + n;
  Reset(v);
  return v;
}

// ---- SafeString ----

void SafeString::Init(std::string n, std::string key, SafeData::SyncMode syncMode) {
  key_ = std::move(key);
  syncMode_ = syncMode;
  if (syncMode_ != Mode::None) n = SafeData::Get(key_, std::string_view(n), syncMode_);
  Reset(std::move(n));
}

std::string SafeString::Reset(std::string n) {
  // A mirrored text is not copied to tmp_; Get reads the store each time and returns "" when
  // nothing usable is there.
  if (syncMode_ != Mode::None) {
    SafeData::Set(key_, std::string_view(n), syncMode_);
  } else {
    tmp_ = n;
  }
  return n;
}

std::string SafeString::Get() const {
  return syncMode_ != Mode::None ? SafeData::Get(key_, std::string_view(""), syncMode_) : tmp_;
}

// ---- SafeBigInteger ----

void SafeBigInteger::Init(BigInteger n, std::string key, SafeData::SyncMode syncMode) {
  key_ = std::move(key);
  syncMode_ = syncMode;
  if (syncMode_ != Mode::None) n = SafeData::Get(key_, n, syncMode_);
  Reset(n);
}

BigInteger SafeBigInteger::Reset(const BigInteger& n) {
  rnd_ = SafeInt::DrawMask();
  fake_ = BigInteger(rnd_) + n;
  if (syncMode_ != Mode::None) SafeData::Set(key_, n, syncMode_);
  return n;
}

BigInteger SafeBigInteger::Incr(const BigInteger& amount) {
  tmp_ = (fake_ - rnd_) + amount;
  rnd_ = SafeInt::DrawMask();
  fake_ = BigInteger(rnd_) + tmp_;
  if (syncMode_ != Mode::None) SafeData::Set(key_, tmp_, syncMode_);
  return tmp_;
}

}  // namespace Korvi
