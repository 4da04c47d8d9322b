#pragma once
// The HTTP back end over libcurl: one easy handle driven by a multi handle, so Poll never blocks.
// No curl type leaves this file pair.
#include <chrono>
#include <cstdio>

#include "engine/net/HttpTransfer.h"

namespace Engine {

class CurlTransfer final : public HttpTransfer {
public:
    explicit CurlTransfer(HttpRequest request);
    ~CurlTransfer() override;

    bool Poll() override;
    void Wait() override;
    void Abort() override;

private:
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, long long dlTotal, long long dlNow, long long, long long);
    bool BeginBody();
    void Finish(int curlCode);
    void Fail(HttpResult result, std::string error);

    void* _easy = nullptr;
    void* _multi = nullptr;
    std::FILE* _file = nullptr;
    bool _bodyStarted = false;
    bool _toFile = false;
    bool _localFailure = false;
    std::uint64_t _written = 0;  // body bytes of this response taken in so far
    long long _rangeStart = -1;  // from Content-Range, -1 when absent
    long long _rangeTotal = -1;
    std::chrono::steady_clock::time_point _lastActivity;  // for the stall timeout
};

}  // namespace Engine
