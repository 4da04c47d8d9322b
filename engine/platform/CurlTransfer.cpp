/*
 * Runs one HTTP request with all of its work done inside Poll, on the caller's thread. The
 * constructor configures the easy handle and adds it to the multi handle; each Poll lets libcurl
 * move data, and libcurl calls OnHeader, OnWrite and OnProgress back during that call. The first
 * body bytes go through BeginBody, which picks a file or memory as the target. A transfer ends in
 * Finish when libcurl reports it done, or in Fail when a local check, a stall or Abort stops it.
 * The first result recorded by Fail stands.
 */
#include "engine/platform/CurlTransfer.h"

#include <curl/curl.h>

#include <cstring>
#include <system_error>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

// With a destination set, a body that does not go to the file is kept only until it reaches this
// size. The check comes before the append, so the last block may run past it. Requests without a
// destination have no such cap.
constexpr std::size_t kMaxErrorBody = 64 * 1024;

void GlobalInit() {
    // The static initialiser runs once even with several threads, and its outcome is kept: after a
    // failure every later transfer throws as well.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!done) throw Error("libcurl could not be initialised");
}

CURL* Easy(void* p) { return static_cast<CURL*>(p); }
CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The object's address is handed to libcurl as callback data, so it must not change while the
// handles live.
CurlTransfer::CurlTransfer(HttpRequest request) : HttpTransfer(std::move(request)) {
    GlobalInit();

    _easy = curl_easy_init();
    _multi = curl_multi_init();
    if (!_easy || !_multi) throw Error("libcurl handle could not be created");
    CURL* e = Easy(_easy);
    curl_easy_setopt(e, CURLOPT_URL, _request.url.c_str());
    // Redirects are held to the same two protocols, so a server cannot send the transfer on to a
    // file or FTP address.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, _request.timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, _request.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    // libcurl calls the progress function only when this is switched off.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (_request.method == HttpRequest::Method::Head) curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    if (!_request.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, _request.caFile.c_str());

    if (_request.resume && !_request.destination.empty()) {
        std::error_code ec;
        // A missing file sets ec instead of throwing, and the download then starts from zero. A
        // file of 1000 bytes gives the range "1000-", which asks for everything from byte 1000 on.
        auto size = std::filesystem::file_size(_request.destination, ec);
        if (!ec && size > 0) {
            _offset = size;
            // A plain Range header: curl's own resume refuses servers that answer 200.
            const std::string range = std::to_string(size) + "-";
            curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
        }
    }
    curl_multi_add_handle(Multi(_multi), e);
    // The stall clock starts here, so time spent connecting counts too.
    _lastActivity = std::chrono::steady_clock::now();
}

CurlTransfer::~CurlTransfer() {
    Abort();
    // libcurl wants this order: take the easy handle out of the multi handle, free it, then free
    // the multi handle.
    if (_multi && _easy) curl_multi_remove_handle(Multi(_multi), Easy(_easy));
    if (_easy) curl_easy_cleanup(Easy(_easy));
    if (_multi) curl_multi_cleanup(Multi(_multi));
}

bool CurlTransfer::Poll() {
    if (isDone()) return true;
    int running = 0;
    curl_multi_perform(Multi(_multi), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(_multi), &left)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == _easy) Finish(msg->data.result);
    }
    // Checked after the perform call, so data that arrived in this round counts first. A limit of
    // 0 or less turns the check off.
    if (!isDone() && _request.stallTimeoutMs > 0 &&
        std::chrono::steady_clock::now() - _lastActivity > std::chrono::milliseconds(_request.stallTimeoutMs))
        Fail(HttpResult::ConnectionError, "no data received for " + std::to_string(_request.stallTimeoutMs) + " ms");
    return isDone();
}

// Sleeps until there is socket activity or 50 ms have passed, so the stall check still runs while
// the server is silent.
void CurlTransfer::Wait() {
    while (!Poll()) curl_multi_poll(Multi(_multi), nullptr, 0, 50, nullptr);
}

void CurlTransfer::Abort() {
    if (isDone()) return;
    Fail(HttpResult::ConnectionError, "aborted");
}

// libcurl passes one header line per call without a terminating zero, hence the view with a
// length. Returning anything but n would end the transfer.
std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    const std::size_t n = size * count;
    t->_lastActivity = std::chrono::steady_clock::now();
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect, or the first one): forget the previous range.
        t->_rangeStart = t->_rangeTotal = -1;
        return n;
    }
    // Header names ignore case, so the lowered copy serves for matching only.
    const std::string lower = Lower(line);
    if (lower.rfind("content-range:", 0) == 0) {
        long long start = -1, end = -1, total = -1;
        const char* p = line.data() + std::strlen("content-range:");
        if (std::sscanf(std::string(p, line.end()).c_str(), " bytes %lld-%lld/%lld", &start, &end, &total) >= 2) {
            t->_rangeStart = start;
            t->_rangeTotal = total;
        }
    }
    return n;
}

// Called by OnWrite for the first body block, when the status and headers are known. A 2xx answer
// with a destination goes to the file, other answers to memory, so an error page never overwrites
// the file.
bool CurlTransfer::BeginBody() {
    _bodyStarted = true;
    curl_easy_getinfo(Easy(_easy), CURLINFO_RESPONSE_CODE, &_responseCode);
    const bool ok = _responseCode >= 200 && _responseCode < 300;
    _toFile = ok && !_request.destination.empty();
    if (!_toFile) return true;
    const bool append = _responseCode == 206 && _offset > 0;
    // Appending from another position would leave a gap or repeat bytes. A 206 without a
    // Content-Range has start -1 and is refused too.
    if (append && _rangeStart != static_cast<long long>(_offset)) {
        Fail(HttpResult::DataProcessingError, "server answered a different range than asked");
        return false;
    }
    // The server sent the whole content, so the old bytes no longer count and "wb" below replaces
    // them.
    if (!append) _offset = 0;
    std::error_code ec;
    // The error code is not looked at: if the directory is missing, opening the file fails just
    // below.
    if (_request.destination.has_parent_path()) std::filesystem::create_directories(_request.destination.parent_path(), ec);
    _file = std::fopen(_request.destination.c_str(), append ? "ab" : "wb");
    if (!_file) {
        Fail(HttpResult::DataProcessingError, "cannot write " + _request.destination.string());
        return false;
    }
    return true;
}

std::size_t CurlTransfer::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    const std::size_t n = size * count;
    // Taking fewer bytes than offered makes libcurl stop the transfer with a write error.
    if (t->isDone()) return 0;
    if (!t->_bodyStarted && !t->BeginBody()) return 0;
    const std::uint64_t limit = t->_request.maxBytes;
    // The limit covers the whole file, with the part already on disk: 1000 old, 3000 written and
    // 2000 new bytes exceed a limit of 5000. The test precedes the write, so the block that goes
    // over is not stored.
    if (limit > 0 && t->_responseCode >= 200 && t->_responseCode < 300 && t->_offset + t->_written + n > limit) {
        t->Fail(HttpResult::DataProcessingError, "the answer is larger than the expected " + std::to_string(limit) + " bytes");
        return 0;
    }
    t->_written += n;
    if (t->_toFile) {
        if (std::fwrite(data, 1, n, t->_file) != n) {
            t->Fail(HttpResult::DataProcessingError, "cannot write " + t->_request.destination.string());
            return 0;
        }
    } else if (t->_body.size() < kMaxErrorBody || t->_request.destination.empty()) {
        t->_body.append(data, n);
    }
    return n;
}

int CurlTransfer::OnProgress(void* self, long long dlTotal, long long dlNow, long long, long long) {
    auto* t = static_cast<CurlTransfer*>(self);
    if (t->isDone()) return 1;
    // libcurl calls this regularly even when nothing arrives, so only a changed count restarts the
    // stall clock.
    if (static_cast<std::uint64_t>(dlNow) != t->_received) t->_lastActivity = std::chrono::steady_clock::now();
    t->_received = static_cast<std::uint64_t>(dlNow);
    // Content-Range gives the size of the whole file, while dlTotal covers only this response. For
    // a 206 the old bytes are added: 1000 + 4000 = 5000. A dlTotal of 0 means unknown and leaves
    // the total alone.
    if (t->_rangeTotal > 0) t->_total = static_cast<std::uint64_t>(t->_rangeTotal);
    else if (dlTotal > 0) t->_total = (t->_bodyStarted && t->_responseCode == 206 ? t->_offset : 0) + static_cast<std::uint64_t>(dlTotal);
    return 0;
}

void CurlTransfer::Finish(int curlCode) {
    if (_file) {
        if (std::fclose(_file) != 0 && !_localFailure) Fail(HttpResult::DataProcessingError, "cannot write file");
        _file = nullptr;
    }
    // After a callback has refused data, libcurl reports a plain write error here; the more exact
    // result from Fail is kept.
    if (isDone()) return;
    curl_easy_getinfo(Easy(_easy), CURLINFO_RESPONSE_CODE, &_responseCode);
    curl_off_t got = 0;
    if (curl_easy_getinfo(Easy(_easy), CURLINFO_SIZE_DOWNLOAD_T, &got) == CURLE_OK && _toFile) _received = static_cast<std::uint64_t>(got);
    if (curlCode != CURLE_OK) {
        _result = HttpResult::ConnectionError;
        _error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (_responseCode >= 400 || _responseCode < 200) {
        _result = HttpResult::ProtocolError;
        _error = "HTTP " + std::to_string(_responseCode);
    } else {
        if (!_bodyStarted && _request.method == HttpRequest::Method::Get && !_request.destination.empty()) {
            // An empty body still leaves its (empty) file behind.
            _bodyStarted = true;
            if (std::FILE* f = std::fopen(_request.destination.c_str(), "wb")) std::fclose(f);
            _offset = 0;
        }
        _result = HttpResult::Success;
        // Without a length from the server the total may still be too low, so it is raised to what
        // came in.
        if (_total < bytesReceived()) _total = bytesReceived();
    }
}

// Closes the file but leaves the partial content on disk, where a later request with resume can
// pick it up.
void CurlTransfer::Fail(HttpResult result, std::string error) {
    if (_file) {
        std::fclose(_file);
        _file = nullptr;
    }
    _localFailure = result == HttpResult::DataProcessingError;
    _result = result;
    _error = std::move(error);
    if (_responseCode == 0 && _easy) curl_easy_getinfo(Easy(_easy), CURLINFO_RESPONSE_CODE, &_responseCode);
}

}  // namespace Engine
