/*
 * Runs queued tasks on a fixed set of threads and lets threads without a task help with offered
 * fan-outs. Tasks and offers sit in two lists under one mutex, and a worker turns to offers only
 * when no task is queued. Run sleeps until the count of unfinished tasks is zero. Inside a fan-out
 * an atomic counter hands out the items without the mutex.
 */
#include "tools/puzzlegen/WorkPool.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace puzzlegen {

// As the owner asks in order, _next is never below i here. With _next at 3, Await(3) claims the
// item and works it out; with _next at 5 a helper has item 3, so the owner waits for its flag.
void WorkPool::Fanout::Await(size_t i) {
  size_t expected = i;
  if (_next.compare_exchange_strong(expected, i + 1, std::memory_order_acq_rel)) {
    Work(i);
    return;
  }
  _done[i].wait(false, std::memory_order_acquire);
}

bool WorkPool::Fanout::HelpOnce() {
  const size_t i = _next.fetch_add(1, std::memory_order_acq_rel);
  if (i >= _count) return false;
  Work(i);
  // The release store pairs with the acquire wait in Await, so the owner sees what Work wrote.
  _done[i].store(true, std::memory_order_release);
  _done[i].notify_all();
  return true;
}

WorkPool::WorkPool(unsigned threads) : _threads(std::max(1u, threads)) {
  for (unsigned i = 0; i < _threads; ++i) _workers.emplace_back([this] { Worker(); });
}

WorkPool::~WorkPool() {
  {
    // Set under the lock, so no worker can miss it between its check and its wait.
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  for (auto& w : _workers) w.join();
}

void WorkPool::Submit(std::function<void()> task) {
  {
    std::lock_guard lock(_mutex);
    _tasks.push_back(std::move(task));
    // Counted at submission: a task that submits another raises the count before its own end
    // lowers it, so Run sees no false zero.
    ++_unfinished;
  }
  _wake.notify_one();
}

void WorkPool::Run() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _unfinished == 0; });
  if (_error) std::rethrow_exception(std::exchange(_error, nullptr));
}

void WorkPool::Offer(const std::shared_ptr<Fanout>& fanout) {
  {
    std::lock_guard lock(_mutex);
    _offered.push_back(fanout);
  }
  _wake.notify_all();
}

void WorkPool::Withdraw(const std::shared_ptr<Fanout>& fanout) {
  std::lock_guard lock(_mutex);
  std::erase(_offered, fanout);
}

void WorkPool::Worker() {
  std::unique_lock lock(_mutex);
  for (;;) {
    if (!_tasks.empty()) {
      std::function<void()> task = std::move(_tasks.front());
      _tasks.pop_front();
      lock.unlock();
      std::exception_ptr error;
      try {
        task();
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      if (error && !_error) _error = error;
      if (--_unfinished == 0) _idle.notify_all();
      continue;
    }
    if (!_offered.empty()) {
      // Round robin over the owners: each one's next item is worth more than another's tenth.
      std::shared_ptr<Fanout> fanout = _offered.front();
      std::rotate(_offered.begin(), _offered.begin() + 1, _offered.end());
      lock.unlock();
      const bool worked = fanout->HelpOnce();
      lock.lock();
      // False means every item is claimed, though some may still be in work.
      if (!worked) std::erase(_offered, fanout);
      continue;
    }
    if (_stopping) return;
    _wake.wait(lock);
  }
}

}  // namespace puzzlegen
