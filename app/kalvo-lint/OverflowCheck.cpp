/*
 * Finds interface texts and story titles that do not fit the boxes the scenes give them.
 * CheckOverflow goes through the scenes, works out the rectangle of each fixed-size text element
 * from its ancestors and measures its localized string in every language of the table and in the
 * pseudo language. On the way it remembers the boxes of the title bands, which CheckStoryTitles
 * then uses for the tagged story lines, so the scenes have to come first. Both passes measure with
 * the same metrics and add to the same report.
 */
#include "OverflowCheck.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/ReadFile.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiLayout.h"
#include "StoryReader.h"
#include "game/localization/PseudoLocalization.h"
#include "game/localization/UILocalizationManager.h"

namespace KalvoLint {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Half a unit of slack: the layout rounds to whole pixels.
constexpr float kSlack = 0.5f;

// Gives the first component of the type, or null when there is none. The pointer is into
// `object`'s document and lives no longer than that.
const json* Component(const json& object, const std::string& type) {
    const auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return nullptr;
    for (const auto& c : *components)
        if (c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// The fallback covers a field that is absent or not a two-element array; elements that are not
// numbers make get throw.
Engine::Vector2 Vec(const json& fields, const char* name, Engine::Vector2 fallback) {
    const auto it = fields.find(name);
    if (it == fields.end() || !it->is_array() || it->size() != 2) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// One scene's objects by id, with each one's parent.
struct SceneTree {
    // These point into the document given to the constructor, which must outlive the tree.
    std::map<int, const json*> objects;
    std::map<int, int> parent;

    explicit SceneTree(const json& scene) {
        for (const auto& o : scene.at("objects")) objects[o.at("id").get<int>()] = &o;
        // Needs the finished object map. If two objects list the same child, the one with the
        // higher id becomes its parent, since the map runs in id order.
        for (const auto& [id, o] : objects)
            for (const auto& child : o->value("children", json::array())) parent[child.get<int>()] = id;
    }

    // The element's rectangle in its canvas's reference units; false outside a canvas.
    bool Rect(int id, Engine::UiRect& out) const {
        // Recurses up to the root first, because each rectangle is resolved against its parent's.
        // Only the root is asked for a Canvas; without one, everything below it gives false.
        const json& o = *objects.at(id);
        Engine::UiRect parentRect;
        if (const auto up = parent.find(id); up != parent.end()) {
            if (!Rect(up->second, parentRect)) return false;
        } else {
            const json* canvas = Component(o, "Canvas");
            if (!canvas) return false;
            const json fields = canvas->value("fields", json::object());
            parentRect = {0, 0, fields.value("referenceWidth", 1080.f), fields.value("referenceHeight", 1920.f)};
        }
        const json* rect = Component(o, "RectTransform");
        // An element without a RectTransform is transparent to layout: its children see the
        // rectangle of its own parent.
        if (!rect) {
            out = parentRect;
            return true;
        }
        const json fields = rect->value("fields", json::object());
        out = Engine::UiLayout::Resolve(parentRect, Vec(fields, "anchorMin", {0.5f, 0.5f}), Vec(fields, "anchorMax", {0.5f, 0.5f}),
                                        Vec(fields, "anchoredPosition", {0, 0}), Vec(fields, "sizeDelta", {100, 100}),
                                        Vec(fields, "pivot", {0.5f, 0.5f}));
        return true;
    }

    // Whether the element or one around it grows with its text.
    bool Grows(int id) const {
        // Starts at the element itself and climbs to the root. Such a text has no fixed box to
        // overflow, so CheckOverflow leaves it out.
        for (auto at = id;;) {
            if (Component(*objects.at(at), "TextFit")) return true;
            const auto up = parent.find(at);
            if (up == parent.end()) return false;
            at = up->second;
        }
    }

    // Names are put in front while climbing, giving a path such as
    // "Root/DialogPanels/Title/Band/Text", whose end kTitleBands is matched against.
    std::string Path(int id) const {
        std::string path = objects.at(id)->value("name", std::string("?"));
        for (auto up = parent.find(id); up != parent.end(); up = parent.find(up->second))
            path = objects.at(up->second)->value("name", std::string("?")) + "/" + path;
        return path;
    }
};

// A text element as laid out: its rectangle and its style.
struct Box {
    // Holds values rather than pointers into the scene, because the title bands are used after
    // their scene's document is gone.
    std::string path;
    Engine::UiRect rect;
    Engine::TextStyle style;
    bool wrap = true, rich = true;
};

Box BoxOf(const SceneTree& tree, int id, const Engine::UiRect& rect, const json& text) {
    Box box;
    box.path = tree.Path(id);
    box.rect = rect;
    const json fields = text.value("fields", json::object());
    // The fallbacks here and below stand in for fields the scene file leaves out, so a bare Text
    // is measured at size 36, wrapped and with markup.
    box.style.size = fields.value("fontSize", 36.f);
    box.style.bold = fields.value("bold", false);
    box.wrap = fields.value("wrap", true);
    box.rich = fields.value("richText", true);
    return box;
}

// Lays `shown` out in the box and fills in what it needs; false when it does not fit.
bool Fits(const Box& box, const std::string& shown, Engine::TextMetrics& metrics, Overflow& out) {
    // Without rich text the string becomes a single run, so any markup in it is measured as
    // visible characters.
    const auto runs = box.rich ? Engine::RichText::Parse(shown, box.style)
                               : std::vector<Engine::TextRun>{{Engine::TextRun::Kind::Text, shown, box.style}};
    const auto need = Engine::TextLayout::Measure(runs, box.rect.width(), box.wrap, 1.f, metrics);
    // Filled in whether or not the text fits; callers keep the record only when the result is
    // false.
    out.object = box.path;
    out.text = shown;
    out.needWidth = need.width;
    out.needHeight = need.height;
    out.width = box.rect.width();
    out.height = box.rect.height();
    // With the slack, a box 300 wide accepts a text needing 300.4 and refuses one needing 300.6.
    // Both directions have to fit.
    return need.width <= box.rect.width() + kSlack && need.height <= box.rect.height() + kSlack;
}

// The bands the story's title lines show in, by their tag, found by their place in the game scene.
const std::pair<const char*, const char*> kTitleBands[] = {
    {"title", "/DialogPanels/Title/Band/Text"},
    {"title:cinematic", "/DialogPanels/CinematicTitle/Band/Text"},
};

// Every title line of the stories (STORY.LANG.json) in its band; the source language's in the
// pseudo language too.
void CheckStoryTitles(const fs::path& contentDir, const std::map<std::string, Box>& bands, Engine::TextMetrics& metrics,
                      OverflowReport& report) {
    // A missing story folder leaves the list empty instead of throwing.
    std::error_code ec;
    std::vector<fs::path> stories;
    for (const auto& e : fs::directory_iterator(contentDir / "Catalog/story", ec))
        if (e.path().extension() == ".json" && e.path().stem().string().find('.') != std::string::npos)
            stories.push_back(e.path());
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(stories.begin(), stories.end());
    for (const auto& file : stories) {
        const std::string stem = file.stem().string();
        // The language follows the last dot of the stem: "intro.en.json" has the stem "intro.en"
        // and gives "en". A name like "intro.json" was already left out above.
        const std::string language = stem.substr(stem.rfind('.') + 1);
        StoryText story;
        try {
            story = StoryReader::Read(Engine::ReadFile(file));
        } catch (const std::exception&) {
            continue;  // not a story: the story lint says what is wrong with one
        }
        // The source language gets a second pass, in which the same line is measured after Pseudo
        // has changed it.
        const int passes = language == Kalvo::Localization::kPseudoSource ? 2 : 1;
        for (const auto& line : story.lines) {
            const Box* band = nullptr;
            // The loop does not stop at a match, so with several band tags on one line the last
            // one decides.
            for (const auto& tag : line.tags)
                if (const auto it = bands.find(tag); it != bands.end()) band = &it->second;
            if (!band) continue;
            for (int pass = 0; pass < passes; ++pass) {
                Overflow o;
                o.file = "Catalog/story/" + file.filename().string();
                o.key = line.Place();
                o.language = pass ? std::string(Kalvo::Localization::kPseudoLanguage) : language;
                ++report.checked;
                if (!Fits(*band, pass ? Kalvo::Localization::Pseudo(line.text) : line.text, metrics, o))
                    report.overflows.push_back(std::move(o));
            }
        }
    }
}

}  // namespace

// Unlike a bad story file, which is skipped, a missing or malformed provider, table or scene ends
// the whole check with an exception. Font metrics must be set up before the call.
OverflowReport CheckOverflow(const fs::path& contentDir) {
    Engine::TextMetrics* metrics = Engine::TextMetrics::Current();
    if (!metrics) throw std::runtime_error("no font metrics to lay texts out with");
    const json provider = json::parse(Engine::ReadFile(contentDir / "Resources/localization-provider.json"));
    Kalvo::Managers::UILocalizationManager table(
        Engine::ReadFile(contentDir / "Resources" / provider.at("tableUI").get<std::string>()));
    OverflowReport report;
    // Counting starts at 1, so the first entry of Languages() is not checked as a language.
    for (std::size_t i = 1; i < table.Languages().size(); ++i) report.languages.push_back(table.Languages()[i]);
    report.languages.emplace_back(Kalvo::Localization::kPseudoLanguage);

    std::vector<fs::path> scenes;
    for (const auto& e : fs::directory_iterator(contentDir / "Scenes"))
        if (e.path().extension() == ".scene") scenes.push_back(e.path());
    // The order also settles the title bands: when two scenes have a matching path, the later
    // one's box is used.
    std::sort(scenes.begin(), scenes.end());
    std::map<std::string, Box> bands;  // by the tag of the story lines they show
    for (const auto& file : scenes) {
        const json scene = json::parse(Engine::ReadFile(file));
        const SceneTree tree(scene);
        for (const auto& [id, object] : tree.objects) {
            const json* text = Component(*object, "Text");
            Engine::UiRect rect;
            // Rect goes last because it fills `rect` for the elements that pass the other tests;
            // it also drops those outside a canvas.
            if (!text || tree.Grows(id) || !tree.Rect(id, rect)) continue;
            const Box box = BoxOf(tree, id, rect, *text);
            // Done before the localization test below, so a band is found even when its text
            // element has no key of its own.
            for (const auto& [tag, suffix] : kTitleBands)
                if (box.path.ends_with(suffix)) bands[tag] = box;
            const json* localized = Component(*object, "UILocalizationText");
            if (!localized) continue;
            const std::string key = localized->value("fields", json::object()).value("_key", json::object()).value("_str", "");
            if (key.empty()) continue;
            for (const std::string& language : report.languages) {
                // The table keeps a current language, so it must be switched before the string is
                // fetched.
                table.ChangeLang(language);
                const std::string shown = table.GetString(key);
                if (shown == Kalvo::Managers::UILocalizationManager::NOKEY) break;  // the lint of keys says so
                Overflow o;
                o.file = "Scenes/" + file.filename().string();
                o.key = key;
                o.language = language;
                // Counts each text once per language: one key shown in three languages adds three.
                ++report.checked;
                if (!Fits(box, shown, *metrics, o)) report.overflows.push_back(std::move(o));
            }
        }
    }
    CheckStoryTitles(contentDir, bands, *metrics, report);
    return report;
}

}  // namespace KalvoLint
