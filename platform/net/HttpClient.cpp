#include "platform/net/HttpClient.h"

#include "platform/engine/PlayerLoop.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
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

// The trust store every connection verifies against: the system's roots and
// the certificates of the extra PEM file, parsed once and kept while that
// file's contents stay the same. Left to itself libcurl parses the whole
// system bundle again for each new connection (tens of milliseconds inside a
// frame). Main thread only, as transfers are.
class TrustStore {
 public:
  ~TrustStore() {
    if (store_) X509_STORE_free(store_);
  }
  /// A store with one reference for the caller; null when the roots or the
  /// extra file cannot be read (the connection then fails, never unverified).
  X509_STORE* Get(const std::string& extraFile) {
    std::string extra;
    if (!extraFile.empty() && !ReadAll(extraFile, extra)) return nullptr;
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

  X509_STORE* store_ = nullptr;
  std::string extraPem_;
};

// Gives the connection the shared trust store in place of the one libcurl made.
CURLcode UseTrustStore(CURL*, void* sslCtx, void* user) {
  static TrustStore trust;
  X509_STORE* store = trust.Get(*static_cast<const std::string*>(user));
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
  Completion completion;
  std::string body;
  std::string caFile;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

HttpClient::HttpClient() {
  GlobalInit();
  SystemRoots();  // before the first frame, not inside the first connection's
  multi_ = curl_multi_init();
  if (!multi_) throw std::runtime_error("HttpClient: libcurl could not create a transfer set");
}

HttpClient::~HttpClient() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& t : transfers_) curl_multi_remove_handle(multi, t->easy);
  transfers_.clear();
  curl_multi_cleanup(multi);
}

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
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->request = std::move(request);
  t->completion = std::move(completion);
  t->caFile = extraCaFile_;
  t->easy = curl_easy_init();
  if (!t->easy) throw std::runtime_error("HttpClient: libcurl could not create a transfer");

  CURL* e = t->easy;
  const HttpRequest& r = t->request;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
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
  for (const auto& [name, value] : r.headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (r.method == HttpRequest::Method::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }

  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  RequestId id = t->id;
  transfers_.push_back(std::move(t));
  return id;
}

void HttpClient::Cancel(RequestId id) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), (*it)->easy);
  transfers_.erase(it);
}

void HttpClient::Poll() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);

  // Collect the ended transfers first: their completions may send or cancel.
  std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>> ended;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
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
    curl_multi_remove_handle(multi, raw->easy);
    ended.emplace_back(std::move(*it), std::move(response));
    transfers_.erase(it);
  }
  for (auto& [transfer, response] : ended) {
    if (transfer->completion) transfer->completion(response);
  }
}

std::size_t HttpClient::InFlight() const { return transfers_.size(); }

void HttpClient::SetExtraCaFile(std::string path) { extraCaFile_ = std::move(path); }

}  // namespace engine::net
