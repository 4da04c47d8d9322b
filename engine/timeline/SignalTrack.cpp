/*
 * Sends the signals of a track's clips as the time passes their starts. PrepareFrame turns each
 * frame into one or two spans of time, and SendBetween sends the markers whose start lies in them;
 * clip ends and weights play no part. The previous frame's time is kept in _last, and a span that
 * continues from it leaves it out, so a marker on the boundary is not sent twice.
 */
#include "engine/timeline/SignalTrack.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TrackAsset.h"
#include "engine/timeline/TrackMixer.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(SignalReceiver);

namespace {

class SignalMixer final : public TrackMixer {
public:
    explicit SignalMixer(TrackContext& ctx) : _track(ctx.track), _sent(ctx.track.clips.size(), 0) {
        SignalReceiver* r = ctx.binding ? ctx.binding->GetComponent<SignalReceiver>() : nullptr;
        if (!r)
            Log::Write(LogLevel::Warning,
                       "PlayableDirector: signal track '" + ctx.track.name + "' has no SignalReceiver to send to",
                       &ctx.director.gameObject());
        _receiver = r;
    }

    void PrepareFrame(const FrameInfo& info) override {
        const double t = info.time;
        // After SetTime(5) and a step of 0.5 the span is [5, 5.5], so a marker at 5 itself is
        // sent. Evaluate has a step of 0 and sends only markers exactly at the current time.
        if (info.seek || !_started) {
            // From where the time was put to where this frame's playing took it.
            SendBetween(t - info.deltaTime, t, true);
        } else if (t >= _last) {
            SendBetween(_last, t, false);
        } else {
            // Played past the end and wrapped to the start.
            SendBetween(_last, kForever, false);
            // Inclusive, so a marker at 0 is sent on every lap. Going from 9.75 to 0.25 sends the
            // starts after 9.75 first, then those in [0, 0.25].
            SendBetween(0, t, true);
        }
        _started = true;
        _last = t;
    }

private:
    static constexpr double kForever = 1e300;

    // Markers in (from, to], or [from, to] when `inclusive`.
    void SendBetween(double from, double to, bool inclusive) {
        for (std::size_t i = 0; i < _track.clips.size(); ++i) {
            const TimelineClip& c = _track.clips[i];
            const bool inside = (inclusive ? c.start >= from : c.start > from) && c.start <= to;
            if (!inside) continue;
            const auto* data = c.As<SignalClipData>();
            if (!data || data->signal.empty() || (data->emitOnce && _sent[i])) continue;
            // Marked before the handler runs, and even when no receiver is left to hear it.
            _sent[i] = 1;
            // The receiver may go away while a signal is handled.
            if (SignalReceiver* r = _receiver.get()) r->received(data->signal);
        }
    }

    // Points into the player's timeline, which must outlive this mixer.
    const TrackAsset& _track;
    Ref<SignalReceiver> _receiver;
    std::vector<std::uint8_t> _sent;
    double _last = 0;
    bool _started = false;
};

}  // namespace

TrackType SignalTrack::Type() {
    return {[] { return std::make_shared<SignalClipData>(); },
            [](TrackContext& ctx) -> std::unique_ptr<TrackMixer> { return std::make_unique<SignalMixer>(ctx); }};
}

}  // namespace Engine
