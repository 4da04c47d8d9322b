#pragma once
// The restore point's record layout as its owners declare it: audio, ink state with its warm-up
// lines, person outfits and the episode name. Shared by the save-format tests and the save benchmark.
#include <string>
#include <vector>

#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"

namespace KalvoTest {

struct RestorePoint {
    struct Clip {
        std::string clip;
        float time = 0;
        void Fields(Engine::Visitor& v) { v("clip", clip)("time", time); }
    };
    struct Audio {
        std::vector<Clip> mus, amb;
        void Fields(Engine::Visitor& v) { v("mus", mus)("amb", amb); }
    };
    struct Tagged {
        std::string text;
        std::vector<std::string> tags;
        void Fields(Engine::Visitor& v) { v("text", text)("tags", tags); }
    };
    struct Warmup {
        Tagged scn, tl, anim, ero;
        void Fields(Engine::Visitor& v) { v("scn", scn)("tl", tl)("anim", anim)("ero", ero); }
    };
    struct Ink {
        std::string state;
        Warmup warmup;
        void Fields(Engine::Visitor& v) { v("state", state)("warmup", warmup); }
    };
    struct Selector {
        Kalvo::Utils::SHash groupHash, spriteHash;
        void Fields(Engine::Visitor& v) { v("groupHash", groupHash)("spriteHash", spriteHash); }
    };
    struct State {
        Kalvo::Utils::SHash _hash;
        std::vector<Selector> _selectors;
        void Fields(Engine::Visitor& v) { v("_hash", _hash)("_selectors", _selectors); }
    };
    struct Outfit {
        std::vector<State> states;
        void Fields(Engine::Visitor& v) { v("states", states); }
    };

    Audio audio;
    Ink ink;
    Outfit outfit;
    std::string episodeName;
    void Fields(Engine::Visitor& v) { v("audio", audio)("ink", ink)("outfit", outfit)("episodeName", episodeName); }
};

}  // namespace KalvoTest
