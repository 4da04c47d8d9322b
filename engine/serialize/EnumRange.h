#pragma once
// The values an enumeration read from a file may take. An enumeration declares them with an
// overload found by argument-dependent lookup, beside its definition:
//   constexpr Engine::EnumRange<EIcon> ValidRange(EIcon) { return {EIcon::None, EIcon::Chat}; }
// Readers leave a field as it was when the file holds a value outside the range. Without such a
// declaration the range is that of the enumeration's underlying type.
namespace Engine {

template <class E>
struct EnumRange {
    E first, last;
};

}  // namespace Engine
