/*
 * Story commands that change a person's outfit, run a customization visit, answer the story's
 * tests and show or hide a card scene. The constructors parse the line, so grammar errors surface
 * when a command is built; ExecuteAsync does the work later, through managers looked up at that
 * moment. Test results go back through story variables, so a test must finish before the story
 * reads them.
 */
#include "game/story/PersonCommands.h"

#include "engine/scene/Scene.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/Extenssions.h"
#include "game/customization/ViewFilterProvider.h"
#include "game/economy/PriceProvider.h"
#include "game/flow/AssetLocator.h"
#include "game/flow/IBlackScreenOverlay.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/persistence/PersonState.h"
#include "game/persistence/ProfileManager.h"
#include "game/persons/PersonGraphicAsset.h"
#include "game/persons/PersonManager.h"
#include "game/story/InkCommandFactory.h"
#include "game/story/InkGrammar.h"
#include "game/story/InkManager.h"
#include "game/story/RequiredManager.h"

namespace Kalvo::Model::Ink {

// Both hashes read _tagText, not the parameter, which has already been moved into the base by
// then.
PersonOutfitCommand::PersonOutfitCommand(TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)),
      _hashPerson(InkGrammar::RequirePerson(_tagText)),
      _hashOutfit(_tagText.text()) {}

CustomizationCommand::CustomizationCommand(ESpecialScenes type, TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)), sceneType(type), hashFilter(_tagText.text()) {}

Engine::Task<> PersonOutfitCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Managers::PersonManager& persons = Required(Managers::Manager::Person(), "PersonManager");
    if (!persons.IsCached(_hashPerson)) co_await persons.FetchAsync(_hashPerson, token);
    // The manager is looked up again because the fetch may have suspended, and the earlier
    // reference is not relied on after that.
    Required(Managers::Manager::Person(), "PersonManager")
        .GetState(_hashPerson)
        .ChangeState(DB::PersonGraphicAsset::GetOutfit(_hashOutfit));
}

namespace {

// The visit's component: the first root object of the scene that carries one.
IAsyncCommand& VisitOf(Engine::Scene* scene, ESpecialScenes type) {
    if (scene)
        for (Engine::GameObject* root : scene->RootObjects())
            if (auto* visit = root->GetComponent<IAsyncCommand>()) return *visit;
    throw Engine::InvalidProgramError(std::string("no root object of the ") + std::string(ToString(type)) +
                                      " scene has an IAsyncCommand component");
}

}  // namespace

Engine::Task<> CustomizationCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    std::shared_ptr<DB::ViewFilterProvider> filters =
        co_await Required(Managers::Manager::AssetLocator(), "AssetLocator").LoadAsync<DB::ViewFilterProvider>();
    // The active filter is shared static state and GetWardrobeFilter takes no id, so it must be
    // set before the call. The result is dropped: the call is made so that a bad filter fails
    // here, before a scene is loaded.
    DB::ViewFilterProvider::ActiveFilter = hashFilter;
    try {
        filters->GetWardrobeFilter();
    } catch (...) {
        DB::ViewFilterProvider::ActiveFilter = Utils::SHash::None;
        throw;
    }
    // The exception is held back so that the filter is cleared on success and failure alike, and
    // only then passed on.
    std::exception_ptr failure;
    try {
        Engine::Scene* scene = co_await Required(Managers::Manager::Scene(), "SceneLoader").LoadSpecialAsync(sceneType);
        co_await VisitOf(scene, sceneType).ExecuteAsync(token);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed visit leaves no filter behind for the next one.
    DB::ViewFilterProvider::ActiveFilter = Utils::SHash::None;
    if (failure) std::rethrow_exception(failure);
}

TestInkCommand::TestInkCommand(std::optional<std::string> subcommand, TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)) {
    // This has to run first: it raises the error for a missing subcommand, which the next line
    // dereferences.
    InkGrammar::CheckTestSubcommand(subcommand, _tagText);
    _subcommand = *subcommand;
    Extenssions::ThrowIfEmpty(std::string_view(_tagText.text()));
    if (_subcommand == "cond") InkGrammar::CheckTestCondition(_tagText.text());
}

Engine::Task<> TestInkCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const std::string& id = _tagText.text();
    Managers::InkManager& ink = Required(Managers::Manager::Ink(), "InkManager");
    if (_subcommand == "cond") {
        // The condition's name was checked in the constructor and plays no part here; the answer
        // is the value of blockHomosexContent.
        ink.SetVariable(VARBOOL, ::Ink::Value::Bool(blockHomosexContent));
        co_return;
    }
    if (_subcommand == "prem") {
        std::shared_ptr<DB::PriceProvider> prices =
            co_await Required(Managers::Manager::AssetLocator(), "AssetLocator").LoadAsync<DB::PriceProvider>();
        Required(Managers::Manager::Ink(), "InkManager").SetVariable(VARBOOL, ::Ink::Value::Bool(prices->HasItem(Utils::SHash(id))));
        co_return;
    }
    StoryProfile& story = Required(Managers::Manager::Profile(), "ProfileManager").Story();
    // At most one of these four tests matches. The ownership tests "person" and "car" put a bool
    // in VARBOOL, while "getprs" and "getcar" put the equipped item's text in VARSTR.
    if (_subcommand == "person") ink.SetVariable(VARBOOL, ::Ink::Value::Bool(story.Person().HasItem(Utils::SHash(id))));
    if (_subcommand == "car") ink.SetVariable(VARBOOL, ::Ink::Value::Bool(story.Car().HasItem(Utils::SHash(id))));
    if (_subcommand == "getprs")
        ink.SetVariable(VARSTR, ::Ink::Value::String(story.Person().GetEquippedItem(Utils::SHash(id)).ToString()));
    if (_subcommand == "getcar")
        ink.SetVariable(VARSTR, ::Ink::Value::String(story.Car().GetEquippedItem(Utils::SHash(id)).ToString()));
}

EroCardCommand::EroCardCommand(TaggedText argumentLine) : InkCommandBase(std::move(argumentLine)) {
    const EroCardArgs args = InkGrammar::ParseEroCard(_tagText);
    IsCardVisible = args.begin;
    _cardID = args.cardID;
    // Recorded on construction, not on execution, so a snapshot taken between the two already
    // counts this card. An "end" line stores the empty text, which replaces the card recorded
    // before.
    InkCommandFactory::Warmup().ero = args.begin ? _tagText : TaggedText::Empty();
}

namespace {

// Located afresh for each fade, so no overlay reference is held across the scene change between
// them.
View::IBlackScreenOverlay& BlackScreen() {
    return *Required(Managers::Manager::ObjectLocator(), "ObjectLocator")
                .Locate<View::IBlackScreenOverlay>(Const::Tags::InitUIRoot);
}

}  // namespace

Engine::Task<> EroCardCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // The fades take no token: once begun, the change runs to its end.
    co_await BlackScreen().ShowAsync({});
    Managers::SceneLoader& loader = Required(Managers::Manager::Scene(), "SceneLoader");
    if (IsCardVisible) {
        Engine::Scene* card = co_await loader.LoadEroSceneAsync(_cardID);
        // A null scene gives an empty list and nothing is played. Otherwise only the first root
        // object with a director starts.
        for (Engine::GameObject* root : card ? card->RootObjects() : std::vector<Engine::GameObject*>{}) {
            if (auto* director = root->GetComponent<Engine::PlayableDirector>()) {
                director->Play();
                break;
            }
        }
    } else {
        co_await loader.UnloadEroSceneAsync();
    }
    co_await BlackScreen().HideAsync({});
}

}  // namespace Kalvo::Model::Ink
