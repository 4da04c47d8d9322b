// The disk work of saves off the main thread: newer writes of a waiting file replace it, nothing
// queued is lost, and a failure reaches the caller at the next write or flush.
#include "engine/core/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The worker held inside a first job until released, so that later jobs queue up behind it. The
// job holds its own share of both signals: it may still be running when this object is gone.
struct HeldWorker {
    explicit HeldWorker(Engine::BackgroundWriter& writer) {
        auto started = std::make_shared<std::promise<void>>();
        auto running = started->get_future();
        writer.Submit("held", [started, release = released.get_future().share()] {
            started->set_value();
            release.wait();
        });
        running.wait();
    }
    void Release() { released.set_value(); }
    std::promise<void> released;
};

TEST(BackgroundWriter, AWaitingWriteOfAFileIsReplacedByTheNewerOneAndOtherFilesKeepTheirOrder) {
    std::vector<std::string> ran;  // touched by the worker only until Flush returns
    Engine::BackgroundWriter writer;
    HeldWorker held(writer);
    for (const char* job : {"a1", "b1", "a2", "c1", "a3"})
        writer.Submit(std::string(1, job[0]), [&ran, job] { ran.push_back(job); });
    held.Release();
    writer.Flush();
    EXPECT_EQ(ran, (std::vector<std::string>{"a3", "b1", "c1"}));
}

TEST(BackgroundWriter, AFailureIsRaisedOnceByTheNextFlushOrSubmit) {
    Engine::BackgroundWriter writer;
    writer.Submit("f", [] { throw std::runtime_error("disk full"); });
    EXPECT_THROW(writer.Flush(), std::runtime_error);
    EXPECT_NO_THROW(writer.Flush());

    std::promise<void> after;  // runs once the failure before it is recorded
    {
        HeldWorker held(writer);
        writer.Submit("f", [] { throw std::runtime_error("disk full"); });
        writer.Submit("after", [&after] { after.set_value(); });
        held.Release();
    }
    after.get_future().wait();
    EXPECT_THROW(writer.Submit("g", [] {}), std::runtime_error);
    EXPECT_NO_THROW(writer.Flush());
}

TEST(BackgroundWriter, WhatIsQueuedLandsBeforeTheWriterGoes) {
    int landed = 0;
    {
        Engine::BackgroundWriter writer;
        HeldWorker held(writer);
        for (int i = 0; i < 3; ++i) writer.Submit("f" + std::to_string(i), [&landed] { ++landed; });
        held.Release();
    }
    EXPECT_EQ(landed, 3);
}

}  // namespace
