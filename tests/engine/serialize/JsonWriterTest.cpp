// Quoting must give the bytes every earlier build wrote: nlohmann's escaping, lowercase \u00XX
// for other control characters, UTF-8 and the slash as they are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/serialize/JsonDocumentReader.h"
#include "engine/serialize/JsonStringEncoder.h"
#include "engine/serialize/JsonWriter.h"

namespace {

TEST(JsonWriter, QuotesEveryByteAsTheReferenceWriterDoes) {
    std::vector<std::string> pieces = {"a", "plain text ", "\"", "\\", "/", "caf\xc3\xa9", "\xf0\x9f\x98\x80", "\x7f"};
    for (int c = 0; c < 0x20; ++c) pieces.emplace_back(1, static_cast<char>(c));
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int i = 0, n = static_cast<int>(rng() % 60); i < n; ++i) text += pieces[rng() % pieces.size()];
        SCOPED_TRACE(text);
        std::string out = "x";  // quoting appends
        Engine::JsonWriter::AppendQuoted(out, text);
        const std::string expected = nlohmann::json(text).dump();
        ASSERT_EQ(out, "x" + expected);
        // Where the processor has a faster path, the portable one writes the same bytes.
        std::string portable(expected.size() + Engine::JsonStringEncoder::kSlack, '\0');
        char* end = Engine::JsonStringEncoder::QuotePortable(portable.data(), text);
        ASSERT_EQ(std::string(portable.data(), end), expected);
        ASSERT_EQ(Engine::JsonStringEncoder::QuotedSizePortable(text), expected.size());
    }
}

}  // namespace

namespace {

TEST(JsonWriter, TextThatIsNotUtf8IsWrittenSoThatItReadsBackWithReplacementCharacters) {
    struct Record {
        std::string id;
        std::vector<std::string> scenes;
        void Fields(Engine::Visitor& v) { v("id", id)("scenes", scenes); }
    };
    Record r{"ok", {"fine", "scene\xFF", "cut\xE2\x82"}};
    Engine::ScopedLogCapture log;
    const std::string json = Engine::ToJson(r);
    Record back;
    ASSERT_NO_THROW(Engine::ParseJsonInto(json, back)) << json;
    EXPECT_EQ(back.id, "ok");
    EXPECT_EQ(back.scenes, (std::vector<std::string>{"fine", "scene\xEF\xBF\xBD", "cut\xEF\xBF\xBD"}));
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines())
        if (line.text.find("invalid UTF-8") != std::string::npos) warnings.push_back(line.text);
    ASSERT_EQ(warnings.size(), 1u);  // once per record, however many texts
    EXPECT_NE(warnings[0].find("\"scenes\""), std::string::npos) << warnings[0];
}

}  // namespace
