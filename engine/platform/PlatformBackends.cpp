// Installs the platform's back ends in the engine before main runs: linking the platform library
// is all a program or a test needs to get the window, its sound, HTTP and the ciphers.
#include "engine/audio/AudioSystem.h"
#include "engine/crypto/CryptoBackend.h"
#include "engine/net/HttpTransfer.h"
#include "engine/platform/CurlTransfer.h"
#include "engine/platform/HeadlessRenderer.h"
#include "engine/platform/OpenSslCrypto.h"
#include "engine/platform/SdlAudioBackend.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/TtfTextMetrics.h"
#include "engine/render/FrontEnd.h"

namespace Engine {

namespace {

std::unique_ptr<Renderer> OpenWindow(const FrontEndOptions& o, std::string* error) {
    SdlOptions so;
    so.width = o.width;
    so.height = o.height;
    so.title = o.title;
    so.software = o.software;
    so.hidden = o.hidden;
    so.fullscreen = o.fullscreen;
    so.exactSize = o.exactSize;
    so.spriteDir = o.spriteDir;
    auto r = SdlRenderer::Create(so, error);
    // The window is heard; terminal and headless runs keep the silent back end.
    if (r && Audio().backend().name() == "silent") Audio().SetBackend(MakeSdlAudioBackend());
    return r;
}

std::unique_ptr<Renderer> OpenHeadless(const FrontEndOptions& o, std::string*) {
    return std::make_unique<HeadlessRenderer>(static_cast<float>(o.width), static_cast<float>(o.height), o.spriteDir);
}

bool Install() {
    FrontEnd::InstallBackend(FrontEndKind::Window, OpenWindow);
    FrontEnd::InstallBackend(FrontEndKind::Headless, OpenHeadless);
    HttpTransfer::InstallBackend([](HttpRequest request) { return std::make_unique<CurlTransfer>(std::move(request)); });
    Crypto::InstallBackend(MakeOpenSslCrypto());
    // Every front end lays text out by the fonts the window draws with.
    TextMetrics::Install(std::make_shared<TtfTextMetrics>());
    return true;
}

[[maybe_unused]] const bool installed = Install();

}  // namespace

}  // namespace Engine
