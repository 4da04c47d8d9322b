#pragma once
// One HTTP(S) request over libcurl, advanced without threads: the main loop calls Poll() once a
// frame (or a tool calls Wait()). Reports progress in bytes and as a fraction, resumes partial
// files with a range request, and ends with an HttpResult and the server's response code.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

namespace Engine {

class HttpTransfer {
public:
    // Starts the request at once (the first bytes move on the first Poll).
    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Moves the transfer on without blocking; true once it has ended.
    bool Poll();
    // Blocks until the transfer has ended.
    void Wait();
    // Ends a running transfer as a ConnectionError "aborted"; a partial file is kept.
    void Abort();

    bool isDone() const { return _result != HttpResult::InProgress; }
    HttpResult result() const { return _result; }
    bool succeeded() const { return _result == HttpResult::Success; }
    // The last HTTP status received; 0 when no answer arrived.
    long responseCode() const { return _responseCode; }
    // Why it failed, empty on success.
    const std::string& error() const { return _error; }

    // Bytes of the resource held so far, counting a resumed file's earlier part.
    std::uint64_t bytesReceived() const { return _offset + _received; }
    // Size of the whole resource; 0 while unknown.
    std::uint64_t totalBytes() const { return _total; }
    // 0..1; 1 once succeeded.
    float progress() const;
    // Bytes that were already on disk when a resumed transfer began (0 after a restart from zero).
    std::uint64_t resumedFrom() const { return _offset; }

    // The body when no destination was given (or an error page, capped).
    const std::string& body() const { return _body; }
    const HttpRequest& request() const { return _request; }

    // Raises HttpError with the result, response code and URL unless the transfer succeeded.
    void ThrowIfFailed() const;

private:
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, long long dlTotal, long long dlNow, long long, long long);
    bool BeginBody();
    void Finish(int curlCode);
    void Fail(HttpResult result, std::string error);

    HttpRequest _request;
    void* _easy = nullptr;
    void* _multi = nullptr;
    std::FILE* _file = nullptr;
    bool _bodyStarted = false;
    bool _toFile = false;
    bool _localFailure = false;
    HttpResult _result = HttpResult::InProgress;
    long _responseCode = 0;
    std::string _error;
    std::string _body;
    std::uint64_t _offset = 0;    // bytes kept from an earlier partial file
    std::uint64_t _received = 0;  // body bytes of this response
    std::uint64_t _written = 0;   // body bytes of this response taken in so far
    std::uint64_t _total = 0;
    long long _rangeStart = -1;  // from Content-Range, -1 when absent
    long long _rangeTotal = -1;
    std::chrono::steady_clock::time_point _lastActivity;  // for the stall timeout
};

}  // namespace Engine
