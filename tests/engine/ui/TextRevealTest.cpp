/*
 * Checks that Text can reveal its letters step by step. SetVisibleCharacters leaves the characters
 * past the count in the runs with zero alpha instead of removing them, and Split sorts the runs by
 * that alpha into a shown and a hidden string.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Reset.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// The drawn letters and the hidden ones, as the painter sees them.
std::pair<std::string, std::string> Split(Text& t) {
    std::string shown, hidden;
    for (const TextRun& r : *t.runs()) {
        // Brackets tell a sprite from plain letters in the expected strings, so the coin reads
        // "[coin]".
        std::string s = r.kind == TextRun::Kind::Sprite ? "[" + r.text + "]" : r.text;
        (r.style.color.a > 0 ? shown : hidden) += s;
    }
    return {shown, hidden};
}

TEST(TextReveal, HidesTheLettersAfterTheCountAndKeepsThemInPlace) {
    Reset();
    Text& t = GameObject::Create("t").AddComponent<Text>();
    t.SetText("<b>Hé</b> you <sprite name=\"coin\">!");
    EXPECT_EQ(t.characterCount(), 9);  // a two-byte letter is one, the sprite is one
    struct Case {
        int visible;
        std::string shown, hidden;
    };
    const int total = t.characterCount();
    // Count 8 takes "Hé you", the second space and the sprite; -1 and the full total both hide
    // nothing.
    for (const Case& c : {Case{0, "", "Hé you [coin]!"}, Case{1, "H", "é you [coin]!"}, Case{2, "Hé", " you [coin]!"},
                          Case{6, "Hé you", " [coin]!"}, Case{8, "Hé you [coin]", "!"}, Case{-1, "Hé you [coin]!", ""},
                          Case{total, "Hé you [coin]!", ""}}) {
        t.SetVisibleCharacters(c.visible);
        EXPECT_EQ(Split(t), std::make_pair(c.shown, c.hidden)) << c.visible;
    }
    t.SetVisibleCharacters(2);
    // New text drops the old limit of 2, or a second line would start cut off.
    t.SetText("next line");
    EXPECT_EQ(t.visibleCharacters(), -1);
    EXPECT_EQ(Split(t).second, "");
    Reset();
}

}  // namespace
}  // namespace Engine
