/*
 * Decides whether one JSON value may go into a bool, integer or double field, and words the log
 * line when it may not. A check writes its `out` only on success and hands back the reason
 * otherwise, so the caller's old value survives a refusal. The checks themselves log nothing: the
 * reader, which knows the field's path, passes the reason on to Report. A nullopt answer covers
 * null too, so it does not prove that `out` was written.
 */
#include "engine/serialize/FieldRules.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/serialize/Utf8.h"

namespace Engine::FieldRules {

namespace {

using EKind = JsonDocument::EKind;

std::string Describe(const Seen& v) {
    switch (v.kind) {
        case EKind::Null: return "null";
        case EKind::False: return "false";
        case EKind::True: return "true";
        case EKind::Int: return std::to_string(v.i);
        case EKind::UInt: return std::to_string(v.u);
        case EKind::Double: {
            if (!std::isfinite(v.d)) return "a number beyond the range of a double";
            // The shortest round-trip form of a double takes at most 24 characters, so the
            // conversion cannot run out of room and `ec` needs no test.
            char buf[32];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.d);
            return std::string(buf, end);
        }
        case EKind::String: {
            constexpr std::size_t kShown = 40;
            // The cut counts bytes and may split a multi-byte character, so the repair has to come
            // after it.
            std::string text = Utf8::Repaired(v.s.substr(0, kShown));
            return "\"" + text + (v.s.size() > kShown ? "...\"" : "\"");
        }
        case EKind::Object: return "an object";
        case EKind::Array: return "an array";
    }
    return "a value";
}

std::string OutOfRange(std::int64_t min, std::int64_t max) {
    return "out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
}

}  // namespace

std::optional<std::string> Bool(const Seen& value, bool& out) {
    if (value.kind == EKind::True || value.kind == EKind::False) {
        out = value.kind == EKind::True;
        return std::nullopt;
    }
    return Kind(value, EKind::True, "a boolean");
}

std::optional<std::string> Integer(const Seen& value, std::int64_t& out, std::int64_t min, std::int64_t max) {
    std::int64_t n;
    switch (value.kind) {
        case EKind::Null: return std::nullopt;
        case EKind::Int: n = value.i; break;
        case EKind::True: n = 1; break;
        case EKind::False: n = 0; break;
        case EKind::UInt: return OutOfRange(min, max);
        case EKind::Double: {
            const double d = value.d;
            // The literal is exactly 2^63 as a double: -2^63 fits an int64 and 2^63 does not,
            // hence `<` on one side and `>=` on the other. The test must precede the cast, which
            // is undefined for a value out of range.
            if (!std::isfinite(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return OutOfRange(min, max);
            // 3.0 and 1e3 pass as 3 and 1000; 2.5 is refused rather than rounded.
            if (d != std::trunc(d)) return std::string("not a whole number");
            n = static_cast<std::int64_t>(d);
            break;
        }
        default: return std::string("not a number");
    }
    if (n < min || n > max) return OutOfRange(min, max);
    out = n;
    return std::nullopt;
}

std::optional<std::string> Number(const Seen& value, double& out) {
    switch (value.kind) {
        case EKind::Null: return std::nullopt;
        case EKind::Int: out = static_cast<double>(value.i); return std::nullopt;
        case EKind::UInt: out = static_cast<double>(value.u); return std::nullopt;
        case EKind::Double:
            // "1e400" arrives here as an infinity; "1e-400" arrives as 0 and is stored.
            if (!std::isfinite(value.d)) return std::string("out of range");
            out = value.d;
            return std::nullopt;
        default: return std::string("not a number");
    }
}

std::optional<std::string> Kind(const Seen& value, JsonDocument::EKind kind, std::string_view what) {
    if (value.kind == kind || value.kind == EKind::Null) return std::nullopt;
    return "not " + std::string(what);
}

void Report(std::string_view path, const Seen& value, std::string_view why) {
    Log::Write(LogLevel::Warning, "JSON field \"" + Utf8::Repaired(path) + "\" holds " + Describe(value) + ", " +
                                      std::string(why) + "; left as it was");
}

}  // namespace Engine::FieldRules
