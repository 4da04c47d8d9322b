/*
 * Moves the two profiles between the files and memory. Restoring reads a whole record and then
 * applies it to the profile. Saving is batched: ScheduleSave queues a type, and one write at the
 * end of the frame empties the queue through WriteQueued and InternalSaveProfile. The queue, the
 * running flag and the generation number live in a shared batch, which the delayed work refers to
 * weakly so that it can outlast the manager.
 */
#include "game/persistence/RestoreManager.h"

#include <algorithm>
#include <functional>

#include "engine/async/Routine.h"
#include "engine/core/Errors.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Component.h"
#include "game/core/CLog.h"
#include "game/persistence/ProfileManager.h"

namespace Kalvo::Managers {

namespace {

FileManager& TheFiles() {
    FileManager* f = Manager::Files();
    if (!f) throw Engine::InvalidOperationError("no FileManager is registered");
    return *f;
}

ProfileManager& TheProfile() {
    ProfileManager* p = Manager::Profile();
    if (!p) throw Engine::InvalidOperationError("no ProfileManager is registered");
    return *p;
}

[[noreturn]] void InvalidType(FileManager::EType t) {
    throw Engine::ArgumentError("invalid save type: " + std::string(FileManager::TypeName(t)));
}

bool IsProfile(FileManager::EType t) {
    return t == FileManager::EType::ProfileUser || t == FileManager::EType::ProfileStory;
}

}  // namespace

RestoreManager::RestoreManager() : Manager(this) {}

RestoreManager::~RestoreManager() {
    // Queued saves are only reported here, not written; FlushScheduledSaves has to be called
    // earlier to keep them.
    if (SavePending()) CLog::Warning("[RestoreManager] profile saves still queued at shutdown were not written");
}

void RestoreManager::RestoreUserProfile() {
    Model::UserProfileSnapshot snap;
    // The record is read into a local first, so a failed read leaves the profile in memory
    // unchanged.
    if (!TheFiles().TryRead(EType::ProfileUser, snap))
        throw Engine::InvalidOperationError("user profile file not found and not created");
    TheProfile().User().ApplySnapshot(snap);
    CLog::Info("[RestoreManager] ~~~^ READ ProfileUser", "teal");
}

void RestoreManager::RestoreStoryProfile() {
    Model::StoryProfileSnapshot snap;
    if (!TheFiles().TryRead(EType::ProfileStory, snap)) throw Engine::InvalidOperationError("profile data missing");
    TheProfile().Story().ApplySnapshot(snap);
    CLog::Info("[RestoreManager] ~~~^ READ ProfileStory", "teal");
}

namespace {

// Ends a batch when it goes, however it goes: written, failed, or dropped with its host before the
// end of the frame. The types still queued then wait for the next request.
class BatchEnd {
public:
    BatchEnd(std::weak_ptr<void> owner, bool* running, const std::uint64_t* generation)
        : _owner(std::move(owner)), _running(running), _generation(generation), _mine(*generation) {}
    BatchEnd(BatchEnd&& o) noexcept
        : _owner(std::move(o._owner)), _running(o._running), _generation(o._generation), _mine(o._mine) {
        o._running = nullptr;
    }
    BatchEnd(const BatchEnd&) = delete;
    BatchEnd& operator=(const BatchEnd&) = delete;
    BatchEnd& operator=(BatchEnd&&) = delete;
    ~BatchEnd() {
        // The owner check comes first because the two raw pointers point into the batch. The
        // generation check protects a newer batch: if batch 4 is writing and a request starts
        // batch 5, the end of batch 4 finds 5 instead of 4 and leaves the flag set.
        if (_running && !_owner.expired() && *_generation == _mine) *_running = false;
    }

private:
    std::weak_ptr<void> _owner;
    bool* _running;
    const std::uint64_t* _generation;
    std::uint64_t _mine;
};

Engine::Routine WaitThenWrite(BatchEnd end, std::function<void()> write) {
    co_yield Engine::WaitForEndOfFrame{};
    write();
    (void)end;
}

}  // namespace

// Repeated requests for a type within a batch cost one write, and since the snapshot is taken at
// writing time, it includes changes made after the request. Restore point types are refused before
// they reach the queue.
void RestoreManager::ScheduleSave(EType saveType) {
    if (!IsProfile(saveType)) InvalidType(saveType);
    Batch& batch = *_batch;
    if (std::find(batch.queue.begin(), batch.queue.end(), saveType) == batch.queue.end())
        batch.queue.push_back(saveType);
    if (batch.running) return;
    batch.running = true;
    ++batch.generation;
    // Made after the generation is raised, because it remembers the number it finds as its own.
    BatchEnd end(_batch, &batch.running, &batch.generation);
    std::function<void()> write = [weak = std::weak_ptr<Batch>(_batch)] {
        auto live = weak.lock();
        if (!live) return;
        live->running = false;  // requests from here on start the next batch
        WriteQueued(*live);
    };
    Engine::Component* host = Manager::RoutineHost();
    if (host && host->isActiveAndEnabled()) {
        host->StartRoutine(WaitThenWrite(std::move(end), std::move(write)));
        return;
    }
    // The audio manager is missing or switched off; the end of the frame still comes.
    CLog::Warning("[RestoreManager] no active routine host; profile saves run at the end of the frame");
    // The lambda must be copyable to fit in a std::function, which a move-only BatchEnd would
    // prevent, so it is held through a shared pointer.
    auto shared = std::make_shared<BatchEnd>(std::move(end));
    Engine::MainLoop().OnEndOfFrame([shared, write] { write(); });
}

// Writes at once and leaves a running batch alone; its end-of-frame write then finds the queue
// empty or holding only later requests.
void RestoreManager::FlushScheduledSaves() { WriteQueued(*_batch); }

void RestoreManager::WriteQueued(Batch& batch) {
    // A failure leaves the failed type and those after it queued, in order.
    while (!batch.queue.empty()) {
        InternalSaveProfile(batch.queue.front());
        batch.queue.pop_front();
    }
}

// Profile writes do not go through the worker, so the log line is reached only after the file has
// been written; a failure throws past it.
void RestoreManager::InternalSaveProfile(EType saveType) {
    if (saveType == EType::ProfileStory) {
        auto snap = TheProfile().Story().TakeSnapshot();
        TheFiles().Write(snap, saveType);
    } else if (saveType == EType::ProfileUser) {
        auto snap = TheProfile().User().TakeSnapshot();
        TheFiles().Write(snap, saveType);
    } else {
        InvalidType(saveType);
    }
    CLog::Info("[RestoreManager] ~~~v WRITE " + std::string(FileManager::TypeName(saveType)), "teal");
}

}  // namespace Kalvo::Managers
