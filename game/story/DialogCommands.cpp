/*
 * Shows one line of story text, waits for the player's tap and then records the line as read. A
 * person's line takes its speaker from the tags when it is built; run, it loads the person, writes
 * face, bust and darkness to the shared state, shows the person and fills a dialog bubble, while a
 * narrator's line puts the persons away. With EroCardCommand::IsCardVisible set, both write on the
 * card instead. The panel waited on sits in a slot, through which DoClick reaches it from outside.
 * Panels are located again after awaits, since the screen may have changed meanwhile.
 */
#include "game/story/DialogCommands.h"

#include <cctype>
#include <utility>

#include "engine/async/Delay.h"
#include "engine/scene/SceneManager.h"
#include "game/dialog/Backlog.h"
#include "game/dialog/DialogSystemPanels.h"
#include "game/dialog/ReadingSettings.h"
#include "game/dialog/ReadingWords.h"
#include "game/flow/ObjectLocator.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/PersonState.h"
#include "game/persistence/ProfileManager.h"
#include "game/persons/CameraPersonFocus.h"
#include "game/persons/PersonManager.h"
#include "game/story/ConstInk.h"
#include "game/story/InkGrammar.h"
#include "game/story/PersonCommands.h"
#include "game/story/RequiredManager.h"

namespace Kalvo::Model::Ink {

namespace {

using View::DialogSystem::DialogSystemPanels;
using View::DialogSystem::EBubbleMode;
using Direction = Controller::CameraPersonFocus::EDirection;
using Caption = std::pair<std::string, std::string>;

DialogSystemPanels& Panels() {
    return *Required(Managers::Manager::ObjectLocator(), "ObjectLocator").LocateUI<DialogSystemPanels>();
}

EBubbleMode BubbleMode(const TaggedText& line) {
    return line.HasTag(Const::Ink::Tags::Wide) ? EBubbleMode::Wide : EBubbleMode::Normal;
}

// How a screen reader says a face, in the interface language.
std::string EmotionInWords(std::string_view emotion) {
    // The tags repeat Const::Ink::Tags::Emotions; a tag without a row here gets no words, and the
    // caption then shows the name alone.
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"anger", "angry"},       {"disgust", "disgusted"}, {"drunk", "drunk"},      {"fear", "afraid"},
        {"flirt", "flirting"},    {"laugh", "laughing"},    {"sadness", "sad"},      {"scream", "screaming"},
        {"serious", "serious"},   {"smirk", "smirking"},    {"smile", "smiling"},    {"surprise", "surprised"},
        {"regret", "regretful"}};
    for (const auto& [tag, words] : kWords) {
        if (tag != emotion) continue;
        // The tag "fear" gives the key "EMOTION_FEAR", handed on together with "afraid".
        std::string key = "EMOTION_";
        for (char c : tag) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return View::DialogSystem::Word(key, words);
    }
    // A normal face arrives here as an empty string and ends up without words too.
    return {};
}

// The story profile's memory of read lines, when there is a profile.
Model::StoryProfile* ReadLines() {
    auto* profiles = Managers::Manager::Profile();
    // Callers take nullptr as "nothing read yet" and then remember nothing.
    return profiles ? &profiles->Story() : nullptr;
}

// Whether the player read the line before; skipping ends at the first one never read.
bool ReadBefore(std::string_view speaker, std::string_view text) {
    Model::StoryProfile* lines = ReadLines();
    // Must run before Seen() marks the same line, or every line would count as read. Without a
    // profile each line is unread, so skipping stops unless skipUnread is set.
    const bool read = lines && lines->HasRead(speaker, text);
    auto& reading = View::DialogSystem::Reading::Now();
    if (!read && !reading.settings.skipUnread) reading.skipping = false;
    return read;
}

// A line the player has seen: remembered as read, and kept in the back-log under the name shown.
void Seen(std::string_view speaker, std::string_view text, std::string shownName) {
    // The speaker and text must be the same pair ReadBefore() asks for; the shown name goes only
    // to the back-log, as a name tag can change it.
    if (Model::StoryProfile* lines = ReadLines()) lines->MarkRead(speaker, text);
    View::DialogSystem::Backlog::Now().AddLine(std::move(shownName), std::string(text));
}

}  // namespace

void TextPanelSlot::DoClick() const {
    // An empty slot or a panel that is no IAutoclick gives a null cast, and the tap is dropped.
    if (auto* autoclick = dynamic_cast<IAutoclick*>(_panel.get())) autoclick->DoClick();
}

DialogCommand::DialogCommand(TaggedText taggedText)
    : InkCommandBase(std::move(taggedText)), _hashPerson(InkGrammar::RequirePerson(_tagText)) {}

Engine::Task<> DialogCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    DialogSystemPanels& panels = Panels();
    Engine::Ref<View::DialogSystem::PersonsGroupPanel> persons = panels.Persons();
    Managers::PersonManager& personManager = Required(Managers::Manager::Person(), "PersonManager");
    if (!personManager.IsCached(_hashPerson)) co_await personManager.FetchAsync(_hashPerson, token);
    // The manager is asked for again because the fetch may have suspended the command.
    _state = Required(Managers::Manager::Person(), "PersonManager").GetSharedState(_hashPerson);

    View::IResultPanel<std::any>* textPanel = nullptr;
    std::string name;
    if (EroCardCommand::IsCardVisible) {
        if (persons) co_await persons->HideAsync(token);
        auto* card = Panels().EroCard();
        // On the card the name stays empty, both here and in the back-log entry.
        card->Setup(Caption(std::string(), _tagText.text()));
        // The narration before it may have put the card's text away: a line shows it again.
        card->Show();
        textPanel = card;
        iTextPanel.Set(card);
    } else {
        // Cancellation may have come during the fetch; it is checked before the shared state is
        // changed.
        token.ThrowIfCancellationRequested();
        // Throws for a line with neither an emotion tag nor "normal". A line on the card does not
        // come this way, so its emotion is not checked.
        const std::string emotion = InkGrammar::RequireEmotion(_tagText);
        _state->ChangeState(Utils::SHash::Face, emotion.empty() ? Utils::SHash::None : Utils::SHash(emotion));
        std::string bust;
        _state->IsMasked = _tagText.Match(Const::Ink::Tags::Bust, bust);
        // The cast goes between two enums by number, so both must keep the same values: "call" is
        // 1 and "chat" is 2. A bust tag without a value masks the person but gives the icon None.
        if (_state->IsMasked) _state->Icon = static_cast<Model::EPersonBustIcon>(InkGrammar::ParseBustIcon(bust));
        _state->IsDark = _tagText.HasTag(Const::Ink::Tags::DarkBody);

        // Located again: the root may have changed while the person's graphics were fetched.
        DialogSystemPanels& now = Panels();
        persons = now.Persons();
        persons->Setup(_state);
        co_await persons->ShowAsync(token);
        Controller::CameraPersonFocus::LookIfPresent(_state->IsMainCharacter ? Direction::Left : Direction::Right);

        DialogSystemPanels& shown = Panels();  // and after the display was shown
        // The main character speaks in the first dialog panel and everyone else in the second,
        // matching the camera's left and right above.
        View::DialogSystem::InkDialogPanel* panel = _state->IsMainCharacter ? shown.Dialog1() : shown.Dialog2();
        if (!_tagText.Match(Const::Ink::Tags::Name, name))
            name = Required(Managers::Manager::UILocalization(), "UILocalizationManager").GetNamePerson(_hashPerson.ToString());
        panel->Setup(_state->IsMasked);
        panel->Setup(BubbleMode(_tagText));
        // Works on a copy, so the face words stay out of the back-log: in plain reading "Mira" may
        // show as "Mira (smiling)" but is logged as "Mira".
        std::string caption = name;
        if (const auto words = EmotionInWords(emotion); View::DialogSystem::Reading::Now().plain && !words.empty())
            caption += " (" + std::string(words) + ")";
        panel->Setup(Caption(std::move(caption), _tagText.text()));
        panel->SetReadBefore(ReadBefore(_hashPerson.ToString(), _tagText.text()));
        textPanel = panel;
        // Set before the wait begins, so that a tap from outside can end it.
        iTextPanel.Set(panel);
    }

    co_await textPanel->GetResultAsync(token);
    // Recorded after the wait and not when shown, so a wait that ends in an exception leaves the
    // line unread.
    Seen(_hashPerson.ToString(), _tagText.text(), std::move(name));
    // As after a narration on the card: the card's text goes until the next line shows it.
    if (EroCardCommand::IsCardVisible)
        if (auto* card = Panels().EroCard()) card->Hide();
    co_await Engine::Delay(200, token);
    // Tested again, as the panel may have gone while the player was reading.
    if (persons) co_await persons->HideAsync(token);
    Controller::CameraPersonFocus::LookIfPresent(Direction::Center);
}

Engine::Task<> NarratorCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    DialogSystemPanels& panels = Panels();
    const EBubbleMode mode = BubbleMode(_tagText);
    Engine::Ref<View::UIPanel> textPanel;
    // Points to the same object as textPanel but does not follow its lifetime; it may be used only
    // while textPanel still holds.
    View::IResultPanel<std::any>* result = nullptr;
    if (EroCardCommand::IsCardVisible) {
        auto* card = panels.EroCard();
        card->Setup(_tagText.text());
        textPanel = card;
        result = card;
    } else {
        auto* narator = panels.Narator();
        narator->Setup(View::DialogSystem::InkNaratorPanel::Line(std::string(), _tagText.text(), mode));
        // The narrator has an empty speaker, here and in Seen() below.
        narator->SetReadBefore(ReadBefore({}, _tagText.text()));
        textPanel = narator;
        result = narator;
    }
    iTextPanel.Set(textPanel.get());
    textPanel->Show();
    Engine::Ref<View::DialogSystem::PersonsGroupPanel> persons = panels.Persons();
    co_await persons->HideAsync(token);
    // The panel can vanish while the persons hide; the command then ends without marking the line
    // as read.
    if (!textPanel) co_return;
    co_await result->GetResultAsync(token);
    Seen({}, _tagText.text(), {});
    if (textPanel) textPanel->Hide();
}

}  // namespace Kalvo::Model::Ink
