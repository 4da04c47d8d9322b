#pragma once
// One HTTP(S) request, advanced without threads: the main loop calls Poll() once a frame (or a
// tool calls Wait()). Reports progress in bytes and as a fraction, resumes partial files with a
// range request, and ends with an HttpResult and the server's response code. The transport is a
// back end of the platform library, installed when a program starts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

namespace Engine {

class HttpTransfer {
public:
    using Starter = std::function<std::unique_ptr<HttpTransfer>(HttpRequest)>;
    // Starts the request at once on the installed back end (the first bytes move on the first
    // Poll). An address that is not http:// or https:// is an ArgumentError; a program without
    // a back end gets an InvalidOperationError.
    static std::unique_ptr<HttpTransfer> Start(HttpRequest request);
    static void InstallBackend(Starter start);

    virtual ~HttpTransfer() = default;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Moves the transfer on without blocking; true once it has ended.
    virtual bool Poll() = 0;
    // Blocks until the transfer has ended.
    virtual void Wait() = 0;
    // Ends a running transfer as a ConnectionError "aborted"; a partial file is kept.
    virtual void Abort() = 0;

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

protected:
    // Refuses addresses that are not http:// or https:// (ArgumentError).
    explicit HttpTransfer(HttpRequest request);

    // What a back end reports as the transfer moves on.
    HttpRequest _request;
    HttpResult _result = HttpResult::InProgress;
    long _responseCode = 0;
    std::string _error;
    std::string _body;
    std::uint64_t _offset = 0;    // bytes kept from an earlier partial file
    std::uint64_t _received = 0;  // body bytes of this response
    std::uint64_t _total = 0;
};

}  // namespace Engine
