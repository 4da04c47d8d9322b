/*
 * Shows one person at a time: Setup hides the panel used last, picks the side by IsMainCharacter
 * and hands the state on to that panel. The async calls wait for nothing.
 */
#include "game/dialog/PersonsGroupPanel.h"

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(PersonsGroupPanel);

void PersonsGroupPanel::Setup(const std::any& data) {
    if (auto* p = std::any_cast<std::shared_ptr<Model::PersonState>>(&data); p && *p) return Setup(*p);
    ThrowUnsupportedContext(data);
}

void PersonsGroupPanel::Setup(const std::shared_ptr<Model::PersonState>& state) {
    // Also runs when the same side is used again, so that panel is hidden and then shown with its
    // new state.
    if (_active) _active->Hide();
    _active = state->IsMainCharacter ? _leftPanel : _rightPanel;
    if (!_active) throw Engine::InvalidProgramError("PersonsGroupPanel: no person panel for this side");
    _active->Setup(state);
    _active->Show();
}

Engine::Task<> PersonsGroupPanel::ShowAsync(Engine::CancellationToken token) {
    // A cancelled token throws here, before the panel's visibility changes.
    token.ThrowIfCancellationRequested();
    Show();
    co_return;
}

Engine::Task<> PersonsGroupPanel::HideAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Hide();
    co_return;
}

}  // namespace Kalvo::View::DialogSystem
