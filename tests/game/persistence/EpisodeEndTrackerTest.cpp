// Finished episodes per story: a record belongs to the story whose id it starts with, whole.
#include "game/persistence/EpisodeEndTracker.h"

#include <gtest/gtest.h>

using Kalvo::Model::EpisodeEndTracker;

namespace {

TEST(EpisodeEndTracker, AStoryMatchesOnlyTheRecordOfExactlyItsId) {
    struct Step {
        const char* story;
        const char* episode;
        bool first;
    };
    struct Case {
        std::vector<std::string> records;  // from the file
        std::vector<Step> steps;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{}, {{"street2", "1", true}, {"street", "1", true}, {"Street", "1", false}, {"street2", "2", true}},
         {"street2/1/2", "street/1"}},
        {{"street/1"}, {{"street2", "1", true}, {"stree", "1", true}, {"street", "1", false}},
         {"street/1", "street2/1", "stree/1"}},
        // Empty pieces are dropped, in the id's place too.
        {{"/street//3"}, {{"street", "3", false}, {"street", "4", true}}, {"/street//3/4"}},
    };
    for (const auto& c : cases) {
        EpisodeEndTracker tracker;
        tracker.FromArray(c.records);
        for (const auto& s : c.steps) EXPECT_EQ(tracker.TryAdd(s.story, s.episode), s.first) << s.story << " " << s.episode;
        EXPECT_EQ(tracker.ToArray(), c.after);
    }
}

}  // namespace
