/*
 * Enters the UI, animator and timeline components in the component registry under their class
 * names, then adds the animation track type. Base classes such as Selectable and LayoutGroup are
 * absent, since only the concrete controls and groups are entered. A new component listed here
 * needs both its header and its own line.
 */
#include "engine/ui/PresentationTypes.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/timeline/AnimationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TrackTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {

void RegisterPresentationTypes() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<PlayableDirector>("PlayableDirector");
    // The lookup first keeps a repeated call from registering the track type twice, and leaves an
    // entry already present under that name in place.
    if (!TrackTypes::Find("Animation")) TrackTypes::Register("Animation", AnimationTrack::Type());
}

}  // namespace Engine
