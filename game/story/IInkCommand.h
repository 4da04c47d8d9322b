#pragma once
// The contract of everything the gameplay flow runs: an awaitable command, the story command with
// the three flags the flow reads around it, and the tap that fast mode can give a command.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Kalvo::Model::Ink {

class IAsyncCommand {
public:
    virtual ~IAsyncCommand() = default;
    virtual Engine::Task<> ExecuteAsync(Engine::CancellationToken token) = 0;
};

class IInkCommand : public IAsyncCommand {
public:
    // The flow writes the current restore point after the command.
    virtual bool WillPostSaveProgress() const = 0;
    // The garage and wardrobe buttons may be offered while it runs.
    virtual bool CanLoadCustomizationScenes() const = 0;
    virtual bool CanBeSkipped() const = 0;
};

class IAutoclick {
public:
    virtual ~IAutoclick() = default;
    virtual void DoClick() = 0;
};

}  // namespace Kalvo::Model::Ink
