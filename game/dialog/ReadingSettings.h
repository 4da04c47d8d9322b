#pragma once
// How the player reads the dialog screen, kept with the device preferences: the speed at which a
// line's letters appear, whether lines go on by themselves, whether skipping passes lines never
// read before, how long timed choices give, whether a key or a tap may answer a swipe, and the
// size of the texts a player reads, the high-contrast look of the bubbles and reduced motion.

namespace Kalvo::View::DialogSystem {

// Timed choices as the story sets them, with twice the time, or waiting without a countdown.
enum class TimedChoices { Normal, Double, Off };

// The size of the texts a player reads, in steps the panels are laid out for.
enum class TextSize { Normal, Large, Largest };
float TextSizeScale(TextSize size);

struct ReadingSettings {
    static constexpr int kPlayerTextSpeed = 40;  // letters per second for a new player
    static constexpr int kMaxTextSpeed = 1000;

    int textSpeed = 0;  // letters per second; 0 shows a line at once
    bool autoAdvance = false;
    bool skipUnread = false;
    TimedChoices timedChoices = TimedChoices::Normal;
    bool easyGestures = false;  // a key or a tap answers a swipe
    TextSize textSize = TextSize::Normal;
    bool highContrast = false;  // the bubbles' texts in black or white, names in yellow on black
    bool reducedMotion = false;  // bubbles appear and go at once, without slides or fades

    // The stored settings, with a new player's where nothing is stored.
    static ReadingSettings Load();
    void Save() const;

    friend bool operator==(const ReadingSettings&, const ReadingSettings&) = default;
};

// What the dialog screen follows now: the settings, and whether the player is skipping. After an
// engine reset lines appear at once and wait for a tap.
struct Reading {
    ReadingSettings settings;
    bool skipping = false;
    // A front end that shows text without drawing it (the terminal) gets every line at once.
    bool textAtOnce = false;
    // For a screen reader: what the screen shows without words (emotions, countdowns) is said.
    bool plain = false;
    // A panel over the lines (the history) holds them: no reading keys, no auto-advance, no skipping.
    bool held = false;

    static Reading& Now();
    // Follows `s` from now on: the dialog screen reads them here, the texts take their size.
    void Apply(const ReadingSettings& s);
    int LettersPerSecond() const { return textAtOnce ? 0 : settings.textSpeed; }
    // The seconds a countdown the story sets to `seconds` runs; 0 when there is no countdown.
    float ChoiceSeconds(float seconds) const;
};

}  // namespace Kalvo::View::DialogSystem
