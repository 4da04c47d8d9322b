/*
 * Binds the names of the UI components to their C++ classes, in one function that has to run
 * before a scene using those names is loaded; LoadUiDemo calls it for that reason. The engine's
 * presentation types go in first, then the components, and last the timeline track, which has a
 * registry of its own.
 */
#include "game/ui/UiTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/PresentationTypes.h"
#include "game/ui/AnimatorUIPanel.h"
#include "game/ui/HubAnimatorUIPanel.h"
#include "game/ui/IngamePopups.h"
#include "game/ui/IntroPanel.h"
#include "game/ui/LoadingTextIndicator.h"
#include "game/ui/PopupAdWatched.h"
#include "game/ui/PopupEndEpisode.h"
#include "game/ui/PopupGenericError.h"
#include "game/ui/ProgressBarSegmented.h"
#include "game/ui/UIChildLayoutRebuilder.h"
#include "game/ui/UIDelayElementVisible.h"
#include "game/ui/UIOverlayPanel.h"
#include "game/ui/UIPopupPanel.h"
#include "game/ui/UITwiner.h"
#include "game/ui/UITwinerPanel.h"
#include "game/ui/UITwinerPlayer.h"
#include "game/ui/UITwinerTimelinePanel.h"
#include "game/ui/UITwinerTrack.h"
#include "game/ui/UiDemoController.h"

namespace Kalvo::View {

void RegisterUiTypes() {
    using Engine::ComponentRegistry;
    Engine::RegisterPresentationTypes();
    // The template argument picks the class and the string is the name it is found by, so renaming
    // a class need not change its string. A new component needs its header included above and a
    // line here. Base classes such as UIPanel have their own entry, as registering a derived class
    // names only that class.
    ComponentRegistry::Register<UIPanel>("UIPanel");
    ComponentRegistry::Register<AnimatorUIPanel>("AnimatorUIPanel");
    ComponentRegistry::Register<HubAnimatorUIPanel>("HubAnimatorUIPanel");
    ComponentRegistry::Register<IntroPanel>("IntroPanel");
    ComponentRegistry::Register<PopupPanel>("PopupPanel");
    ComponentRegistry::Register<PopupAdWatched>("PopupAdWatched");
    ComponentRegistry::Register<PopupEndEpisode>("PopupEndEpisode");
    ComponentRegistry::Register<PopupGenericError>("PopupGenericError");
    ComponentRegistry::Register<IngamePopups>("IngamePopups");
    ComponentRegistry::Register<UIPopupPanel>("UIPopupPanel");
    ComponentRegistry::Register<UIDelayElementVisible>("UIDelayElementVisible");
    ComponentRegistry::Register<UIChildLayoutRebuilder>("UIChildLayoutRebuilder");
    ComponentRegistry::Register<UIOverlayPanel>("UIOverlayPanel");
    ComponentRegistry::Register<UIOverlayBlackScreen>("UIOverlayBlackScreen");
    ComponentRegistry::Register<UIOverlaySceneLoad>("UIOverlaySceneLoad");
    ComponentRegistry::Register<LoadingTextIndicator>("LoadingTextIndicator");
    ComponentRegistry::Register<ProgressBarSegmented>("ProgressBarSegmented");
    ComponentRegistry::Register<UITwiner>("UITwiner");
    ComponentRegistry::Register<UITwinerPlayer>("UITwinerPlayer");
    ComponentRegistry::Register<UITwinerPanel>("UITwinerPanel");
    ComponentRegistry::Register<UITwinerTimelinePanel>("UITwinerTimelinePanel");
    ComponentRegistry::Register<UiDemoController>("UiDemoController");
    // A track is not a component: this call passes its type, with the factories for clip data and
    // mixer, to TrackTypes instead.
    Playables::UITwinerTrackAsset::Register();
}

}  // namespace Kalvo::View
