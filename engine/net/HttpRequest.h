#pragma once
// What to fetch and where to put it; the input of an HttpTransfer.
#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

struct HttpRequest {
    enum class Method { Get, Head };

    std::string url{};  // http:// or https:// only
    Method method = Method::Get;
    long timeoutMs = 0;  // the whole request; 0 = no limit
    long connectTimeoutMs = 15000;
    // Fails the transfer (a ConnectionError) when no byte arrives for this long; 0 = wait forever.
    // Unlike timeoutMs it lets a slow but moving download of any size finish.
    long stallTimeoutMs = 0;
    // The resource may not be larger than this (counting a resumed file's earlier part): a longer
    // answer ends as a DataProcessingError. 0 = no limit.
    std::uint64_t maxBytes = 0;
    // PEM file of the certificate authorities to trust for https instead of the system's; empty:
    // the system's. Peers are always verified.
    std::filesystem::path caFile{};
    // Empty: the body is kept in memory. Otherwise the body is written to this file.
    std::filesystem::path destination{};
    // Continue a partial destination file with a range request. A server that ignores the range
    // answers 200 and the file is rewritten from the start.
    bool resume = false;
};

}  // namespace Engine
