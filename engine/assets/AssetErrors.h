#pragma once
// The asset catalog's failures. A failed operation reports an AssetOperationError whose inner
// exception says why; a failed bundle download is a RemoteProviderError carrying the HTTP
// response code (0 when no answer arrived, 200 when the answer arrived but was unusable).
#include <exception>
#include <string>

#include "engine/core/Errors.h"
#include "engine/net/HttpError.h"

namespace Engine {

// A standard nested exception: std::rethrow_if_nested reaches the inner one.
struct AssetOperationError : Error, std::nested_exception {
    // Takes the exception being handled (if any) as its inner one; prefer Wrap.
    explicit AssetOperationError(const std::string& message) : Error(message) {}
    std::exception_ptr InnerException() const { return nested_ptr(); }

    static std::exception_ptr Wrap(const std::string& message, const std::exception_ptr& inner) {
        if (!inner) return std::make_exception_ptr(AssetOperationError(message));
        try {
            std::rethrow_exception(inner);
        } catch (...) {
            return std::make_exception_ptr(AssetOperationError(message));
        }
    }
};

struct RemoteProviderError : HttpError {
    using HttpError::HttpError;
};

// The response code when `e` is a RemoteProviderError, else -1.
inline long RemoteResponseCode(const std::exception& e) {
    auto* remote = dynamic_cast<const RemoteProviderError*>(&e);
    return remote ? remote->responseCode() : -1;
}

// The first exception of type E among the inner exceptions of `outer`, starting at its first
// inner exception and following the chain (the outer exception itself is not examined).
// The result lives as long as `outer`.
template <class E>
const E* FindInnerException(const std::exception& outer) {
    auto* nested = dynamic_cast<const std::nested_exception*>(&outer);
    std::exception_ptr next = nested ? nested->nested_ptr() : nullptr;
    while (next) {
        const std::exception* current = nullptr;
        try {
            std::rethrow_exception(next);
        } catch (const E& e) {
            return &e;
        } catch (const std::exception& e) {
            current = &e;
        } catch (...) {
            return nullptr;
        }
        nested = dynamic_cast<const std::nested_exception*>(current);
        next = nested ? nested->nested_ptr() : nullptr;
    }
    return nullptr;
}

}  // namespace Engine
