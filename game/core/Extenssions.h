#pragma once
// Small stateless helpers for strings, arrays and assertables used across the game.
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "game/core/IAssertable.h"

namespace Kalvo::Extenssions {

inline bool NotEmpty(std::string_view s) { return !s.empty(); }
inline bool NullEmpty(std::string_view s) { return s.empty(); }
inline bool NotEmpty(const char* s) { return s != nullptr && *s != '\0'; }
inline bool NullEmpty(const char* s) { return !NotEmpty(s); }

template <class T>
bool NotEmpty(const std::vector<T>* items) { return items != nullptr && !items->empty(); }
template <class T>
bool NotEmpty(const std::vector<T>& items) { return !items.empty(); }
template <class T>
bool NullEmpty(const std::vector<T>* items) { return !NotEmpty(items); }
template <class T>
bool NullEmpty(const std::vector<T>& items) { return items.empty(); }

// The caller guarantees a non-empty array.
template <class T>
const T& LastElement(const std::vector<T>& items) { return items.back(); }

template <class T>
void AssertNotEmpty(const std::vector<T>* items) {
    if (items == nullptr) throw Engine::ArgumentError("the array reference is null");
    if (items->empty()) throw Engine::ArgumentError("the array has no elements");
}
template <class T>
void AssertNotEmpty(const std::vector<T>& items) { AssertNotEmpty(&items); }

// "the string is null" / "the string is empty" as an invalid-program error.
void ThrowIfEmpty(const char* s);
void ThrowIfEmpty(std::string_view s);

// Every double quote becomes a backslash and a double quote.
std::string EscapeQuotas(std::string_view s);

}  // namespace Kalvo::Extenssions

namespace Kalvo::ExtenssionsAssertables {

template <Assertable T>
void ThrowIfEmpty(const T* value) {
    if (value == nullptr) throw Engine::ArgumentError("assertable object is null");
    if (!value->IsValid())
        throw Engine::ArgumentError("assertable invalid (" + Engine::ShortTypeName(typeid(*value)) + ")");
}
template <Assertable T>
void ThrowIfEmpty(const T& value) { ThrowIfEmpty(&value); }
template <Assertable T>
void Assert(const T& value) { ThrowIfEmpty(&value); }

}  // namespace Kalvo::ExtenssionsAssertables
