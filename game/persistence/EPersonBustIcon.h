#pragma once
// The icon drawn on a person shown as a bust.
namespace Kalvo::Model {

enum class EPersonBustIcon { None = 0, Call = 1, Chat = 2 };

}  // namespace Kalvo::Model
