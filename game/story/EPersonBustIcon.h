#pragma once
// The icon drawn over a person shown as a bust (a call or a chat message).
namespace Kalvo::Model::Ink {

enum class EPersonBustIcon { None = 0, Call = 1, Chat = 2 };

}  // namespace Kalvo::Model::Ink
