#pragma once
// The generator's threads. Whole tasks (a pack, a racing climber) run one per thread; a thread
// that finds no task left helps the running ones with their lookahead (see Lookahead below), so
// the longest pack no longer bounds the run while the other threads stand idle.
//
// Nothing a task hands out depends on which thread ran it or when: a task's result is fixed by
// its own random stream, and a lookahead's items are taken in order whoever worked them out.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace puzzlegen {

class WorkPool {
 public:
  /// Work that can be split into items worked out in any order; its owner takes them in order.
  class Fanout {
   public:
    explicit Fanout(size_t count) : _count(count), _done(count) {}
    virtual ~Fanout() = default;
    size_t Count() const { return _count; }

    /// Item i, worked out by the caller unless another thread claimed it first (then waits for
    /// it). Must be called for 0, 1, 2, ... in order, by the owner only.
    void Await(size_t i);

    /// Claims the next unclaimed item and works it out; false when there is none.
    bool HelpOnce();

   protected:
    virtual void Work(size_t i) = 0;

   private:
    void RunItem(size_t i);
    const size_t _count;
    std::atomic<size_t> _next{0};
    std::vector<std::atomic<bool>> _done;
  };

  explicit WorkPool(unsigned threads);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  /// Queues a task; tasks may submit further tasks. Tasks start in the order they were submitted.
  void Submit(std::function<void()> task);
  /// Waits until every submitted task (and every task they submit) has finished; throws the
  /// first exception a task threw.
  void Run();

  /// Lets idle threads work out items of `fanout` until Withdraw.
  void Offer(const std::shared_ptr<Fanout>& fanout);
  void Withdraw(const std::shared_ptr<Fanout>& fanout);

  unsigned Threads() const { return _threads; }

 private:
  void Worker();

  const unsigned _threads;
  std::mutex _mutex;
  std::condition_variable _wake;  // a task or an offer arrived, or the pool is stopping
  std::condition_variable _idle;  // the last unfinished task finished
  std::deque<std::function<void()>> _tasks;
  std::vector<std::shared_ptr<Fanout>> _offered;
  size_t _unfinished = 0;  // tasks submitted and not yet finished
  std::exception_ptr _error;  // the first a task threw; Run throws it
  bool _stopping = false;
  std::vector<std::thread> _workers;
};

}  // namespace puzzlegen
