#include "platform/net/HttpClient.h"

#include "platform/engine/PlayerLoop.h"
#include "platform/net/Url.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <pthread.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace engine::net {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// The bundle of system roots libcurl was built to trust, or null (then
// OpenSSL's default places are searched).
const char* SystemRootsFile() { return curl_version_info(CURLVERSION_NOW)->cainfo; }

// The certificates of the system bundle, parsed once for the process: the
// bundle holds over a hundred roots, and parsing it takes tens of milliseconds.
const std::vector<X509*>& SystemRoots() {
  struct Roots {
    explicit Roots(std::vector<X509*> parsed) : certs(std::move(parsed)) {}
    Roots(const Roots&) = delete;
    Roots& operator=(const Roots&) = delete;
    ~Roots() {
      for (X509* cert : certs) X509_free(cert);
    }
    std::vector<X509*> certs;
  };
  static const Roots roots([] {
    std::vector<X509*> parsed;
    const char* file = SystemRootsFile();
    BIO* bio = file ? BIO_new_file(file, "r") : nullptr;
    while (X509* cert = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr) parsed.push_back(cert);
    if (bio) BIO_free(bio);
    ERR_clear_error();
    return parsed;
  }());
  return roots.certs;
}

// The trust stores connections verify against: the system's roots, and those
// with the certificates of the extra PEM file, parsed once and kept while that
// file's contents stay the same. Left to itself libcurl parses the whole
// system bundle again for each new connection (tens of milliseconds inside a
// frame). Shared by the network threads of every client.
class TrustStore {
 public:
  ~TrustStore() {
    if (store_) X509_STORE_free(store_);
    if (system_) X509_STORE_free(system_);
  }
  /// A store with one reference for the caller; null when the roots or the
  /// extra file cannot be read (the connection then fails, never unverified).
  X509_STORE* Get(const std::string& extraFile) {
    std::lock_guard lock(mutex_);
    if (extraFile.empty()) {
      if (!system_) system_ = Build("");
      if (!system_) return nullptr;
      X509_STORE_up_ref(system_);
      return system_;
    }
    std::string extra;
    if (!ReadAll(extraFile, extra)) return nullptr;
    if (!store_ || extra != extraPem_) {
      X509_STORE* built = Build(extra);
      if (!built) return nullptr;
      if (store_) X509_STORE_free(store_);
      store_ = built;
      extraPem_ = std::move(extra);
    }
    X509_STORE_up_ref(store_);
    return store_;
  }

 private:
  static bool ReadAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
  }
  static X509_STORE* Build(const std::string& extraPem) {
    X509_STORE* store = X509_STORE_new();
    if (!store) return nullptr;
    // As libcurl sets its own stores: a trusted certificate ends a chain even
    // when it is not self-signed.
    X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN);
    bool roots = true;
    if (SystemRootsFile())
      for (X509* root : SystemRoots()) X509_STORE_add_cert(store, root);
    else
      roots = X509_STORE_set_default_paths(store) == 1;
    int added = 0;
    if (!extraPem.empty()) {
      BIO* bio = BIO_new_mem_buf(extraPem.data(), static_cast<int>(extraPem.size()));
      while (X509* cert = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr) {
        X509_STORE_add_cert(store, cert);  // a duplicate is refused harmlessly
        X509_free(cert);
        ++added;
      }
      if (bio) BIO_free(bio);
    }
    ERR_clear_error();
    if (!roots || (!extraPem.empty() && added == 0)) {
      X509_STORE_free(store);
      return nullptr;
    }
    return store;
  }

  std::mutex mutex_;
  X509_STORE* system_ = nullptr;  // the system's roots alone
  X509_STORE* store_ = nullptr;   // the system's roots and the extra file's certificates
  std::string extraPem_;
};

// Made before any client, so that it outlives every client's network thread at exit.
TrustStore& Trust() {
  static TrustStore trust;
  return trust;
}

// Gives the connection the shared trust store in place of the one libcurl made.
CURLcode UseTrustStore(CURL*, void* sslCtx, void* user) {
  X509_STORE* store = Trust().Get(*static_cast<const std::string*>(user));
  if (!store) return CURLE_SSL_CACERT_BADFILE;
  SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslCtx), store);  // takes the reference
  return CURLE_OK;
}

}  // namespace

struct HttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  std::string body;
  std::string caFile;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

// The network thread: owns the transfer set and every transfer in it. The
// client hands it new transfers and cancellations and takes the answers back,
// each under the lock for no more than a swap of lists.
class HttpClient::Worker {
 public:
  using Ended = std::vector<std::pair<RequestId, HttpResponse>>;

  Worker() : multi_(curl_multi_init()) {
    if (!multi_) throw std::runtime_error("HttpClient: libcurl could not create a transfer set");
    thread_ = std::thread([this] { Run(); });
    pthread_setname_np(thread_.native_handle(), "http");
  }
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    for (auto& t : transfers_) curl_multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    curl_multi_cleanup(multi_);
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Hand(std::vector<Queued>& sends, std::vector<RequestId>& cancels) {
    if (sends.empty() && cancels.empty()) return;
    {
      std::lock_guard lock(mutex_);
      std::move(sends.begin(), sends.end(), std::back_inserter(incoming_));
      cancels_.insert(cancels_.end(), cancels.begin(), cancels.end());
    }
    sends.clear();
    cancels.clear();
    curl_multi_wakeup(multi_);
  }

  void TakeEnded(Ended& out) {
    std::lock_guard lock(mutex_);
    out.swap(ended_);
  }

 private:
  void Run() {
    std::vector<Queued> sends;
    std::vector<RequestId> cancels;
    Ended ended;
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        sends.swap(incoming_);
        cancels.swap(cancels_);
      }
      // Started before the cancellations are applied: a transfer cancelled in the
      // frame it was handed over goes before it has sent anything.
      for (Queued& q : sends) Start(std::move(q));
      for (RequestId id : cancels) Drop(id);
      sends.clear();
      cancels.clear();

      int running = 0;
      curl_multi_perform(multi_, &running);
      Collect(ended);
      if (!ended.empty()) {
        std::lock_guard lock(mutex_);
        std::move(ended.begin(), ended.end(), std::back_inserter(ended_));
        ended.clear();
      }
      // Wakes for socket activity, libcurl's own timers (time-outs), or Hand().
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  void Start(Queued q) {
    auto t = std::make_unique<Transfer>();
    t->id = q.id;
    t->request = std::move(q.request);
    t->caFile = std::move(q.caFile);
    t->easy = curl_easy_init();
    if (!t->easy) {
      HttpResponse response;
      response.error = "libcurl could not create a transfer";
      ended_local_.emplace_back(t->id, std::move(response));
      return;
    }

    CURL* e = t->easy;
    const HttpRequest& r = t->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // The roots come from the shared trust store alone: libcurl loads none of its own.
    curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &UseTrustStore);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &t->caFile);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    // The continue handshake only costs a round trip for small forms.
    t->headers = curl_slist_append(t->headers, "Expect:");
    if (r.method == HttpRequest::Method::Post && !r.contentType.empty()) {
      t->headers = curl_slist_append(t->headers, ("Content-Type: " + r.contentType).c_str());
    }
    for (const auto& [name, value] : r.headers)
      t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (r.method == HttpRequest::Method::Post) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    curl_multi_add_handle(multi_, e);
    transfers_.push_back(std::move(t));
  }

  void Drop(RequestId id) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, (*it)->easy);
    transfers_.erase(it);
  }

  void Collect(Ended& ended) {
    ended.insert(ended.end(), std::make_move_iterator(ended_local_.begin()),
                 std::make_move_iterator(ended_local_.end()));
    ended_local_.clear();
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      auto it = std::find_if(transfers_.begin(), transfers_.end(), [raw](const auto& t) { return t.get() == raw; });
      if (it == transfers_.end()) continue;

      HttpResponse response;
      CURLcode code = msg->data.result;
      if (code == CURLE_OK) {
        response.received = true;
        curl_easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(raw->body);
      } else {
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.error = raw->error[0] ? raw->error : curl_easy_strerror(code);
        curl_easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &response.status);
      }
      ended.emplace_back(raw->id, std::move(response));
      curl_multi_remove_handle(multi_, raw->easy);
      transfers_.erase(it);
    }
  }

  CURLM* multi_;
  std::thread thread_;
  std::vector<std::unique_ptr<Transfer>> transfers_;  // network thread only
  Ended ended_local_;                                   // network thread only

  std::mutex mutex_;
  bool stop_ = false;
  std::vector<Queued> incoming_;
  std::vector<RequestId> cancels_;
  Ended ended_;
};

HttpClient::HttpClient() {
  GlobalInit();
  // Parsed on a thread of its own while the game starts: neither a frame nor, mostly,
  // the first connection waits for it (one that comes earlier waits inside SystemRoots).
  static const std::future<void> roots = [] {
    try {
      return std::async(std::launch::async, [] { SystemRoots(); });
    } catch (const std::system_error&) {
      SystemRoots();  // no thread to spare: parsed here, before the first frame
      return std::future<void>();
    }
  }();
  Trust();
}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Main() {
  static HttpClient client;
  return client;
}

void HttpClient::AttachToFrameLoop() {
  // Replaced rather than skipped: an engine restart clears every hook.
  static int hook = -1;
  if (hook >= 0) engine::PlayerLoop::RemoveHook(hook);
  hook = engine::PlayerLoop::AddHook(engine::PlayerLoopTiming::Update, [] { Main().Poll(); });
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion completion) {
  const RequestId id = nextId_++;
  // The extra certificates vouch for the one address they were given for, no other.
  std::string caFile;
  if (!extraCaFile_.empty()) {
    const auto url = Url::Parse(request.url);
    if (url && url->host == extraCaHost_ && url->port == extraCaPort_) caFile = extraCaFile_;
  }
  queued_.push_back({id, std::move(request), std::move(caFile)});
  pending_.emplace_back(id, std::move(completion));
  return id;
}

void HttpClient::Cancel(RequestId id) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const auto& p) { return p.first == id; });
  if (it == pending_.end()) return;
  pending_.erase(it);
  auto q = std::find_if(queued_.begin(), queued_.end(), [id](const Queued& q) { return q.id == id; });
  if (q != queued_.end()) {
    queued_.erase(q);
    return;
  }
  std::vector<Queued> none;
  std::vector<RequestId> cancels{id};
  if (worker_) worker_->Hand(none, cancels);
}

void HttpClient::Poll() {
  if (!queued_.empty()) {
    if (!worker_) worker_ = std::make_unique<Worker>();
    std::vector<RequestId> none;
    worker_->Hand(queued_, none);
  }
  if (!worker_) return;
  Worker::Ended ended;
  worker_->TakeEnded(ended);
  // Completions run after the bookkeeping: they may send or cancel.
  std::vector<std::pair<Completion, HttpResponse>> due;
  for (auto& [id, response] : ended) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id = id](const auto& p) { return p.first == id; });
    if (it == pending_.end()) continue;  // cancelled after it was handed over
    due.emplace_back(std::move(it->second), std::move(response));
    pending_.erase(it);
  }
  for (auto& [completion, response] : due) {
    if (completion) completion(response);
  }
}

std::size_t HttpClient::InFlight() const { return pending_.size(); }

void HttpClient::SetExtraCaFile(std::string path, const std::string& forAddress) {
  const auto url = Url::Parse(forAddress);
  extraCaFile_ = url ? std::move(path) : std::string();
  extraCaHost_ = url ? url->host : std::string();
  extraCaPort_ = url ? url->port : 0;
}

}  // namespace engine::net
