// The block decoder against nlohmann's parser on strings built to put escapes, backslash runs,
// UTF-8 and the closing quote at every position of a sixteen-byte block and across blocks.
#include <gtest/gtest.h>

#include <random>

#include "engine/serialize/JsonParser.h"
#include "engine/serialize/JsonStringDecoder.h"

namespace {

const std::vector<std::string> kPieces = {"a",      "plain text", "\\\"",   "\\\\",    "\\\\\\\"", "\\/",
                                          "\\n",    "\\t\\r\\b\\f", "\\u00e9", "\\u20ac", "\\ud83d\\ude00",
                                          "caf\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\\\\\\\\", " "};
// Each makes the string invalid wherever it stands.
const std::vector<std::string> kFaults = {"\t",     "\x01",   "\\x",     "\\u12g4", "\\ud800",  "\\udc00",
                                          "\xff",   "\xc3",   "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80"};

std::string RandomBody(std::mt19937& rng, int pieces) {
    std::string s;
    for (int i = 0; i < pieces; ++i) s += kPieces[rng() % kPieces.size()];
    return s;
}

TEST(JsonStringDecoder, DecodesLikeTheReferenceParserAtEveryBlockPosition) {
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        // The prefix shifts the string against the block grid; the tail follows the closing quote.
        const std::string text = std::string(rng() % 17, ' ') + "[\"" + RandomBody(rng, static_cast<int>(rng() % 40)) +
                                 "\",\"" + RandomBody(rng, static_cast<int>(rng() % 5)) + "\"]" +
                                 std::string(rng() % 3, ' ');
        SCOPED_TRACE(text);
        const auto ours = Engine::ParseJson(text);
        ASSERT_TRUE(ours.has_value());
        ASSERT_EQ(*ours, nlohmann::json::parse(text));
    }
}

TEST(JsonStringDecoder, RefusesAFaultWhereverItStands) {
    std::mt19937 rng(777);
    for (int round = 0; round < 3000; ++round) {
        const std::string fault = kFaults[rng() % kFaults.size()];
        std::string body = RandomBody(rng, static_cast<int>(rng() % 30));
        // Pieces are whole, so no backslash before the fault escapes it.
        std::string head = RandomBody(rng, static_cast<int>(rng() % 30));
        const std::string text = "{\"k\":\"" + head + fault + body + "\"}";
        SCOPED_TRACE(text);
        EXPECT_FALSE(nlohmann::json::accept(text));
        EXPECT_FALSE(Engine::ParseJson(text).has_value());
    }
    // An unterminated string, with and without a final escape, at every length around a block.
    for (std::size_t n = 0; n < 40; ++n) {
        for (const char* tail : {"", "\\", "\\\"", "\\\\"}) {
            const std::string text = "\"" + std::string(n, 'x') + tail;
            SCOPED_TRACE(text);
            EXPECT_FALSE(Engine::ParseJson(text).has_value());
        }
    }
}

// Both paths decode a string in place (into the text itself) to the same bytes, or both refuse it.
TEST(JsonStringDecoder, ThePortablePathAgreesWithTheBlockPath) {
    std::mt19937 rng(4242);
    for (int round = 0; round < 3000; ++round) {
        std::string body = RandomBody(rng, static_cast<int>(rng() % 40));
        if (round % 3 == 0) body += kFaults[rng() % kFaults.size()] + RandomBody(rng, static_cast<int>(rng() % 8));
        const std::string text = body + "\",\"tail\"]";
        SCOPED_TRACE(text);
        std::string a = text, b = text;
        const char* pa = a.data();
        const char* pb = b.data();
        char* wa = a.data();
        char* wb = b.data();
        const bool okA = Engine::JsonStringDecoder::Decode(pa, a.data() + a.size(), wa);
        const bool okB = Engine::JsonStringDecoder::DecodePortable(pb, b.data() + b.size(), wb);
        ASSERT_EQ(okA, okB);
        if (!okA) continue;
        EXPECT_EQ(std::string(a.data(), wa), std::string(b.data(), wb));
        EXPECT_EQ(pa - a.data(), pb - b.data());
        // What follows the string is left for the parser, untouched.
        EXPECT_EQ(std::string(pa), text.substr(static_cast<std::size_t>(pa - a.data())));
        EXPECT_EQ(std::string(pb), text.substr(static_cast<std::size_t>(pb - b.data())));
    }
}

}  // namespace
