#pragma once
// The story the game ships: its id names its save files and is the catalog label of its content.
namespace Kalvo::Model::Flowables {

inline constexpr const char* kLabelStory = "redline";

}  // namespace Kalvo::Model::Flowables
