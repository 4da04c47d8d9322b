#pragma once
// The buttons a popup answers with.
namespace Kalvo::View {

enum class EPopupButtons { Close = 0, Left = 1, Right = 2 };

}  // namespace Kalvo::View
