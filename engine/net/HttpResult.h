#pragma once
// How an HTTP request ended, in the words callers log ("ConnectionError", ...).
#include <string_view>

namespace Engine {

enum class HttpResult {
    InProgress,
    Success,
    // No answer: unreachable host, refused connection, timeout, or a transfer cut short.
    ConnectionError,
    // The server answered with an error status (4xx, 5xx).
    ProtocolError,
    // The answer arrived but could not be used (a local file could not be written, a bad checksum).
    DataProcessingError,
};

std::string_view HttpResultName(HttpResult result);

}  // namespace Engine
