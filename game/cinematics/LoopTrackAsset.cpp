/*
 * Describes the loop track as two factories, one for clip data and one for the mixer, and
 * registers them under TypeName.
 */
#include "game/cinematics/LoopTrackAsset.h"

#include "engine/timeline/TrackAsset.h"
#include "game/cinematics/LoopClipAsset.h"
#include "game/cinematics/LoopTrackMixer.h"

namespace Kalvo::Playables {

Engine::TrackType LoopTrackAsset::Type() {
    return {[] { return std::make_shared<LoopClipAsset>(); },
            [](Engine::TrackContext& ctx) -> std::unique_ptr<Engine::TrackMixer> {
                auto mixer = std::make_unique<LoopTrackMixer>(ctx.director);
                for (const auto& clip : ctx.track.clips) {
                    const auto* data = clip.As<LoopClipAsset>();
                    const bool loop = data && data->isLoop;
                    const bool continuePlay = data && data->continuePlay;
                    // The fourth-from-last choice is inverted: continuePlay false means pause at
                    // the end. A clip without LoopClipAsset data therefore neither loops nor runs
                    // on; it pauses.
                    mixer->RegisterSection({clip.displayName, loop, !continuePlay, clip.start, clip.end()});
                }
                return mixer;
            }};
}

void LoopTrackAsset::Register() { Engine::TrackTypes::Register(TypeName, Type()); }

}  // namespace Kalvo::Playables
