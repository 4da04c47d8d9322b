#pragma once
// One field declaration serves every reader and writer: components, data assets and save records
// implement `void Fields(Engine::Visitor&)` and call `v("key", field)` for each field in order.
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/serialize/EnumRange.h"

namespace Engine {

class Visitor;
class GameObject;

template <class T>
concept HasFields = requires(T& t, Visitor& v) { t.Fields(v); };

// A type may map itself to a different shape with `void VisitAs(Visitor&, std::string_view key)`.
template <class T>
concept HasVisitAs = requires(T& t, Visitor& v, std::string_view k) { t.VisitAs(v, k); };

// Reads or writes a tree of named values. When reading, a missing key (or a value of another kind,
// or one the field cannot hold) leaves the field as it was; unknown keys are ignored. Array
// elements are visited with key "".
class Visitor {
public:
    virtual ~Visitor() = default;
    virtual bool Reading() const = 0;

    virtual void Value(std::string_view key, bool& v) = 0;
    virtual void Value(std::string_view key, std::int64_t& v) = 0;
    virtual void Value(std::string_view key, double& v) = 0;
    virtual void Value(std::string_view key, std::string& v) = 0;
    // Integers of a narrower type and enumerations. Reading, a value outside [min, max] leaves `v`
    // as it was; readers that report refused values override this.
    virtual void Integer(std::string_view key, std::int64_t& v, std::int64_t min, std::int64_t max) {
        std::int64_t n = v;
        Value(key, n);
        if (n >= min && n <= max) v = n;
    }
    // Floats get their own hook so writers can print them at float precision.
    virtual void Value(std::string_view key, float& v) {
        double d = v;
        Value(key, d);
        if (Reading()) v = static_cast<float>(d);
    }

    // Begin* return false when reading and the key is absent or not of that kind; End* is then skipped.
    virtual bool BeginObject(std::string_view key) = 0;
    virtual void EndObject() = 0;
    // Writing: `count` is the element count. Reading: it receives the count found.
    virtual bool BeginArray(std::string_view key, std::size_t& count) = 0;
    virtual void EndArray() = 0;

    // Reading only: true when the value `key` names is an array, so a type can accept two shapes.
    virtual bool PeekIsArray(std::string_view key) {
        (void)key;
        return false;
    }

    // A reference to a scene object or component (`Ref<T>` visits itself through this). Scene
    // readers call `bind` once every object of the file exists; other visitors skip the field.
    using BindReference = std::function<void(GameObject* object, std::string_view componentType)>;
    virtual void Reference(std::string_view key, const BindReference& bind) {
        (void)key;
        (void)bind;
    }

    template <class T>
    Visitor& operator()(std::string_view key, T& value);
};

// The int64 values an integer type holds.
template <class T>
constexpr std::int64_t LowestOf() {
    if constexpr (std::is_signed_v<T>) return std::numeric_limits<T>::min();
    else return 0;
}
template <class T>
constexpr std::int64_t HighestOf() {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t))
        return std::numeric_limits<std::int64_t>::max();
    else return static_cast<std::int64_t>(std::numeric_limits<T>::max());
}

template <class E>
concept HasValidRange = requires(E e) {
    { ValidRange(e) } -> std::same_as<EnumRange<E>>;
};

// The values an enumeration read from a file may take (see EnumRange.h).
template <class E>
constexpr std::pair<std::int64_t, std::int64_t> ValuesOf() {
    if constexpr (HasValidRange<E>) {
        constexpr EnumRange<E> r = ValidRange(E{});
        return {static_cast<std::int64_t>(r.first), static_cast<std::int64_t>(r.last)};
    } else {
        using U = std::underlying_type_t<E>;
        return {LowestOf<U>(), HighestOf<U>()};
    }
}

template <class T>
void Visit(Visitor& v, std::string_view key, T& value) {
    if constexpr (HasVisitAs<T>) {
        value.VisitAs(v, key);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t> ||
                         std::is_same_v<T, double> || std::is_same_v<T, float> ||
                         std::is_same_v<T, std::string>) {
        v.Value(key, value);
    } else if constexpr (std::is_enum_v<T>) {
        auto n = static_cast<std::int64_t>(value);
        constexpr auto range = ValuesOf<T>();
        v.Integer(key, n, range.first, range.second);
        if (v.Reading()) value = static_cast<T>(n);
    } else if constexpr (std::is_integral_v<T>) {
        // A number the field cannot hold leaves it as it was rather than wrapping around.
        auto n = static_cast<std::int64_t>(value);
        v.Integer(key, n, LowestOf<T>(), HighestOf<T>());
        if (v.Reading()) value = static_cast<T>(n);
    } else if constexpr (HasFields<T>) {
        if (v.BeginObject(key)) {
            value.Fields(v);
            v.EndObject();
        }
    } else {
        static_assert(sizeof(T) == 0, "type has no Fields(Visitor&), VisitAs or Visit overload");
    }
}

template <class T, class A>
void Visit(Visitor& v, std::string_view key, std::vector<T, A>& items) {
    std::size_t count = items.size();
    if (!v.BeginArray(key, count)) return;
    if (v.Reading()) items.assign(count, T{});
    for (auto& item : items) Visit(v, "", item);
    v.EndArray();
}

template <class T, std::size_t N>
void Visit(Visitor& v, std::string_view key, std::array<T, N>& items) {
    std::size_t count = N;
    if (!v.BeginArray(key, count)) return;
    for (std::size_t i = 0; i < N && i < count; ++i) Visit(v, "", items[i]);
    v.EndArray();
}

template <class T>
Visitor& Visitor::operator()(std::string_view key, T& value) {
    Visit(*this, key, value);
    return *this;
}

}  // namespace Engine
