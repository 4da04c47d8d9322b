#pragma once
// A failed HTTP request: carries the server's response code (0 when no answer arrived).
#include <string>

#include "engine/core/Errors.h"
#include "engine/net/HttpResult.h"

namespace Engine {

struct HttpError : Error {
    HttpError(const std::string& message, HttpResult result, long responseCode, std::string url)
        : Error(message), _result(result), _responseCode(responseCode), _url(std::move(url)) {}

    HttpResult result() const { return _result; }
    long responseCode() const { return _responseCode; }
    const std::string& url() const { return _url; }

private:
    HttpResult _result;
    long _responseCode;
    std::string _url;
};

}  // namespace Engine
