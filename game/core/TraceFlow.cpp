/*
 * Activation waits one frame, the run waits for the _flowMs given at construction, and
 * deactivation finishes without waiting unless its token is already cancelled.
 */
#include "game/core/TraceFlow.h"

#include "engine/async/Delay.h"

namespace Kalvo::Model::Flowables {

Engine::Task<> TraceFlow::ActivateAsync(Engine::CancellationToken token) { co_await Engine::NextFrame(token); }

Engine::Task<> TraceFlow::DeactivateAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    co_return;
}

Engine::Task<> TraceFlow::FlowAsync(Engine::CancellationToken token) { co_await Engine::Delay(_flowMs, token); }

}  // namespace Kalvo::Model::Flowables
