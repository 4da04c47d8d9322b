#pragma once
// Reads the two profile files into their profiles and batches profile writes: however many
// changes a frame makes, each profile file is written at most once, at the end of that frame.
#include <cstdint>
#include <deque>
#include <memory>

#include "game/core/Manager.h"
#include "game/persistence/FileManager.h"

namespace Kalvo::Managers {

class RestoreManager final : public Manager {
public:
    using EType = FileManager::EType;

    RestoreManager();
    ~RestoreManager() override;

    void SaveUserProfile() { ScheduleSave(EType::ProfileUser); }
    void SaveStoryProfile() { ScheduleSave(EType::ProfileStory); }
    // A missing file is an InvalidOperationError; a damaged one the store has already recovered.
    void RestoreUserProfile();
    void RestoreStoryProfile();

    // Restore points of the running episode (RestorePoint.cpp), from the registered managers.
    void SaveCurrent() { InternalSaveProgress(EType::Current); }
    void SaveEpisode() { InternalSaveProgress(EType::Episode); }
    void RestoreCurrent();
    // Current or Episode only ("invalid save type: <name>").
    void InternalSaveProgress(EType saveType);

    // Queues a profile write for the end of this frame, on Manager::RoutineHost() (on the loop's
    // end of frame when that host is missing or inactive). A type queued already joins the pending
    // batch. Only the two profile types are accepted ("invalid save type: <name>").
    void ScheduleSave(EType saveType);
    // Writes what is queued now (the application is about to end).
    void FlushScheduledSaves();
    bool SavePending() const { return !_batch->queue.empty(); }

private:
    // Shared with the batch routine, which may outlive this manager inside its host.
    struct Batch {
        std::deque<EType> queue;    // each type at most once, in request order
        bool running = false;       // a batch waits for the end of the frame
        std::uint64_t generation = 0;
    };

    static void WriteQueued(Batch& batch);
    static void InternalSaveProfile(EType saveType);

    std::shared_ptr<Batch> _batch = std::make_shared<Batch>();
};

}  // namespace Kalvo::Managers
