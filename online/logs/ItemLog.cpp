/*
 * Zeroes eight counters and joins their values with commas; both methods list them in the same
 * order, which fixes each value's position.
 */
#include "online/logs/ItemLog.h"

void ItemLog::Reset() {
  for (Korvi::SafeInt* c : {&coinUse, &coinGet, &rubyUse, &rubyGet, &tketUse, &tketGet, &starUse, &starGet}) c->Reset(0);
}

std::string ItemLog::ToString() const {
  std::string out;
  for (const Korvi::SafeInt* c : {&coinUse, &coinGet, &rubyUse, &rubyGet, &tketUse, &tketGet, &starUse, &starGet}) {
    if (!out.empty()) out += ',';
    out += std::to_string(c->Get());
  }
  return out;
}
