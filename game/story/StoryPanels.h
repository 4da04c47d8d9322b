#pragma once
// The dialog screen's panels, as the story commands find them: an error when the screen is not loaded.
namespace Kalvo::View::DialogSystem {
class DialogSystemPanels;
}

namespace Kalvo::Model::Ink {

View::DialogSystem::DialogSystemPanels& StoryPanels();

}  // namespace Kalvo::Model::Ink
