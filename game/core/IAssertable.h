#pragma once
// Things that can say whether they are usable; the assertion helpers check them.
#include <concepts>

namespace Kalvo {

class IAssertable {
public:
    virtual ~IAssertable() = default;
    virtual bool IsValid() const = 0;
};

// Value types (such as SHash) take part without a virtual table.
template <class T>
concept Assertable = requires(const T& t) {
    { t.IsValid() } -> std::convertible_to<bool>;
};

}  // namespace Kalvo
