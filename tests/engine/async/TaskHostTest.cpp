/*
 * Checks that a coroutine tied to a host, be it a component or a plain object, ends as cancelled
 * when the host is destroyed and does not write into it afterwards. The coroutines wait on a
 * source the test controls and record each resumption in a journal, so a resumption that should
 * not happen shows up as an extra entry. Watch stands outside the host and reports how the awaited
 * task ended.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskFrames.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using EngineTesting::EngineTest;

namespace {

using Journal = std::vector<std::string>;

// Writes to itself after each wait, the way game components do.
struct Worker : Component {
    int steps = 0;
    Task<> WaitThenStep(Task<> what, Journal& journal) {
        co_await what;
        ++steps;
        journal.push_back("resumed");
    }
    Task<> WaitTwiceThenStep(Task<> what, Journal& journal) {
        co_await WaitThenStep(what, journal);
        ++steps;
        journal.push_back("outer resumed");
    }
    Task<> DestroyItselfThenWait(Journal& journal) {
        // The body keeps running after this call, up to its next suspension. From here on no
        // member may be touched; the journal is usable because it belongs to the test.
        DestroyImmediate(*this);
        journal.push_back("went on");
        co_await NextFrame();
        journal.push_back("resumed");
    }
};

// A free coroutine is tied to the first component it is given.
Task<> NudgeLater(Worker& worker, Task<> what, Journal& journal) {
    co_await what;
    ++worker.steps;
    journal.push_back("resumed");
}

// What awaits a worker's task from outside: it learns how the task ended.
Task<> Watch(Task<> task, Journal& journal) {
    try {
        co_await task;
        journal.push_back("watched: completed");
    } catch (const OperationCanceledError&) {
        journal.push_back("watched: canceled");
    }
}

// A plain object that is a task host: its destructor ends its tasks.
struct Session : TaskHost {
    int steps = 0;
    Task<> WaitThenStep(Task<> what, Journal& journal) {
        co_await what;
        ++steps;
        journal.push_back("resumed");
    }
};

class TaskHosts : public EngineTest {
protected:
    // The scene owns the worker, so the reference is good only until the component, its object or
    // its scene is destroyed, or the engine is reset.
    static Worker& NewWorker() { return Scenes().CreateScene("Work").CreateObject("worker").AddComponent<Worker>(); }
    Journal journal;
};

}  // namespace

TEST_F(TaskHosts, ATaskOfADestroyedComponentNeverResumesAndItsAwaiterSeesCancellation) {
    struct Case {
        const char* name;
        std::function<Task<>(Worker&, Task<>, Journal&)> start;
        std::function<void(Worker&, TaskCompletionSource<>&)> end;  // destroys the host somehow
    };
    const auto member = [](Worker& w, Task<> t, Journal& j) { return w.WaitThenStep(std::move(t), j); };
    const auto nested = [](Worker& w, Task<> t, Journal& j) { return w.WaitTwiceThenStep(std::move(t), j); };
    const auto freeFunction = [](Worker& w, Task<> t, Journal& j) { return NudgeLater(w, std::move(t), j); };
    const auto destroyComponent = [](Worker& w, TaskCompletionSource<>&) { Destroy(w); };
    const auto destroyObject = [](Worker& w, TaskCompletionSource<>&) { Destroy(w.gameObject()); };
    const auto unloadScene = [](Worker& w, TaskCompletionSource<>&) { Scenes().Unload(*w.gameObject().scene()); };
    // The wait is over but the task has not resumed yet when its host goes.
    const auto completeThenDestroy = [](Worker& w, TaskCompletionSource<>& s) {
        // Setting the result only queues the resumption for a later frame, so the host is
        // destroyed between the end of the wait and the resumption.
        s.SetResult();
        DestroyImmediate(w);
    };
    for (const Case& c : {Case{"member, component destroyed", member, destroyComponent},
                          Case{"member, object destroyed", member, destroyObject},
                          Case{"member, scene unloaded", member, unloadScene},
                          Case{"member, resumption already queued", member, completeThenDestroy},
                          Case{"nested members, object destroyed", nested, destroyObject},
                          Case{"nested members, resumption already queued", nested, completeThenDestroy},
                          Case{"free coroutine, component destroyed", freeFunction, destroyComponent}}) {
        // Starting each case from a reset engine lets the frame count at the end be compared with
        // zero.
        Engine::Reset();
        Worker& w = NewWorker();
        // A journal per case, in place of the fixture's, keeps the entries of one case out of the
        // next.
        Journal j;
        TaskCompletionSource<> source;
        Task<> task = c.start(w, source.Task(), j);
        // Watch is given no component, so it is not tied to the worker and lives on to report the
        // cancellation.
        Task<> watch = Watch(task, j);
        c.end(w, source);
        Frames(2);
        // One way of ending the host has already completed the source, where a plain SetResult
        // would throw. In the other cases this is the late completion that must not wake the task.
        source.TrySetResult();
        Frames(2);
        // The single entry proves two things: no step of the worker ran, and the watcher saw a
        // cancellation instead of a normal end.
        EXPECT_EQ(j, Journal{"watched: canceled"}) << c.name;
        EXPECT_TRUE(task.IsCanceled()) << c.name;
        EXPECT_TRUE(watch.IsCompleted()) << c.name;
        EXPECT_EQ(TaskFrames::count(), 0u) << c.name;
    }
}

TEST_F(TaskHosts, ATaskOfALiveComponentRunsAcrossDeactivation) {
    Worker& worker = NewWorker();
    TaskCompletionSource<> source;
    Task<> task = worker.WaitThenStep(source.Task(), journal);
    // Deactivating is not destroying: the task stays tied to a live component and its wait still
    // ends normally.
    worker.gameObject().SetActive(false);
    source.SetResult();
    Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(worker.steps, 1);
}

TEST_F(TaskHosts, AComponentDestroyedByItsOwnRunningTaskIsNotResumedInto) {
    // The component is already gone when this call returns, so only the task is kept and no
    // reference to the worker.
    Task<> task = NewWorker().DestroyItselfThenWait(journal);
    Frames(2);
    EXPECT_EQ(journal, Journal{"went on"});
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(TaskFrames::count(), 0u);
}

TEST_F(TaskHosts, APlainHostEndsItsTasksWhenItIsDestroyed) {
    TaskCompletionSource<> source;
    // Declared outside the block so that the handle outlives the session and can still be asked
    // how the task ended.
    Task<> task;
    {
        Session session;
        task = session.WaitThenStep(source.Task(), journal);
    }
    // The source is still alive here and completes normally, so the cancellation can only come
    // from the end of the session.
    source.SetResult();
    Frames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(task.IsCanceled());
}
