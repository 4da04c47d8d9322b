/*
 * Assembles a restore point from the owners of its parts, writes it through the FileManager, and
 * hands the parts back on restore. RestorePointParts::Registered gathers the owners from the
 * registry, and the two RestoreManager methods at the end pass them on to RestorePoint. TryRestore
 * reads one file and reports whether it was missing, applied or unusable; RestoreCurrent turns
 * that answer into the fallback from the current point to the episode point.
 */
#include "game/persistence/RestorePoint.h"

#include "engine/core/Errors.h"
#include "game/core/CLog.h"
#include "game/core/Manager.h"
#include "game/persistence/RestoreManager.h"
#include "game/story/InkManager.h"
#include "ink/runtime/StoryError.h"

namespace Kalvo::Model {

namespace {

using Managers::FileManager;
using Managers::ManagerRegistry;
using Managers::ManagerSlot;

template <class T>
T& Required(T* part, std::string_view name) {
    if (!part) throw Engine::InvalidOperationError("no " + std::string(name) + " is registered");
    return *part;
}

// Whatever manager sits in the slot, by the snapshot it restores.
template <class Snapshot>
IRestorable<Snapshot>* RestorableIn(ManagerSlot slot, std::string_view name) {
    // An empty slot stays null and is left for Required to name. A manager that is present but
    // lacks the interface gets a different error, since registering one would not help.
    Managers::IManager* manager = ManagerRegistry::Instance(slot);
    auto* restorable = dynamic_cast<IRestorable<Snapshot>*>(manager);
    if (manager && !restorable)
        throw Engine::InvalidProgramError(std::string(name) + " does not restore its part of a restore point");
    return restorable;
}

}  // namespace

RestorePointParts RestorePointParts::Registered() {
    RestorePointParts parts;
    parts.audio = &Required(RestorableIn<Audio::AudioSnapshot>(ManagerSlot::Audio, "AudioManager"), "AudioManager");
    parts.ink = &Required(Managers::Manager::Ink(), "InkManager");
    parts.persons = &Required(RestorableIn<PersonManagerSnapshot>(ManagerSlot::Person, "PersonManager"), "PersonManager");
    parts.backlog = &View::DialogSystem::Backlog::Now();
    return parts;
}

void RestorePoint::CheckType(EType saveType) {
    if (saveType != EType::Current && saveType != EType::Episode)
        throw Engine::ArgumentError("invalid save type: " + std::string(FileManager::TypeName(saveType)));
}

void RestorePoint::Save(EType saveType, const RestorePointParts& parts) {
    CheckType(saveType);
    RestorePointSnapshot snap;
    snap.audio = Required(parts.audio, "AudioManager").TakeSnapshot();
    Managers::InkManager& ink = Required(parts.ink, "InkManager");
    snap.ink = ink.TakeSnapshot();
    // The snapshot just taken carries the warmup record; an episode point swaps it for an empty
    // one, a current point keeps it.
    if (saveType == EType::Episode) snap.ink.warmup = Ink::WarmupInfo{};
    snap.outfit = Required(parts.persons, "PersonManager").TakeSnapshot();
    snap.episodeName = ink.EpisodeName();
    if (parts.backlog) snap.history = parts.backlog->TakeSnapshot();
    // Writing comes last, so a missing owner or a failing snapshot throws before the file is
    // touched.
    Required(Managers::Manager::Files(), "FileManager").Write(snap, saveType);
}

RestorePoint::EOutcome RestorePoint::TryRestore(EType saveType, const RestorePointParts& parts) {
    FileManager& files = Required(Managers::Manager::Files(), "FileManager");
    // Asked before TryRead, which may set a damaged file aside; asked afterwards, that file could
    // pass for one that was never written.
    const bool existed = files.GetFile(saveType).Exists();
    RestorePointSnapshot snap;
    // The store has set a damaged file aside and tried its backup already.
    if (!files.TryRead(saveType, snap)) return existed ? EOutcome::Unusable : EOutcome::Missing;
    // The story state is the one part that can still be refused; nothing is changed before it.
    try {
        Required(parts.ink, "InkManager").ApplySnapshot(snap.ink);
    } catch (const ::Ink::Error& e) {
        CLog::Error("restore point " + std::string(FileManager::TypeName(saveType)) + " holds a story state the story refuses: " + e.what());
        return EOutcome::Unusable;
    }
    Required(parts.audio, "AudioManager").ApplySnapshot(snap.audio);
    Required(parts.persons, "PersonManager").ApplySnapshot(snap.outfit);
    if (parts.backlog) parts.backlog->ApplySnapshot(snap.history);
    return EOutcome::Applied;
}

void RestorePoint::RestoreCurrent(const RestorePointParts& parts) {
    // Missing ends here as well as Applied: without a current point the episode point is not
    // tried.
    if (TryRestore(EType::Current, parts) != EOutcome::Unusable) return;
    CLog::Error("current restore point unusable; the episode resumes from its checkpoint");
    if (TryRestore(EType::Episode, parts) == EOutcome::Applied) return;
    CLog::Error("no usable checkpoint; the episode starts from its beginning");
}

}  // namespace Kalvo::Model

namespace Kalvo::Managers {

void RestoreManager::RestoreCurrent() { Model::RestorePoint::RestoreCurrent(Model::RestorePointParts::Registered()); }

void RestoreManager::InternalSaveProgress(EType saveType) {
    // Checked before Registered runs, so a wrong type is reported as such even when a manager is
    // missing too.
    Model::RestorePoint::CheckType(saveType);
    Model::RestorePoint::Save(saveType, Model::RestorePointParts::Registered());
}

}  // namespace Kalvo::Managers
