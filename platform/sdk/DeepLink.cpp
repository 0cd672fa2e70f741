/*
 * Passes a link from a second launch to the game already running on the same data folder. A lock
 * file decides which process is the running game, and a Unix socket in that folder carries the
 * link. A launch first calls AnotherGameRuns, which takes the lock if it is free; the process that
 * gets it then calls Listen, which binds the socket and hooks Poll into the player loop. HandOff
 * writes one newline-ended link per connection, and Poll collects it and raises it through
 * Activate. All of this shares the one State object, which has no lock of its own.
 */
#include "platform/sdk/DeepLink.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerLoop.h"

namespace engine {

namespace {
// An accepted connection and the bytes read from it so far. The descriptor is owned here until
// Poll finishes with it or StopListening closes it.
struct Pending {
  int fd;
  std::string data;
};
struct State {
  std::string launchUrl;
  std::map<int, std::function<void(const std::string&)>> handlers;
  int nextId = 1;
  int listenFd = -1;
  int hook = 0;
  // Kept from the time of binding, so that StopListening unlinks the file that was bound even if
  // the data folder has changed since.
  std::string boundPath;
  std::vector<Pending> pending;
  int lockFd = -1;
  std::string lockPath;
};
State& S() {
  static State s;
  return s;
}

bool MakeAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // The path must fit with its terminating zero: with the 108 bytes Linux gives sun_path, 107
  // characters are the most.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Success means a process is listening at the path; a socket file left by an ended process refuses
// the connection. The caller owns the returned descriptor.
int Connect(const std::string& path) {
  sockaddr_un addr;
  if (!MakeAddress(path, addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The kernel supplies the peer's credentials, so the sender cannot choose them. A failed query
// counts as another user.
bool SameUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

std::string LockPath() { return DeepLink::DataFolder() + "/cushion.lock"; }

// 1: this process now holds the data folder's lock (until StopListening), 0:
// another game holds it, -1: no lock file can be made there.
int TakeLock(const std::string& path) {
  // The lock belongs to this open descriptor and ends with it, even after a crash, so the file
  // itself may stay behind. O_CLOEXEC keeps a program started from here from inheriting the lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return 0;
  }
  State& s = S();
  // A lock still held from an earlier call, such as one on another folder, is released here.
  if (s.lockFd >= 0) ::close(s.lockFd);
  s.lockFd = fd;
  s.lockPath = path;
  return 1;
}

// Runs on the player loop and must not block: the sockets are non-blocking, and a link that has
// only partly arrived waits in pending for the next call.
void Poll() {
  State& s = S();
  if (s.listenFd < 0) return;
  for (;;) {
    int fd = ::accept4(s.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) break;
    if (!SameUser(fd)) {
      Log::Warning("[DeepLink] refused a link from another user");
      ::close(fd);
      continue;
    }
    s.pending.push_back({fd, {}});
  }
  // Links are gathered first and raised after the loop, because a handler may call StopListening,
  // which clears pending and would invalidate the iterator.
  std::vector<std::string> links;
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    char buf[1024];
    bool finished = false;
    for (;;) {
      ssize_t n = ::read(it->fd, buf, sizeof buf);
      if (n > 0) {
        it->data.append(buf, static_cast<std::size_t>(n));
        if (it->data.size() > DeepLink::MaxLinkLength) {
          Log::Warning("[DeepLink] dropped an over-long link");
          it->data.clear();
          finished = true;
          break;
        }
        continue;
      }
      // Zero means the sender closed its end; whatever arrived is then taken as the link even
      // without a newline. EAGAIN and EINTR leave the connection for the next Poll.
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) finished = true;
      break;
    }
    auto nl = it->data.find('\n');
    if (nl != std::string::npos) {
      it->data.resize(nl);
      finished = true;
    }
    if (finished) {
      if (!it->data.empty()) links.push_back(it->data);
      ::close(it->fd);
      it = s.pending.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& l : links) DeepLink::Activate(l);
}
}  // namespace

const std::string& DeepLink::launchUrl() { return S().launchUrl; }
void DeepLink::SetLaunchUrl(std::string url) { S().launchUrl = std::move(url); }

int DeepLink::AddActivated(std::function<void(const std::string&)> handler) {
  S().handlers[S().nextId] = std::move(handler);
  return S().nextId++;
}
void DeepLink::RemoveActivated(int id) { S().handlers.erase(id); }

void DeepLink::Activate(const std::string& url) {
  // Iterating over a copy lets a handler add or remove handlers. One removed during this call is
  // still called this time.
  auto handlers = S().handlers;
  for (auto& [id, h] : handlers) h(url);
}

std::string DeepLink::UrlFromArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i] ? argv[i] : "";
    if (IsLinkArgument(a) && a.size() <= MaxLinkLength) return a;
  }
  return "";
}

bool DeepLink::IsLinkArgument(const std::string& argument) {
  std::string prefix = std::string(Scheme) + "://";
  return argument.size() >= prefix.size() && strncasecmp(argument.c_str(), prefix.c_str(), prefix.size()) == 0;
}

bool DeepLink::HandOffFromCommandLine(int argc, char** argv) {
  std::string url = UrlFromArguments(argc, argv);
  // Two games on one data folder would both write it and both report the same
  // play to the backend: a second launch only passes its link on.
  if (AnotherGameRuns()) {
    if (!url.empty() && !HandOff(url))
      Log::Warning("[DeepLink] the game that already runs did not take the link; it is dropped");
    Log::Info("[DeepLink] the game already runs on " + DataFolder() + "; this launch ends");
    return true;
  }
  SetLaunchUrl(url);
  return false;
}

bool DeepLink::AnotherGameRuns() {
  std::error_code ec;
  std::filesystem::create_directories(DataFolder(), ec);
  // Asking also takes the lock, so an answer of false normally leaves this process as the owner
  // before Listen runs.
  const int taken = TakeLock(LockPath());
  if (taken >= 0) return taken == 0;
  // A folder that cannot be written cannot be locked: only the socket tells.
  const int other = Connect(socketPath());
  if (other >= 0) ::close(other);
  return other >= 0;
}

bool DeepLink::HandleCommandLine(int argc, char** argv) {
  if (HandOffFromCommandLine(argc, argv)) return false;
  // The result is ignored on purpose of the return value's meaning: without a socket the game
  // still runs, only without receiving later links.
  Listen();
  return true;
}

std::string DeepLink::DataFolder() {
  // Also asked before the engine has started (a second launch hands its link on at once).
  return Application::persistentDataPath().empty() ? Application::ResolveDataPath()
                                                   : Application::persistentDataPath();
}

std::string DeepLink::socketPath() { return DataFolder() + "/deeplink.sock"; }

bool DeepLink::HandOff(const std::string& url) {
  // A newline ends the link on the receiving side, so a url containing one would be cut short
  // there.
  if (url.find('\n') != std::string::npos || url.size() > MaxLinkLength) return false;
  int fd = Connect(socketPath());
  if (fd < 0) return false;
  std::string line = url + "\n";
  const char* p = line.data();
  std::size_t left = line.size();
  bool ok = true;
  while (left > 0) {
    // One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
    // into an error instead of a SIGPIPE that would end the process.
    ssize_t n = ::send(fd, p, left, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(fd);
  return ok;
}

bool DeepLink::listening() { return S().listenFd >= 0; }

bool DeepLink::Listen() {
  State& s = S();
  if (s.listenFd >= 0) return true;
  std::string path = socketPath();
  sockaddr_un addr;
  if (!MakeAddress(path, addr)) return false;
  // A second flock through a new descriptor conflicts even within one process, so a lock already
  // taken by AnotherGameRuns must be recognised here rather than taken again.
  const bool locked = s.lockFd >= 0 && s.lockPath == LockPath();
  if (!locked && TakeLock(LockPath()) == 0) return false;  // another game runs on this folder
  // Must come before the unlink, which would otherwise remove the socket of a live game. It
  // matters most when no lock file could be made.
  int other = Connect(path);
  if (other >= 0) {  // another game already listens
    ::close(other);
    return false;
  }
  ::unlink(path.c_str());  // a stale socket of a game that ended
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // 0777 without 0177 leaves 0600, so the socket is owner-only from the moment bind creates it.
  // The umask is process-wide and is put back at once.
  mode_t old = ::umask(0177);
  int rc = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::umask(old);
  if (rc != 0 || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
    Log::Warning("[DeepLink] links of later launches cannot be received");
    ::close(fd);
    return false;
  }
  s.listenFd = fd;
  s.boundPath = path;
  s.hook = PlayerLoop::AddHook(PlayerLoopTiming::Initialization, Poll);
  return true;
}

void DeepLink::StopListening() {
  State& s = S();
  // Released before the listening check, since AnotherGameRuns can hold the lock without Listen
  // ever having run.
  if (s.lockFd >= 0) ::close(s.lockFd);
  s.lockFd = -1;
  if (s.listenFd < 0) return;
  PlayerLoop::RemoveHook(s.hook);
  for (auto& p : s.pending) ::close(p.fd);
  s.pending.clear();
  ::close(s.listenFd);
  ::unlink(s.boundPath.c_str());
  s.listenFd = -1;
}

void DeepLink::Reset() {
  StopListening();
  S().launchUrl.clear();
  // nextId is not reset, so an id from before cannot remove a handler added later.
  S().handlers.clear();
}

}  // namespace engine
