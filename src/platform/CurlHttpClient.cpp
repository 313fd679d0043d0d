/*
 * Carries out HTTP requests on a single curl multi handle. Send checks a request, sets up an easy
 * handle for it and files both in transfers_ under that handle; Poll lets libcurl work and hands
 * each ended handle to finish, which completes or fails the WebRequest. An abort goes through
 * cancel instead, and the destructor fails whatever is left. An entry in transfers_ means its
 * handle is attached to the multi handle, so each way out drops the entry and detaches the handle
 * before the Transfer is freed.
 */
#include "platform/CurlHttpClient.h"

#include "platform/engine/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <utility>

namespace platform {

namespace {

struct FreeHeaders {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct CleanupEasy {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// libcurl's global set-up has to come before its other calls. Several clients may be built, even
// on different threads, and call_once still runs it a single time.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool hasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Narrower than HTTP's own token rule: letters, digits, '-' and '_' pass, so "X-Trace_1" is
// accepted while "X.Trace" and an empty name are not.
bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Header names are matched without regard to case, so "content-type" counts as "Content-Type". The
// casts matter because tolower is undefined for negative char values.
bool hasHeader(const HttpRequest& request, std::string_view name) {
    return std::any_of(request.headers.begin(), request.headers.end(), [name](const HttpRequest::Header& h) {
        return std::equal(h.name.begin(), h.name.end(), name.begin(), name.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
    });
}

// Why a request cannot be sent as given; empty when it can. Line breaks in the method or a
// header would let a value smuggle in headers of its own.
std::string problemWith(const HttpRequest& request) {
    if (!isToken(request.method)) return "unsupported method";
    if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) return "only http and https addresses are supported";
    if (hasControlCharacters(request.url) || request.url.find(' ') != std::string::npos) return "the address holds spaces or control characters";
    for (const auto& header : request.headers) {
        if (!isToken(header.name)) return "bad header name";
        if (hasControlCharacters(header.value)) return "a header value holds control characters";
    }
    return {};
}

} // namespace

// What one request needs while libcurl works on it. libcurl holds raw pointers to this object, its
// error buffer, its header list and the request's body, so it stays at one heap address and must
// outlive the handle's stay in the multi handle.
struct CurlHttpClient::Transfer {
    std::shared_ptr<WebRequest> request;
    std::unique_ptr<CURL, CleanupEasy> easy;
    std::unique_ptr<curl_slist, FreeHeaders> headers;
    std::string body;          // the answer as it arrives
    std::size_t limit = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // libcurl calls this with each piece of the body; a return value other than the number of
    // bytes offered ends the transfer.
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        std::string& body = transfer->body;
        // body never grows past limit, so the subtraction cannot wrap, whereas adding the sizes
        // first could. With a limit of 8388608 and 8388600 bytes held, 8 more fit and a piece of 9
        // is refused.
        if (bytes > transfer->limit - body.size()) {
            transfer->tooLarge = true;
            return 0; // makes libcurl stop with a write error
        }
        // Grown by hand so the buffer never doubles past the limit.
        if (body.size() + bytes > body.capacity())
            body.reserve(std::min(transfer->limit, std::max(body.size() + bytes, body.capacity() * 2)));
        body.append(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(std::move(options)) {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) engine::Log::Error("http: could not start libcurl; every request will fail");
}

CurlHttpClient::~CurlHttpClient() {
    // The map is taken over first, so an abort that arrives while Fail runs finds no entry to
    // remove. Each handle is detached before its Transfer is freed, and the multi handle goes
    // last.
    auto transfers = std::move(transfers_);
    for (auto& [easy, transfer] : transfers) {
        curl_multi_remove_handle(multi_, easy);
        transfer->request->Fail("the HTTP client was shut down");
    }
    transfers.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

// The caller gets a WebRequest in every case: one that cannot be started has already been failed
// when it is returned, so null need not be handled.
std::shared_ptr<WebRequest> CurlHttpClient::Send(HttpRequest request) {
    // Read before the request is moved into the WebRequest on the next line.
    const double timeout = timeoutFor(request);
    auto webRequest = std::make_shared<WebRequest>(std::move(request));
    const HttpRequest& r = webRequest->request();

    if (const std::string problem = problemWith(r); !problem.empty()) {
        webRequest->Fail(problem);
        return webRequest;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = webRequest;
    transfer->limit = options_.maxBodyBytes;
    transfer->easy.reset(curl_easy_init());
    CURL* easy = transfer->easy.get();
    if (!multi_ || !easy) {
        webRequest->Fail("libcurl is not available");
        return webRequest;
    }

    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect would re-send the request, its secrets and body included, to wherever the
    // answer points: it ends the request instead (see finish).
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // A declared length over the limit is refused before the first byte of the body.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->limit));
    // Keeps libcurl from using signals for its time-outs, which would be unsafe in a program with
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (timeout > 0) {
        // libcurl takes 0 as "no time-out", so a tiny positive value such as 0.0004 s, which
        // rounds to 0, is raised to 1 ms. The connect limit is capped by the whole: 3 s overall
        // with 10 s to connect gives 3000 ms for both.
        const long ms = std::max(1L, std::lround(timeout * 1000.0));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(ms, std::lround(options_.connectTimeoutSeconds * 1000.0)));
    } else {
        // Without an overall limit the connection attempt is still bounded.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::lround(options_.connectTimeoutSeconds * 1000.0));
    }

    if (r.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        // Every other method carries its body, empty or not, with its length stated.
        if (r.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        // The size is given so that libcurl does not measure the body with strlen, which would cut
        // it at a zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // libcurl keeps this pointer without copying the data. The body lives in the WebRequest,
        // which the Transfer holds on to.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
    }

    curl_slist* headers = nullptr;
    auto add = [&headers](const std::string& line) {
        // A failed append returns null and leaves the old list intact, so the old pointer is kept
        // rather than overwritten and leaked.
        if (curl_slist* grown = curl_slist_append(headers, line.c_str())) headers = grown;
    };
    // libcurl reads "Name;" as a header with an empty value, while "Name:" would take the header
    // out.
    for (const auto& header : r.headers) add(header.name + (header.value.empty() ? ";" : ": " + header.value));
    add("Expect:"); // no 100-continue round trip before larger bodies
    if (r.method != "GET" && !hasHeader(r, "Content-Type")) add("Content-Type:"); // no made-up form type
    // The list is not copied by libcurl, so the Transfer owns it until the request ends.
    transfer->headers.reset(headers);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        webRequest->Fail("libcurl refused the request");
        return webRequest;
    }
    webRequest->SetAbortHandler([this, easy] { cancel(easy); });
    transfers_.emplace(easy, std::move(transfer));
    return webRequest;
}

void CurlHttpClient::Poll() {
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        // Detaching a handle invalidates its message, so handle and result are passed by value
        // before finish does that.
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
}

// With nothing to wait on it falls back to the base class's short sleep. Otherwise the wait is
// held between 0 and 1000 ms: 0.05 s gives 50 ms, 2.5 s gives 1000 ms.
void CurlHttpClient::waitForActivity(double seconds) {
    if (!multi_ || transfers_.empty()) return HttpClient::waitForActivity(seconds);
    const int ms = static_cast<int>(std::clamp(std::lround(seconds * 1000.0), 0L, 1000L));
    curl_multi_poll(multi_, nullptr, 0, ms, nullptr);
}

void CurlHttpClient::finish(void* easy, int result) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    // Taken out of the map and detached before the request hears of its end, so code run by
    // Complete or Fail no longer finds this transfer in flight. The local pointer frees it on
    // return.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers_.erase(it);
    curl_multi_remove_handle(multi_, easy);

    const auto code = static_cast<CURLcode>(result);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer->easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // The whole 3xx range fails here, 304 included. Statuses such as 404 or 500 are completed
        // answers, and the caller must look at the status.
        if (status >= 300 && status < 400) {
            const HttpRequest& r = transfer->request->request();
            engine::Log::Warning("http: " + r.method + " " + r.url + " was redirected with status " + std::to_string(status) +
                                 "; redirects are not followed");
            transfer->request->Fail("redirected with status " + std::to_string(status) + "; not followed");
        } else {
            transfer->request->Complete(status, std::move(transfer->body));
        }
    } else if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // tooLarge is set when write() stopped the body, for which libcurl itself reports just a
        // write error; the curl code covers a declared length over the limit.
        transfer->request->Fail("the answer is larger than " + std::to_string(transfer->limit) + " bytes");
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        transfer->request->Fail(std::string("timed out: ") + transfer->errorBuffer);
    } else {
        // The buffer can be empty for some errors, and then libcurl's general text for the code is
        // used.
        transfer->request->Fail(transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code));
    }
}

// Drops the transfer without calling Complete or Fail, since the request itself asked for the
// abort.
void CurlHttpClient::cancel(void* easy) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(it->second); // outlives the removal below
    transfers_.erase(it);
    curl_multi_remove_handle(multi_, easy);
}

} // namespace platform
