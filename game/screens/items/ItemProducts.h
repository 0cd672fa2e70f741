#pragma once
// The products of the cat decoration items, shared by the item popups (built
// in ItemPopups.cpp): the two selling popups (a cushion's gain condition, and
// any other item previewed on the current cat), the confirmation of an item
// obtained, the reward of an item for a watched video after a cleared stage,
// and the inventory with the cat collection.
//
// An item joins the player's items only once it is paid for: on the purchase's
// or the video's success, before its confirmation shows, so that an item is
// never lost when the confirmation cannot open.

#include <functional>

#include "online/records/DRecords.h"

namespace ItemProducts {
inline constexpr int PID_ITEM_BASE = 41000;
/// The client-built product of a cat item: 41000 + id, one, for `price` coins.
DProduct ItemProduct(int itemId, int price);
/// Adds the item to the player's items, then shows it in the confirmation (with `onClose`).
void GrantAndConfirm(int itemId, std::function<void()> onClose);
}  // namespace ItemProducts
