/*
 * Pins down how FormatText fills numbered placeholders and which malformed formats it refuses.
 */
#include "game/localization/FormatText.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"

using Kalvo::Localization::FormatText;

TEST(FormatText, FillsNumberedPlaceholdersInAnyOrderAndKeepsDoubledBraces) {
    EXPECT_EQ(FormatText("Episode {0} of season {1}: {0}", {"3", "1"}), "Episode 3 of season 1: 3");
    EXPECT_EQ(FormatText("{1}{0} {{x}}", {"a", "b"}), "ba {x}");
    // Both digits belong to one index: {10} takes the eleventh argument.
    EXPECT_EQ(FormatText("{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}), "ten");
}

TEST(FormatText, APlaceholderBeyondTheArgumentsOrAStrayBraceIsRefused) {
    // Two arguments allow the indexes 0 and 1, so {2} is already out of range.
    for (const char* format : {"{2}", "{", "}", "{x}", "{0", "a}b"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(FormatText(format, {"a", "b"}), Engine::ArgumentError);
    }
}
