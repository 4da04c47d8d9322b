#pragma once
// kalvo-lint --overflow: every interface text of the content's scenes laid out in its own
// rectangle, in every language of the localization table and the pseudo language, and every
// title line of the stories in the title band that shows it, by the engine's text layout and the
// fonts' own metrics; the texts that do not fit are reported. Texts whose element grows with
// them (a text fit: speech bubbles, options) always fit and are left out.
#include <filesystem>
#include <string>
#include <vector>

namespace KalvoLint {

struct Overflow {
    std::string file;    // "Scenes/HubMenu.scene", "Catalog/story/redline.en.json"
    std::string object;  // the text's element
    std::string key;     // its localization key, or the story line's place
    std::string language, text;
    float needWidth = 0, needHeight = 0;  // canvas units
    float width = 0, height = 0;
};

struct OverflowReport {
    std::vector<Overflow> overflows;
    int checked = 0;  // texts times languages laid out
    std::vector<std::string> languages;
};

// Fails with an exception naming the file when a scene or the table cannot be read, or when no
// font metrics are installed.
OverflowReport CheckOverflow(const std::filesystem::path& contentDir);

}  // namespace KalvoLint
