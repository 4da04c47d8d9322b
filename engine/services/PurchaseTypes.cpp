/*
 * Converts the failure reasons to and from their names through two tables, one per enumeration, in
 * which a name's position is the enumerator's number. The public overloads only choose the table.
 */
#include "engine/services/PurchaseTypes.h"

#include <array>

namespace Engine {

namespace {
// The order must follow the enumerators' values; a name out of place would give the wrong reason
// in both directions.
constexpr std::array<std::string_view, 3> kInitNames = {"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"};
constexpr std::array<std::string_view, 8> kPurchaseNames = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable", "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};

template <class E, std::size_t N>
std::string Name(const std::array<std::string_view, N>& names, E value) {
    // A negative value becomes a huge index, so it too is written as a number.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? std::string(names[i]) : std::to_string(static_cast<int>(value));
}

// The match is exact, including case; `out` keeps its value when nothing matches.
template <class E, std::size_t N>
bool Parse(const std::array<std::string_view, N>& names, std::string_view name, E& out) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}
}  // namespace

std::string ToString(InitializationFailureReason reason) { return Name(kInitNames, reason); }
std::string ToString(PurchaseFailureReason reason) { return Name(kPurchaseNames, reason); }
bool TryParse(std::string_view name, InitializationFailureReason& reason) { return Parse(kInitNames, name, reason); }
bool TryParse(std::string_view name, PurchaseFailureReason& reason) { return Parse(kPurchaseNames, name, reason); }

}  // namespace Engine
