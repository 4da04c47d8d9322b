#pragma once
// A restore point ("/current.dt" after each shown line, "/episode.dt" at a paid checkpoint): the
// audio, the story state with its warmup record and the person states of a running episode,
// assembled from the managers that own them and handed back to them; and the back-log of lines
// shown (older files have none).
#include <string>
#include <vector>

#include "engine/serialize/Visitor.h"
#include "game/audio/AudioSnapshot.h"
#include "game/dialog/Backlog.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/PersonManagerSnapshot.h"
#include "game/story/InkSnapshot.h"

namespace Kalvo::Managers { class InkManager; }

namespace Kalvo::Model {

struct RestorePointSnapshot {
    Audio::AudioSnapshot audio;
    Ink::InkSnapshot ink;
    PersonManagerSnapshot outfit;
    // For reading the file by eye; never read back.
    std::string episodeName;
    std::vector<View::DialogSystem::BacklogEntry> history;

    // A restore point without a back-log writes what older versions wrote.
    void Fields(Engine::Visitor& v) {
        v("audio", audio)("ink", ink)("outfit", outfit)("episodeName", episodeName);
        if (v.Reading() || !history.empty()) v("history", history);
    }
};

// The owners of the parts of a restore point.
struct RestorePointParts {
    IRestorable<Audio::AudioSnapshot>* audio = nullptr;
    Managers::InkManager* ink = nullptr;
    IRestorable<PersonManagerSnapshot>* persons = nullptr;
    View::DialogSystem::Backlog* backlog = nullptr;  // none: the back-log is neither saved nor restored

    // The managers in the registry; an empty slot is an InvalidOperationError naming it.
    static RestorePointParts Registered();
};

class RestorePoint {
public:
    using EType = Managers::FileManager::EType;

    // Writes the restore point of `saveType` now; the episode restore point with an empty warmup
    // record. Only Current and Episode: "invalid save type: {0}".
    static void Save(EType saveType, const RestorePointParts& parts);
    static void CheckType(EType saveType);
    // Reads "/current.dt" into the parts. A missing one changes nothing. One that cannot be used
    // (damaged beyond its backup, or a story state the runtime refuses) gives way to the episode
    // restore point, and failing that to the episode's beginning.
    static void RestoreCurrent(const RestorePointParts& parts);

private:
    enum class EOutcome { Missing, Applied, Unusable };
    static EOutcome TryRestore(EType saveType, const RestorePointParts& parts);
};

}  // namespace Kalvo::Model
