/*
 * Drives the persons panel and the story card through the same Setup calls the dialog uses, then
 * reads the result back from layer sprites, active flags, screen rectangles and the last frame's
 * draw commands. Persons arrive as objects wrapped by Setup, which picks the left panel for the
 * hero and the right one for others. Changes made to a person show after the next Setup, while a
 * race change reaches the hero on screen without one. The card test follows a pending line until a
 * tap completes it.
 */
#include "game/dialog/PersonsGroupPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "game/dialog/InkEroPanel.h"
#include "tests/game/dialog/DialogScreen.h"

using namespace Kalvo::View::DialogSystem;
using Kalvo::Model::EPersonBustIcon;

namespace {

class PersonDisplayTest : public KalvoTest::DialogScreen {
protected:
    PersonsGroupPanel& Persons() {
        panels->Persons()->Show();
        return *panels->Persons();
    }
    // Gives "(hidden)" for a missing layer as well as an inactive one, so a comparison with a path
    // fails with a readable message. A missing layer also records a failure of its own.
    static std::string SpriteOf(PersonPanel& panel, const char* group) {
        Engine::Image* layer = panel.Layer(SHash(group));
        EXPECT_TRUE(layer) << group;
        return layer && layer->gameObject().activeSelf() ? layer->sprite : "(hidden)";
    }
};

TEST_F(PersonDisplayTest, TheHeroStandsLeftInLayersOthersRightAndNoClothesMeansNoClothesLayer) {
    Persons().Setup(Person("hero", "smile", "racing_suit"));
    PersonPanel& left = *Persons().LeftPanel();
    PersonPanel& right = *Persons().RightPanel();
    EXPECT_EQ(Persons().ActivePanel(), &left);
    EXPECT_TRUE(left.gameObject().activeSelf());
    struct Layer {
        const char* group;
        const char* sprite;
    };
    for (const Layer& l : {Layer{"body", "Art/persons/hero-fair/body/body_slim.png"},
                           Layer{"clothes", "Art/persons/hero-fair/clothes/racing_suit.png"},
                           Layer{"hair", "Art/persons/hero-fair/hair/bob_black.png"},
                           Layer{"face", "Art/persons/hero-fair/face/normal.png"},
                           Layer{"emotion", "Art/persons/hero-fair/emotion/smile.png"}}) {
        EXPECT_EQ(SpriteOf(left, l.group), l.sprite);
        // The layers are drawn over one another, so all five must have the same size to line up.
        EXPECT_EQ(left.Layer(SHash(l.group))->GetComponent<Engine::RectTransform>()->sizeDelta, Engine::Vector2(256, 512));
    }

    // The clothes name here is the string "null", not a null pointer, and it has to give an empty
    // layer rather than a sprite path ending in null.
    Persons().Setup(Person("mira", "anger", "null"));
    EXPECT_FALSE(left.gameObject().activeSelf());
    EXPECT_TRUE(right.gameObject().activeSelf());
    EXPECT_EQ(SpriteOf(right, "emotion"), "Art/persons/mira/emotion/anger.png");
    EXPECT_EQ(SpriteOf(right, "clothes"), "(hidden)");
    // Hiding is not enough: the sprite is cleared too, so the layer keeps no clothes from an
    // earlier person.
    EXPECT_TRUE(right.Layer(SHash("clothes"))->sprite.empty());
    EXPECT_THROW(Persons().Setup(std::any(3)), Engine::NotImplementedError);
}

TEST_F(PersonDisplayTest, DarkAndBustLooksComeAndGoWithTheLine) {
    struct Case {
        bool dark, masked;
        EPersonBustIcon icon;
        bool call, chat;
    };
    auto mira = Person("mira");
    PersonPanel& panel = *Persons().RightPanel();
    const auto& asset = *mira->Graphic();
    // The rows run on one panel in this order, so each must undo the one before. The last row
    // follows a masked one and has to switch mask, padding and frame off again, even though its
    // person still carries the Call icon.
    for (const Case& c : {Case{true, false, EPersonBustIcon::None, false, false},
                          Case{false, true, EPersonBustIcon::Chat, false, true},
                          Case{true, true, EPersonBustIcon::Call, true, false},
                          Case{false, false, EPersonBustIcon::Call, false, false}}) {
        SCOPED_TRACE(std::to_string(c.dark) + std::to_string(c.masked) + std::to_string(static_cast<int>(c.icon)));
        // The same person object is changed in place, and the Setup below makes the panel take up
        // the new values.
        mira->IsDark = c.dark;
        mira->IsMasked = c.masked;
        mira->Icon = c.icon;
        Persons().Setup(mira);
        // One frame has to run before the rectangles and the draw commands show the new look.
        Run(1);
        // Dark means a colour multiplier of 0 with alpha kept at 1: a black figure, not a
        // transparent one.
        const float tint = c.dark ? 0 : 1;
        for (const char* group : {"body", "clothes", "hair", "face", "emotion"})
            EXPECT_EQ(panel.Layer(SHash(group))->color, (Engine::Color{tint, tint, tint, 1})) << group;
        auto& mask = *Object("Stage/DialogPanels/Persons/RightSlot/Right/Mask").GetComponent<Engine::RectMask>();
        EXPECT_EQ(mask.enabled(), c.masked);
        // In canvas units: the figure's slot scales the panel.
        EXPECT_FLOAT_EQ(mask.padding.y, c.masked ? asset.MaskPadding() * 1.3f : 0);
        EXPECT_EQ(Object("Stage/DialogPanels/Persons/RightSlot/Right/BustFrame").activeSelf(), c.masked);
        // The icons sit under the frame, which is inactive without the mask, so their own flags
        // are not checked in that case.
        if (!c.masked) continue;
        EXPECT_EQ(Object("Stage/DialogPanels/Persons/RightSlot/Right/BustFrame/IconCall").activeSelf(), c.call);
        EXPECT_EQ(Object("Stage/DialogPanels/Persons/RightSlot/Right/BustFrame/IconChat").activeSelf(), c.chat);
        // The figure is clipped at the frame's bottom edge.
        const auto& frame = RectOf("Stage/DialogPanels/Persons/RightSlot/Right/BustFrame");
        const auto& body = RectOf("Stage/DialogPanels/Persons/RightSlot/Right/Mask/body");
        // The body must reach below the frame, or the clip check that follows would prove nothing.
        EXPECT_LT(frame.y + frame.h, body.y + body.h);
        // Stays false if the body is not drawn at all. The clip's bottom edge may differ from the
        // frame's by less than one pixel.
        bool clipped = false;
        for (const auto& cmd : frontEnd->lastFrame().commands)
            if (cmd.sprite == "Art/persons/mira/body/body_default.png")
                clipped = std::abs(cmd.clip.y + cmd.clip.h - (frame.y + frame.h)) < 1;
        EXPECT_TRUE(clipped);
    }
}

TEST_F(PersonDisplayTest, ARaceChangeRedrawsTheHeroOnScreenWithTheSameSelections) {
    Persons().Setup(Person("hero", "flirt", "dress_red"));
    // No Setup follows: the panel has to redraw by itself, keeping the dress and the emotion.
    Await(persons->ChangeRaceAsync(SHash("brown")));
    PersonPanel& left = *Persons().LeftPanel();
    EXPECT_EQ(SpriteOf(left, "body"), "Art/persons/hero-brown/body/body_slim.png");
    EXPECT_EQ(SpriteOf(left, "clothes"), "Art/persons/hero-brown/clothes/dress_red.png");
    EXPECT_EQ(SpriteOf(left, "emotion"), "Art/persons/hero-brown/emotion/flirt.png");
}

TEST_F(PersonDisplayTest, TheCardShowsALinesTextWithoutItsSpeakerAndWaitsForATap) {
    InkEroPanel& card = *panels->EroCard();
    card.Show();
    // The pair holds speaker and text, and only the second part may appear on the card.
    card.Setup(std::pair<std::string, std::string>("Vera", "The city lights blur below us."));
    auto& text = *Object("Stage/DialogPanels/EroCard/TextBox/Text").GetComponent<Engine::Text>();
    EXPECT_EQ(text.text(), "The city lights blur below us.");
    auto line = card.GetResultAsync({});
    // Two frames pass without input to show that the line does not complete on its own.
    Run(2);
    EXPECT_FALSE(line.IsCompleted());
    Tap("Stage/DialogPanels/EroCard/Continue");
    EXPECT_TRUE(line.IsCompleted());
    card.DoClick();  // nothing pending: ignored
    try {
        card.Setup(std::any(2.5));
        // Reached only if Setup accepts a double. A try block is used because the message is
        // checked as well as the type.
        FAIL();
    } catch (const Engine::NotImplementedError& e) {
        EXPECT_STREQ(e.what(), "unknown data of type double");
    }
}

}  // namespace
