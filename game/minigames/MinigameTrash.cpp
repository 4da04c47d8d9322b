/*
 * Plays a list of timeline sections one tap at a time and tells the story through one completion
 * source when they are done. ExecuteAsync shows the panel and returns the pending task; a tap then
 * runs OnTapped, which plays the section at index _taps and counts it afterwards. With two
 * sections, the first two taps play indexes 0 and 1, and the third completes the task.
 */
#include "game/minigames/MinigameTrash.h"

#include <exception>

#include "engine/async/FireAndForget.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/cinematics/LoopController.h"
#include "game/minigames/UIMinigameTrash.h"

namespace Kalvo::Controller {

void MinigameTrash::Fields(Engine::Visitor& v) {
    v("_ui", _ui)("_loopController", _loopController)("_animations", _animations);
}

void MinigameTrash::Awake() {
    if (_ui) _tap = _ui->OnTap.Connect([this] { Engine::FireAndForget(OnTapped(), "trash tap"); });
}

void MinigameTrash::OnDestroy() {
    _tap.Disconnect();
    _cancel.Dispose();
}

Engine::Task<> MinigameTrash::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    _cancel = token.Register([this] {
        if (_tcs) _tcs->TrySetCanceled();
    });
    _isRunning = true;
    if (_ui) {
        _ui->SetProgress(_taps, static_cast<int>(_animations.size()));
        _ui->Show();
    }
    _tcs.emplace();
    return _tcs->Task();
}

Engine::Task<> MinigameTrash::OnTapped() {
    Engine::Ref<MinigameTrash> self(this);
    if (_taps >= static_cast<int>(_animations.size())) {
        if (_ui) _ui->Hide();
        if (_tcs) _tcs->TrySetResult();
        co_return;
    }
    // _taps goes up only after the section has played, so a tap in between would start the same
    // section again.
    if (_ui) _ui->Hide();
    try {
        if (!_loopController) throw Engine::InvalidOperationError("trash minigame: no timeline to play");
        co_await _loopController->PlayAsync(_animations[static_cast<std::size_t>(_taps)], false, {});
    } catch (...) {
        // The story would wait for a panel that never comes back: it gets the failure instead.
        if (self && _tcs) _tcs->TrySetException(std::current_exception());
        throw;
    }
    // The component may be destroyed while the section plays; its members must not be touched
    // then.
    if (!self) co_return;
    _taps += 1;
    if (_ui) {
        _ui->SetProgress(_taps, static_cast<int>(_animations.size()));
        _ui->Show();
    }
}

}  // namespace Kalvo::Controller
