#include "engine/crypto/CryptoBackend.h"

#include "engine/core/Errors.h"

namespace Engine::Crypto {

namespace {

// Never destroyed, so code that runs at exit can still use it.
std::unique_ptr<Backend>& Installed() {
    static auto& backend = *new std::unique_ptr<Backend>;
    return backend;
}

}  // namespace

void InstallBackend(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }

const Backend& InstalledBackend() {
    if (!Installed()) throw InvalidOperationError("no crypto back end: the program does not link the platform library");
    return *Installed();
}

}  // namespace Engine::Crypto
