#pragma once
// The commands that change a person's clothes, send the player into the wardrobe or garage, ask
// the game about inventory and settings, and open or close a full-screen card.
#include <optional>
#include <string>

#include "game/core/SHash.h"
#include "game/flow/ESpecialScenes.h"
#include "game/story/InkCommandBase.h"

namespace Kalvo::Model::Ink {

class PersonOutfitCommand final : public InkCommandBase {
public:
    // "Person tagID missing in text {0}" without a person tag.
    explicit PersonOutfitCommand(TaggedText argumentLine);
    const Utils::SHash& Person() const { return _hashPerson; }
    const Utils::SHash& Outfit() const { return _hashOutfit; }
    bool WillPostSaveProgress() const override { return true; }
    // Puts the outfit on the person's state ("null" takes the clothes off).
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

private:
    Utils::SHash _hashPerson;
    Utils::SHash _hashOutfit;
};

class CustomizationCommand final : public InkCommandBase {
public:
    // The argument, trimmed, is the view filter id; an empty one fails as an empty SHash.
    CustomizationCommand(ESpecialScenes sceneType, TaggedText argumentLine);
    ESpecialScenes sceneType;
    Utils::SHash hashFilter;
    // Opens the wardrobe or garage with the filter active and waits for the scene's visit (the
    // IAsyncCommand on one of its root objects) to end. An unknown filter fails before any load.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
};

// The condition command: answers the story through "_testB" or "_testS".
class TestInkCommand final : public InkCommandBase {
public:
    static constexpr const char* VARBOOL = "_testB";
    static constexpr const char* VARSTR = "_testS";
    // Set once at start-up: true when the system language is "ru".
    static inline bool blockHomosexContent = false;

    // "Expected subcomand for this class: '{0}'", "Unexpected subcomnad '…'",
    // "Unexpected Test Condition nameId: '…'", the empty-string error for an empty id.
    TestInkCommand(std::optional<std::string> subcommand, TaggedText argumentLine);
    const std::string& Subcommand() const { return _subcommand; }
    // Writes the answer into "_testB" or "_testS" for the story's next line.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

private:
    std::string _subcommand;
};

class EroCardCommand final : public InkCommandBase {
public:
    // True from a card-begin line until a card-end line is reached.
    static inline bool IsCardVisible = false;

    // "begin:<id>" opens the card and records it in the warmup record, "end" closes and clears it;
    // "ero card command bad semantics: …" otherwise.
    explicit EroCardCommand(TaggedText argumentLine);
    const std::string& CardID() const { return _cardID; }
    // Behind the black screen: loads the card scene and starts its timeline, or unloads it.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

private:
    std::string _cardID;
};

}  // namespace Kalvo::Model::Ink
