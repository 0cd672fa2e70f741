/*
 * Tests take URLs apart and escape them, set the reachability answer by hand, and run HTTP
 * transfers against a loopback socket. The HTTP tests share one shape: a SilentPort gives an
 * address that connects but sends nothing, RequestTo builds a request for it, and PollUntil polls
 * the client until a completion callback has changed a local variable. The callbacks write plain
 * locals without a lock, which holds as long as completions run inside Poll on the test's thread.
 * Since no server answers, a transfer here ends by time-out, cancellation, refusal or a failed
 * connection.
 */
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/net/Url.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::Url;

TEST(Url, ParsesAbsoluteUrlsAndRefusesTheRest) {
  // Scheme and host come back in lower case while the user keeps its capital. The separators @, ?
  // and # belong to none of the parts.
  auto u = Url::Parse("HTTPS://User@Example.COM:8443/pc/api?x=1#frag");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->scheme, "https");
  EXPECT_EQ(u->host, "example.com");
  EXPECT_EQ(u->user, "User");
  EXPECT_EQ(u->port, 8443);
  EXPECT_EQ(u->path, "/pc/api");
  EXPECT_EQ(u->query, "x=1");
  EXPECT_EQ(u->fragment, "frag");
  // What stands before the @ is user information even when it looks like a host, so code that
  // checks the host must be given evil.example here.
  auto trick = Url::Parse("https://allowed.example@evil.example/cb");
  ASSERT_TRUE(trick);
  EXPECT_EQ(trick->host, "evil.example");
  for (const char* bad : {"", "example.com/x", "/just/a/path", "https://", "not a url"}) {
    EXPECT_FALSE(Url::Parse(bad)) << bad;
  }
}

TEST(Url, EscapesAllButUnreservedAndUnescapesLeniently) {
  EXPECT_EQ(Url::Escape("a b&c=d,+/~-_."), "a%20b%26c%3Dd%2C%2B%2F~-_.");
  EXPECT_EQ(Url::Escape("\xC3\xA9"), "%C3%A9");
  // A cut-off escape such as the last %2 stays as written, and so does %zz, which is not hex. The
  // flag decides whether + means a space.
  EXPECT_EQ(Url::Unescape("a%20b+c%2", false), "a b+c%2");
  EXPECT_EQ(Url::Unescape("a+b%zz", true), "a b%zz");
}

// Bytes are classified and copied sixteen at a time: every byte value at every place in
// texts around that length escapes as it does alone.
TEST(Url, EscapesEachByteAsAloneWhereverItStands) {
  auto alone = [](unsigned char c) {
    static const char* hex = "0123456789ABCDEF";
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    return unreserved ? std::string(1, static_cast<char>(c)) : std::string{'%', hex[c >> 4], hex[c & 15]};
  };
  // One byte alone, then one below, at and one above a block of sixteen, and two blocks with one
  // byte over.
  for (std::size_t length : {1u, 15u, 16u, 17u, 33u}) {
    for (std::size_t at = 0; at < length; ++at) {
      for (int c = 0; c < 256; ++c) {
        std::string text(length, 'k');
        text[at] = static_cast<char>(c);
        const std::string expected = "=" + text.substr(0, at) + alone(static_cast<unsigned char>(c)) +
                                     text.substr(at + 1);
        // The text starts non-empty, so that an AppendEscaped which overwrote it instead of
        // appending would fail.
        std::string out = "=";
        Url::AppendEscaped(out, text);
        ASSERT_EQ(out, expected) << "byte " << c << " at " << at << " of " << length;
      }
    }
  }
  std::string every;
  std::string expected;
  for (int round = 0; round < 3; ++round) {
    for (int c = 0; c < 256; ++c) {
      // 7 is odd, so c * 7 modulo 256 meets each byte value once a round, in an order that mixes
      // escaped and plain bytes within a block.
      every += static_cast<char>((c * 7 + round) & 255);
      expected += alone(static_cast<unsigned char>((c * 7 + round) & 255));
    }
  }
  EXPECT_EQ(Url::Escape(every), expected);
  EXPECT_EQ(Url::Escape(""), "");
}

TEST(Reachability, OverrideWinsUntilCleared) {
  engine::net::Reachability::SetOverride(false);
  EXPECT_FALSE(engine::net::Reachability::IsReachable());
  // The override outlives this test unless it is cleared, and would then decide the answer for
  // later callers in the process.
  engine::net::Reachability::SetOverride(std::nullopt);
  EXPECT_TRUE(engine::net::Reachability::IsReachable());
}

/// A loopback port that takes connections into its backlog and never answers.
struct SilentPort {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  SilentPort() {
    // The port stays 0, which makes bind pick a free one; getsockname then tells which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ~SilentPort() { ::close(fd); }
};

// The scheme is https because the client refuses others. The connection opens, but the handshake
// gets no reply, so the time-out is what ends it.
HttpRequest RequestTo(const SilentPort& silent, int timeoutMs) {
  HttpRequest request;
  request.url = "https://127.0.0.1:" + std::to_string(silent.port) + "/x";
  request.timeout = std::chrono::milliseconds(timeoutMs);
  return request;
}

// Gives up after 5000 polls, at least five seconds, and returns the number of polls either way, so
// callers check their own condition afterwards.
int PollUntil(HttpClient& client, const std::function<bool()>& done) {
  int frames = 0;
  while (!done() && frames < 5000) {
    client.Poll();
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return frames;
}

TEST(HttpClient, ATimedOutTransferCompletesOnceWithoutBlockingAPoll) {
  SilentPort silent;
  HttpClient client;
  HttpRequest request = RequestTo(silent, 200);
  int completions = 0;
  HttpResponse seen;
  client.Send(request, [&](const HttpResponse& r) { ++completions, seen = r; });
  EXPECT_EQ(client.InFlight(), 1u);
  int frames = PollUntil(client, [&] { return completions > 0; });
  // With a 200 ms time-out and 1 ms sleeps, a Poll that waited for the transfer would leave only a
  // few frames.
  EXPECT_GT(frames, 10) << "every poll returned while the transfer waited";
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(seen.received);
  EXPECT_TRUE(seen.timedOut);
  EXPECT_FALSE(seen.ok());
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClient, ACancelledTransferNeverCompletesAndARefusedOneReportsItsError) {
  SilentPort silent;
  HttpClient client;
  HttpRequest request = RequestTo(silent, 100);
  int cancelled = 0;
  // Cancelled before the first Poll, so the transfer has not been started yet.
  client.Cancel(client.Send(request, [&](const HttpResponse&) { ++cancelled; }));
  EXPECT_EQ(client.InFlight(), 0u);

  int port = silent.port;
  ::close(silent.fd);
  // The number may be given to another descriptor once closed; -1 keeps the destructor from
  // closing that one.
  silent.fd = -1;
  request.url = "https://127.0.0.1:" + std::to_string(port) + "/x";
  HttpResponse seen;
  bool done = false;
  // A completion may send the next request; it runs on a later poll.
  client.Send(request, [&](const HttpResponse& r) {
    seen = r;
    // Sending from within a completion must work while the client is still delivering the first
    // one.
    client.Send(request, [&](const HttpResponse&) { done = true; });
  });
  PollUntil(client, [&] { return done; });
  EXPECT_TRUE(done);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(seen.received);
  EXPECT_FALSE(seen.error.empty());
}

TEST(HttpClient, ATransferCancelledOnceUnderWayNeverCompletes) {
  SilentPort silent;
  HttpClient client;
  HttpRequest request = RequestTo(silent, 100);
  int completions = 0;
  const auto id = client.Send(request, [&](const HttpResponse&) { ++completions; });
  client.Poll();  // handed to the network thread
  // Long enough for the transfer to start, well short of its 100 ms time-out.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  client.Cancel(id);
  EXPECT_EQ(client.InFlight(), 0u);
  // Past its time-out: had it still run, it would have ended by now.
  for (int i = 0; i < 30; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(completions, 0);
}

TEST(HttpClient, RefusesSchemesOtherThanHttps) {
  SilentPort silent;
  HttpClient client;
  // A plain http transfer would connect and wait out its time-out; a refused one ends at once.
  for (const std::string url : {std::string("file:///etc/hostname"),
                                "http://127.0.0.1:" + std::to_string(silent.port) + "/x"}) {
    HttpRequest request;
    request.url = url;
    // Shorter than PollUntil's limit, so a transfer wrongly let through would end as timed out and
    // fail the check below.
    request.timeout = std::chrono::milliseconds(3000);
    bool done = false;
    HttpResponse seen;
    client.Send(request, [&](const HttpResponse& r) { seen = r, done = true; });
    PollUntil(client, [&] { return done; });
    EXPECT_TRUE(done) << url;
    EXPECT_FALSE(seen.received) << url;
    EXPECT_FALSE(seen.timedOut) << url;
    EXPECT_TRUE(seen.body.empty()) << url;
  }
}

}  // namespace
