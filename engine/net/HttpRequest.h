#pragma once
// What to fetch and where to put it; the input of an HttpTransfer.
#include <filesystem>
#include <string>

namespace Engine {

struct HttpRequest {
    enum class Method { Get, Head };

    std::string url{};  // http:// or https:// only
    Method method = Method::Get;
    long timeoutMs = 0;  // the whole request; 0 = no limit
    long connectTimeoutMs = 15000;
    // Empty: the body is kept in memory. Otherwise the body is written to this file.
    std::filesystem::path destination{};
    // Continue a partial destination file with a range request. A server that ignores the range
    // answers 200 and the file is rewritten from the start.
    bool resume = false;
};

}  // namespace Engine
