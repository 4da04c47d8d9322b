// The disk work of saves off the main thread: newer writes of a waiting file replace it, nothing
// queued is lost, and a failure reaches the caller at the next write or flush.
#include "engine/core/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The worker held inside a first job until released, so that later jobs queue up behind it.
struct HeldWorker {
    explicit HeldWorker(Engine::BackgroundWriter& writer) {
        writer.Submit("held", [this] {
            started.set_value();
            released.get_future().wait();
        });
        started.get_future().wait();
    }
    std::promise<void> started, released;
};

TEST(BackgroundWriter, AWaitingWriteOfAFileIsReplacedByTheNewerOneAndOtherFilesKeepTheirOrder) {
    std::vector<std::string> ran;  // touched by the worker only until Flush returns
    Engine::BackgroundWriter writer;
    HeldWorker held(writer);
    for (const char* job : {"a1", "b1", "a2", "c1", "a3"})
        writer.Submit(std::string(1, job[0]), [&ran, job] { ran.push_back(job); });
    held.released.set_value();
    writer.Flush();
    EXPECT_EQ(ran, (std::vector<std::string>{"a3", "b1", "c1"}));
}

TEST(BackgroundWriter, AFailureIsRaisedOnceByTheNextFlushOrSubmit) {
    Engine::BackgroundWriter writer;
    writer.Submit("f", [] { throw std::runtime_error("disk full"); });
    EXPECT_THROW(writer.Flush(), std::runtime_error);
    EXPECT_NO_THROW(writer.Flush());

    writer.Submit("f", [] { throw std::runtime_error("disk full"); });
    HeldWorker held(writer);  // the failed job has run once the worker takes the next one
    EXPECT_THROW(writer.Submit("g", [] {}), std::runtime_error);
    held.released.set_value();
    EXPECT_NO_THROW(writer.Flush());
}

TEST(BackgroundWriter, WhatIsQueuedLandsBeforeTheWriterGoes) {
    int landed = 0;
    {
        Engine::BackgroundWriter writer;
        HeldWorker held(writer);
        for (int i = 0; i < 3; ++i) writer.Submit("f" + std::to_string(i), [&landed] { ++landed; });
        held.released.set_value();
    }
    EXPECT_EQ(landed, 3);
}

}  // namespace
