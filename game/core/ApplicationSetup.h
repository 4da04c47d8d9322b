#pragma once
// What the application runner needs from the rest of the game: its managers, its flows and a
// few start-up services. Each subsystem fills its part; an empty hook is skipped.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "game/core/Flowable.h"

namespace Kalvo {

enum class EFlow { Intro, HubMenu, Download, Gameplay };

struct ApplicationSetup {
    using FlowPtr = std::unique_ptr<Model::Flowables::Flowable>;

    // Creates the persistent managers in their fixed order; they live for the whole run.
    std::function<void()> createManagers;
    // A new flow object for every pass of the loop; none for a kind ends the loop (InvalidProgramError).
    std::function<FlowPtr(EFlow)> makeFlow;
    // Restores the user profile from its save file before the first flow.
    std::function<Engine::Task<>()> restoreUserProfile;
    // Reports an analytics checkpoint ("onboarding_appstart").
    std::function<void(const std::string&)> analyticsCheckpoint;
    // The segment and graphics-device analytics sent a few seconds after start.
    std::function<void()> sendStartupAnalytics;
    // The system language id ("en", "ru", ...).
    std::function<std::string()> systemLanguageId;
    // Sets the content-restriction flag of the condition command.
    std::function<void(bool)> setContentRestriction;
    // Subscribes the runner's handler to failed remote-asset loads.
    std::function<void(std::function<void(const std::exception_ptr&)>)> subscribeAssetFailures;
    // Shows the connection error panel.
    std::function<void()> showConnectionError;
};

}  // namespace Kalvo
