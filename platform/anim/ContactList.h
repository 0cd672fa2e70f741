#pragma once
// Bookkeeping shared by the 3D and the 2D trigger worlds.

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::contacts {

/// Removes the contacts that `ends` picks, then reports each through exit(a, b). The list is
/// settled before any report, so that a receiver may touch the world again.
template <class Contact, class Ends, class Exit>
void EndContacts(std::vector<Contact>& contacts, Ends ends, Exit exit) {
  std::vector<Contact> ended;
  std::erase_if(contacts, [&](const Contact& k) {
    const bool end = ends(k);
    if (end) ended.push_back(k);
    return end;
  });
  for (const Contact& k : ended) exit(k.a.get(), k.b.get());
}

/// True when the contact involves collider `c`.
template <class Contact, class C>
bool Involves(const Contact& k, const C* c) {
  return k.a.get() == c || k.b.get() == c;
}

/// Hits nearest first; equal distances in the order the colliders were made (`found` pairs a
/// collider's serial with its hit).
template <class Hit>
std::vector<Hit> SortedHits(std::vector<std::pair<long, Hit>>& found) {
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  std::vector<Hit> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace engine::contacts
