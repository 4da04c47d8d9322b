/*
 * Checks the plain timeline data without a director: how a clip's weight and progress follow from
 * its times, and how a timeline survives a trip through JSON. The type name of a track selects the
 * class its clip data is read into, so that class has to be registered before the JSON is parsed.
 */
#include "engine/timeline/TrackAsset.h"

#include <gtest/gtest.h>

#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"
#include "engine/timeline/TrackTypes.h"

namespace Engine {
namespace {

struct MarkerData : ClipData {
    bool flag = false;
    std::string note;
    // Serves both reading and writing. The visiting order is also the order in the written JSON.
    void Fields(Visitor& v) override { v("flag", flag)("note", note); }
};

TEST(TimelineClip, WeightEasesInAndOutInsideTheClipOnly) {
    TimelineClip c;
    c.start = 1;
    c.duration = 2;
    c.easeIn = 0.5;
    c.easeOut = 0.5;
    EXPECT_EQ(c.Weight(0.99), 0.f);
    EXPECT_EQ(c.Weight(1.0), 0.f);
    // 0.25 s into a 0.5 s ease gives 0.5. At 2.75 the same 0.25 s remain before the end at 3.
    EXPECT_NEAR(c.Weight(1.25), 0.5f, 1e-6);
    EXPECT_EQ(c.Weight(2.0), 1.f);
    EXPECT_NEAR(c.Weight(2.75), 0.5f, 1e-6);
    EXPECT_EQ(c.Weight(3.0), 0.f);  // end exclusive
    // Progress is clamped outside the clip; inside it is the elapsed share, (2 - 1) / 2 = 0.5.
    EXPECT_EQ(c.Progress(0.5), 0.0);
    EXPECT_EQ(c.Progress(2.0), 0.5);
    EXPECT_EQ(c.Progress(3.5), 1.0);
}

TEST(TrackAsset, ClipDataIsReadWithTheRegisteredTypeAndWrittenBack) {
    TrackTypes::Register("TestMarkerTrack", {[] { return std::make_shared<MarkerData>(); }, nullptr});
    TimelineAsset t;
    const std::string json =
        R"({"name":"T","duration":-1,"tracks":[{"type":"TestMarkerTrack","name":"m","binding":"A/B","muted":false,)"
        R"("clips":[{"displayName":"intro","start":1,"duration":2,"easeIn":0,"easeOut":0,"timeScale":1,)"
        R"("data":{"flag":true,"note":"x"}}]},{"type":"Unknown","name":"u","binding":"","muted":false,"clips":[)"
        R"({"displayName":"","start":0,"duration":5,"easeIn":0,"easeOut":0,"timeScale":1,"data":{}}]}]})";
    FromJson(json, t);
    ASSERT_EQ(t.tracks.size(), 2u);
    EXPECT_EQ(t.tracks[0].binding, "A/B");
    auto* data = t.tracks[0].clips[0].As<MarkerData>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->flag);
    EXPECT_EQ(data->note, "x");
    EXPECT_NE(t.tracks[1].clips[0].data, nullptr);  // unknown types keep plain data
    // The stored duration of -1 gives way to the latest clip end: 0 + 5 beats 1 + 2.
    EXPECT_EQ(t.Duration(), 5.0);
    // An exact text comparison, so the input above has to spell out each field in the writer's
    // order and without spaces.
    EXPECT_EQ(ToJson(t), json);
}

}  // namespace
}  // namespace Engine
