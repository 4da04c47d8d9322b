/*
 * Plays a track's audio clips through a single AudioSource on the bound object. Clip start and
 * stop events control playback, while each processed frame sets the volume from the clip's weight.
 * Only one clip sounds at a time: _playing holds its index, or -1 for none.
 */
#include "engine/timeline/AudioTrack.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackAsset.h"
#include "engine/timeline/TrackMixer.h"

namespace Engine {

namespace {

class AudioTrackMixer final : public TrackMixer {
public:
    explicit AudioTrackMixer(TrackContext& ctx) : _track(ctx.track) {
        if (!ctx.binding) return;
        AudioSource* source = ctx.binding->GetComponent<AudioSource>();
        // An object without an audio source gets one, which stays on the object.
        _source = source ? source : &ctx.binding->AddComponent<AudioSource>();
    }

    // OnClipStart receives no time, so it reads the one kept here.
    void PrepareFrame(const FrameInfo& info) override { _time = info.time; }

    void ProcessFrame(const FrameInfo& info, std::span<const float> weights) override {
        AudioSource* source = _source.get();
        if (!source || _playing < 0) return;
        const TimelineClip& c = _track.clips[_playing];
        const auto* data = c.As<AudioClipData>();
        if (!data) return;
        // A clip volume of 0.8 at weight 0.5 plays at 0.4.
        source->SetVolume(data->volume * weights[_playing]);
        // A jump moves the sound with the time.
        if (info.seek) source->SetTime(static_cast<float>(std::max(0.0, c.LocalTime(info.time))));
    }

    void OnClipStart(int clip) override {
        AudioSource* source = _source.get();
        const TimelineClip& c = _track.clips[clip];
        const auto* data = c.As<AudioClipData>();
        if (!source || !data || !data->clip) return;
        // The clip is read now, so one replaced after the graph was built still plays.
        source->Stop();
        source->SetClip(data->clip.clip);
        source->SetLoop(data->loop);
        source->SetVolume(data->volume);
        // Starts at the clip's local time, so entering a clip midway does not play it from its
        // beginning; negative times become 0.
        source->SetTime(static_cast<float>(std::max(0.0, c.LocalTime(_time))));
        source->Play();
        _playing = clip;
    }

    void OnClipStop(int clip) override {
        // When clips overlap, the later start has taken over the source, so the end of the earlier
        // clip must not silence it.
        if (clip != _playing) return;
        _playing = -1;
        if (AudioSource* source = _source.get()) source->Stop();
    }

    void OnGraphDestroy() override {
        // A sound still playing would otherwise go on after the graph is gone.
        if (_playing >= 0) OnClipStop(_playing);
    }

private:
    const TrackAsset& _track;
    Ref<AudioSource> _source;
    int _playing = -1;
    double _time = 0;
};

}  // namespace

TrackType AudioTrack::Type() {
    return {[] { return std::make_shared<AudioClipData>(); },
            [](TrackContext& ctx) -> std::unique_ptr<TrackMixer> { return std::make_unique<AudioTrackMixer>(ctx); }};
}

}  // namespace Engine
