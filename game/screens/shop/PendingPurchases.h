#pragma once
// Levels and cat items are paid for on the backend at once. When the answer of
// such a purchase never reached the device (a kill, a lost answer), the device
// asks the backend again at the next lobby entry: the backend answers a product
// owned already as bought, taking nothing, and the device then gives it, once.

#include <functional>

namespace PendingPurchases {

/// Whether the device has the level or cat item that product `pid` gives.
bool Owned(int pid);
/// Gives the device the level or cat item of product `pid`.
void Give(int pid);
/// Asks the backend again for every recorded purchase the device lacks, one
/// call at a time, and gives what it answers; onDone when all are settled, or
/// at the first that cannot be sent now (it stays recorded for the next entry).
void Reconcile(std::function<void()> onDone);

}  // namespace PendingPurchases
