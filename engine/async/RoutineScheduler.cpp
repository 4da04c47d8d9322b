/*
 * Keeps the hosted routines in one list and resumes those whose wait is over. Start runs a routine
 * at once up to its first outside wait; afterwards RunFrame and RunEndOfFrame walk the list and
 * hand due entries to Step, which also deals with nesting, failures and endings. A finished entry
 * leaves a null slot, so indices hold during a walk, and Compact drops the slots once no walk is
 * active.
 */
#include "engine/async/RoutineScheduler.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace {

// Time comparisons forgive the rounding of summed frame steps.
constexpr double kTimeSlack = 1e-9;

struct Entry {
    std::uint64_t id;
    Component* host;          // nullptr once stopped
    std::string hostName;     // for the log, the host may be gone by then
    std::vector<Routine::Handle> stack;  // nested routines; the back one runs
    // True only inside resume(); Stop and StopAll then just detach the entry, because a frame must
    // not be destroyed while it executes.
    bool running = false;
};

struct SchedulerState {
    // Held by pointer, so an Entry& survives the vector growing when a routine starts another.
    std::vector<std::unique_ptr<Entry>> entries;  // nullptr = finished
    std::uint64_t nextId = 1;
    std::size_t live = 0;
    // A depth, not a flag: a routine resumed by RunFrame may call Start or StopAll, which raise it
    // again.
    int iterating = 0;
};

SchedulerState& Schedule() {
    static SchedulerState& s = *new SchedulerState;
    return s;
}

void DestroyFrames(Entry& e) {
    while (!e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        e.stack.pop_back();
        h.destroy();
    }
}

void Detach(Entry& e) {
    if (e.host) {
        RoutineScheduler::CountDown(*e.host);
        e.host = nullptr;
    }
}

Entry* Find(std::uint64_t id, std::size_t* index = nullptr) {
    auto& entries = Schedule().entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] && entries[i]->id == id) {
            if (index) *index = i;
            return entries[i].get();
        }
    return nullptr;
}

void Remove(Entry& e) {
    std::size_t i = 0;
    if (!Find(e.id, &i)) return;
    // Detached first, so a Stop or StopAll called by a destructor in these frames sees a null host
    // and passes over the entry.
    Detach(e);
    DestroyFrames(e);
    Schedule().entries[i].reset();
    --Schedule().live;
}

void Compact() {
    SchedulerState& s = Schedule();
    if (s.iterating) return;
    std::erase_if(s.entries, [](const auto& e) { return !e; });
}

}  // namespace

// Resumes the running routine of `e` until it waits on something outside itself or ends.
// Returns false when the entry is gone.
static bool Step(Entry& e) {
    while (true) {
        Routine::Handle top = e.stack.back();
        e.running = true;
        top.resume();
        e.running = false;
        if (!e.host) {  // stopped while it ran
            Remove(e);
            return false;
        }
        Routine::promise_type& p = top.promise();
        if (top.done()) {
            if (p.error) {
                // Logged before Remove, which clears e.host and destroys the frame that holds
                // p.error. A failing child ends its parents too; they do not get the exception.
                Log::Write(LogLevel::Error, "A routine on '" + e.hostName + "' failed: " + ExceptionText(p.error),
                           &e.host->gameObject());
                Remove(e);
                return false;
            }
            e.stack.pop_back();
            top.destroy();
            if (e.stack.empty()) {
                Remove(e);
                return false;
            }
            continue;  // the parent goes on at once
        }
        if (p.kind == Routine::WaitKind::Nested) {
            // With parent P waiting on child C the stack becomes [P, C]. C runs now, and when it
            // ends P resumes in the same Step that ended it, so nesting costs no frame.
            e.stack.push_back(p.child);
            p.child = {};
            p.kind = Routine::WaitKind::None;
            continue;
        }
        return true;
    }
}

static bool Due(Routine::promise_type& p) {
    const std::int64_t frame = Time::frameCount();
    // A wait stored with frame 10 is first tested at frame 11, even if its time is already up.
    if (frame <= p.frame) return false;
    switch (p.kind) {
        case Routine::WaitKind::Frame: return true;
        case Routine::WaitKind::Seconds: return Time::timeAsDouble() + kTimeSlack >= p.due;
        case Routine::WaitKind::Realtime: return Time::realtimeAsDouble() + kTimeSlack >= p.due;
        case Routine::WaitKind::Until: return !p.predicate || p.predicate();
        case Routine::WaitKind::While: return !p.predicate || !p.predicate();
        case Routine::WaitKind::Custom: return !p.custom->KeepWaiting();
        default: return false;
    }
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    SchedulerState& s = Schedule();
    auto entry = std::make_unique<Entry>(Entry{s.nextId++, &host, host.name(), {h}});
    Entry& e = *entry;
    ++host._routineCount;
    s.entries.push_back(std::move(entry));
    ++s.live;
    // Copied before Step, which may finish the routine and delete the entry.
    const RoutineHandle handle{e.id};
    ++s.iterating;  // keep `e` in place while it runs
    Step(e);
    --s.iterating;
    return handle;
}

void RoutineScheduler::Stop(Component& host, RoutineHandle handle) {
    Entry* e = Find(handle.id);
    if (!e || e->host != &host) return;
    if (e->running) Detach(*e);  // Step finishes the job once the routine is back
    else Remove(*e);
}

void RoutineScheduler::StopAll(Component& host) {
    SchedulerState& s = Schedule();
    // A destroyed frame may start routines; keep the list in place meanwhile.
    ++s.iterating;
    // The size is read anew on each pass, so routines that destroyed frames start on this host are
    // stopped too; the walk ends early once the host's count is zero.
    for (std::size_t i = 0; i < s.entries.size() && host._routineCount > 0; ++i) {
        Entry* e = s.entries[i].get();
        if (!e || e->host != &host) continue;
        if (e->running) Detach(*e);
        else Remove(*e);
    }
    --s.iterating;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    Entry* e = Find(handle.id);
    return e && e->host;
}

void RoutineScheduler::RunFrame() {
    SchedulerState& s = Schedule();
    ++s.iterating;
    // Routines started during the walk land past n; Start already ran their first part, so they
    // wait for the next call.
    const std::size_t n = s.entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = s.entries[i].get();
        if (!e || !e->host || e->running) continue;
        Routine::promise_type& p = e->stack.back().promise();
        bool due = false;
        try {
            due = Due(p);
        } catch (const std::exception& ex) {
            Log::Write(LogLevel::Error, "A routine wait on '" + e->hostName + "' failed: " + ExceptionText(ex));
            Remove(*e);
            continue;
        }
        if (due) Step(*e);
    }
    --s.iterating;
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    SchedulerState& s = Schedule();
    ++s.iterating;
    const std::size_t n = s.entries.size();
    const std::int64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = s.entries[i].get();
        if (!e || !e->host || e->running) continue;
        Routine::promise_type& p = e->stack.back().promise();
        // Unlike in Due, the stored frame itself counts: a wait stored with frame 7 ends in the
        // end-of-frame phase of frame 7.
        if (p.kind == Routine::WaitKind::EndOfFrame && p.frame <= frame) Step(*e);
    }
    --s.iterating;
    Compact();
}

void RoutineScheduler::CountDown(Component& host) { --host._routineCount; }

std::size_t RoutineScheduler::count() { return Schedule().live; }

void RoutineScheduler::Clear() {
    SchedulerState& s = Schedule();
    // Moved out first, so a Stop or StopAll from a frame's destructor finds none of these entries.
    auto entries = std::move(s.entries);
    s.entries.clear();
    for (auto& e : entries)
        if (e) {
            Detach(*e);
            DestroyFrames(*e);
        }
    s.live = 0;
}

}  // namespace Engine
