/*
 * Follows a log line through its stages: the caller's signature is cut down to a class and method,
 * the colour text is resolved to a code, and Format joins header and message. Colour markup
 * appears only while the editorConsole flag is set; without it the line is plain text. Most cases
 * pass a signature by hand, so the result doesn't depend on where the test itself is defined.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "game/core/CLog.h"

using namespace Kalvo;
using namespace Kalvo::ColorLog;
using namespace Kalvo::ColorLog::Internal;

namespace Kalvo::Managers {
// Stands in for the real loader: only its name matters to the header.
struct SceneLoader {
    static void Say(std::string_view m) { CLog::Info(m, "red"); }
};
}  // namespace Kalvo::Managers

namespace {

// Turns markup on for one scope. The flag is static, so the destructor clears it even when a test
// leaves early; it sets false rather than the earlier value, so nesting two of these would end
// markup too soon.
struct MarkupOn {
    MarkupOn() { Setup::editorConsole = true; }
    ~MarkupOn() { Setup::editorConsole = false; }
};

TEST(CLog, DeviceLinesAreHeaderPlusMessageWithoutMarkup) {
    Engine::ScopedLogCapture capture;
    Managers::SceneLoader::Say("scene ready");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "[SceneLoader]: scene ready");
    EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Info);
}

TEST(CLog, CallerIsTheOuterClassOfCoroutinesLambdasAndTemplates) {
    struct Case {
        const char* signature;
        const char* cls;
        const char* method;
    };
    // Return types, parameters, template arguments and the lambda suffix all drop out, and a free
    // function gets the class "Undefined".
    const Case cases[] = {
        {"Engine::Task<void> Kalvo::Model::Flowables::GameplayFlow::FlowAsync(Engine::CancellationToken)",
         "GameplayFlow", "FlowAsync"},
        {"Kalvo::Model::Flowables::GameplayFlow::FlowAsync(Engine::CancellationToken)::<lambda()>", "GameplayFlow",
         "FlowAsync"},
        {"static void Kalvo::Pool<T>::Take(int) [with T = int]", "Pool", "Take"},
        {"int main()", "Undefined", "main"},
    };
    for (const auto& c : cases) {
        auto [cls, method] = ParseCaller(c.signature);
        EXPECT_EQ(cls, c.cls) << c.signature;
        EXPECT_EQ(method, c.method) << c.signature;
    }
}

TEST(CLog, ColourNamesAndCodesResolveTolerantly) {
    EXPECT_EQ(CColor::Resolve("navy")._hash, "#000080ff");
    EXPECT_EQ(CColor::Resolve("00ff00")._hash, "#00ff00");
    // An eight-digit code loses its last two digits, whereas named colours keep their "ff".
    EXPECT_EQ(CColor::Resolve("#11223344")._hash, "#112233");
    CColor swapped = CColor::Resolve("ornage");  // two letters swapped: distance 2
    EXPECT_EQ(swapped._hash, "#ffa500ff");
    // A near miss still yields the intended colour but stays flagged as an error.
    EXPECT_TRUE(swapped._hasErrors);
    CColor far = CColor::Resolve("xqzzwvkj");
    EXPECT_TRUE(far._hasErrors);
    // Too far from any known name, so the text is kept as it was given.
    EXPECT_EQ(far._hash, "xqzzwvkj");
}

TEST(CLog, HeaderColourScalesEachChannelAndCapsIt) {
    // Channels are multiplied by 1.5 and capped at FF: 80 (128) becomes C0 (192), A5 (165) becomes
    // F7 (247, rounded down from 247.5), and FF stays FF.
    EXPECT_EQ(CColor::Resolve("navy").GetDarkColorHash(), "#0000C0ff");
    EXPECT_EQ(CColor::Resolve("orange").GetDarkColorHash(), "#FFF700ff");
    CColor bad;
    bad._hash = "#123";
    EXPECT_THROW(bad.GetDarkColorHash(), Engine::ArgumentError);
    // A colour with no code at all raises a different error from one with a malformed code.
    EXPECT_THROW(CColor{}.GetDarkColorHash(), Engine::InvalidOperationError);
}

TEST(CLog, MarkupFormWrapsHeaderAndMessageAndMarksPingAndBadColours) {
    MarkupOn on;
    const char* sig = "void Kalvo::Audio::AudioManager::Play()";
    EXPECT_EQ(CLog::Format("hi", "navy", ELogType::Info, nullptr, sig),
              "<color=#0000C0ff>[AudioManager]: </color><color=#000080ff>hi</color>");
    // A made-up address is enough, because the pointer is only tested for being set and never
    // followed.
    const auto* ping = reinterpret_cast<const Engine::GameObject*>(0x10);
    // An unresolved colour leaves the header without markup, while the message carries the raw
    // text as its colour. The ping mark comes before the colour mark.
    EXPECT_EQ(CLog::Format("hi", "qqqqqqqqq", ELogType::Info, ping, sig),
              "[AudioManager]: <color=qqqqqqqqq>hi</color>  <color=grey><size=8>(Ping)</size></color>"
              " <color=grey><size=8>(Err Color)</size></color>");
}

TEST(CLog, ClassHintColoursLinesWithoutTheirOwnColour) {
    MarkupOn on;
    CLog::SetClassHint("Hinted", "teal");
    const char* sig = "void Kalvo::Hinted::Run()";
    EXPECT_EQ(CLog::Format("x", "", ELogType::Info, nullptr, sig), "<color=#00C0C0ff>[Hinted]: </color><color=#008080ff>x</color>");
    // An explicit colour overrides the class hint, in the header as well as in the message.
    EXPECT_EQ(CLog::Format("x", "red", ELogType::Info, nullptr, sig), "<color=#FF0000ff>[Hinted]: </color><color=#ff0000ff>x</color>");
    EXPECT_EQ(CLog::Format("x", "", ELogType::Info, nullptr, "void Kalvo::Plain::Run()"),
              "<color=#C0C0C0ff>[Plain]: </color><color=#808080ff>x</color>");
}

TEST(CLog, ErrorsGoToTheErrorLevelAndTracesAreBlack) {
    Engine::ScopedLogCapture capture;
    CLog::Error("broken");
    CLog::TestPrint();
    // One line from Error and 22 from TestPrint, so adding a line to TestPrint changes this
    // number.
    ASSERT_EQ(capture.Lines().size(), 23u);
    EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_TRUE(capture.Contains("teal The quick brown fox"));
}

}  // namespace
