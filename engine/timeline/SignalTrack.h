#pragma once
// The built-in "Signal" track: each clip is a marker at its start time that sends its signal name
// to the SignalReceiver of the bound object when the time plays across it. A jump sends only the
// markers between the time landed on and the frame's time (none it jumped over); a wrap of a
// looping player sends those it passed.
#include <string>

#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/timeline/TrackTypes.h"

namespace Engine {

struct SignalClipData : ClipData {
    std::string signal;
    bool emitOnce = false;  // sent at most once per built graph
    void Fields(Visitor& v) override { v("signal", signal)("emitOnce", emitOnce); }
};

// Receives the signals of the tracks bound to its object.
class SignalReceiver final : public Component {
public:
    Event<const std::string&> received;
};

namespace SignalTrack {
TrackType Type();
}

}  // namespace Engine
