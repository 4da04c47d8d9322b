// Quoting must give the bytes every earlier build wrote: nlohmann's escaping, lowercase \u00XX
// for other control characters, UTF-8 and the slash as they are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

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
