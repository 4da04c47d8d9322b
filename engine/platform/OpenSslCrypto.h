#pragma once
// The crypto back end over OpenSSL's EVP interface. No OpenSSL type leaves this file pair.
#include <memory>

#include "engine/crypto/CryptoBackend.h"

namespace Engine {

std::unique_ptr<Crypto::Backend> MakeOpenSslCrypto();

}  // namespace Engine
