#pragma once
// A flow that reports its three steps and waits a moment in each: the runner uses it for any
// screen the game does not provide (tests, and the headless spine before the screens exist).
#include <string>

#include "game/core/Flowable.h"

namespace Kalvo::Model::Flowables {

class TraceFlow final : public Flowable {
public:
    TraceFlow(std::string name, int flowMilliseconds) : _name(std::move(name)), _flowMs(flowMilliseconds) {}

    Engine::Task<> ActivateAsync(Engine::CancellationToken token) override;
    Engine::Task<> DeactivateAsync(Engine::CancellationToken token) override;
    Engine::Task<> FlowAsync(Engine::CancellationToken token) override;
    std::string Name() const override { return _name; }

private:
    std::string _name;
    int _flowMs;
};

}  // namespace Kalvo::Model::Flowables
