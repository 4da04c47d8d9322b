#pragma once
// The stage a story has reached since its last scene load: the scene, timeline, animation and open
// card lines. Restore points keep it so a resumed episode rebuilds its stage before going on.
#include "engine/serialize/Visitor.h"
#include "game/story/TaggedText.h"

namespace Kalvo::Model::Ink {

struct WarmupInfo {
    TaggedText scn;   // last scene load
    TaggedText tl;    // last timeline
    TaggedText anim;  // last animation
    TaggedText ero;   // open erotic card

    // A stage exists once a scene was loaded.
    bool IsValid() const { return !scn.text().empty(); }

    void Fields(Engine::Visitor& v) { v("scn", scn)("tl", tl)("anim", anim)("ero", ero); }
};

}  // namespace Kalvo::Model::Ink
