/*
 * Connects callers to a transport chosen at run time: a back end installs a starter function, and
 * Start hands it each request and returns the transfer it makes. The base constructor checks the
 * address, so a back end's transfer cannot exist with a refused one. Progress and failure reports
 * only read the fields that the back end fills in.
 */
#include "engine/net/HttpTransfer.h"

#include "engine/core/Errors.h"
#include "engine/net/HttpError.h"

namespace Engine {

namespace {

// Never destroyed, so code that runs at exit can still use it.
HttpTransfer::Starter& Installed() {
    static auto& start = *new HttpTransfer::Starter;
    return start;
}

}  // namespace

std::unique_ptr<HttpTransfer> HttpTransfer::Start(HttpRequest request) {
    if (!Installed()) throw InvalidOperationError("no HTTP back end: the program does not link the platform library");
    return Installed()(std::move(request));
}

void HttpTransfer::InstallBackend(Starter start) { Installed() = std::move(start); }

HttpTransfer::HttpTransfer(HttpRequest request) : _request(std::move(request)) {
    if (_request.url.rfind("http://", 0) != 0 && _request.url.rfind("https://", 0) != 0)
        throw ArgumentError("not an http or https address: " + _request.url);
}

float HttpTransfer::progress() const {
    if (_result == HttpResult::Success) return 1.f;
    // An unknown size shows as no progress and keeps the division below from having a zero
    // divisor.
    if (_total == 0) return 0.f;
    const double f = static_cast<double>(bytesReceived()) / static_cast<double>(_total);
    return static_cast<float>(f > 1 ? 1 : f);
}

void HttpTransfer::ThrowIfFailed() const {
    // A transfer still in progress has not succeeded either, so calling this before the end throws
    // too.
    if (succeeded()) return;
    std::string message = "HTTP request failed: " + _request.url + " (" + std::string(HttpResultName(_result));
    if (_responseCode != 0) message += ", response code " + std::to_string(_responseCode);
    if (!_error.empty()) message += ", " + _error;
    message += ")";
    throw HttpError(message, _result, _responseCode, _request.url);
}

}  // namespace Engine
