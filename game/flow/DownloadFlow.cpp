/*
 * Brings the content of one label onto the device and asks the player when something stands in the
 * way. FlowAsync sets up the hints and, unless the label is known to be cached, leaves the work to
 * PreloadDependenciesAsync. That runs in rounds of size check, connection test, warning and
 * download. An error goes to ShowDownloadErrorAsync, whose answer starts the next round or ends
 * the method with false, which FlowAsync keeps in _ready for ContinuesLoop.
 */
#include "game/flow/DownloadFlow.h"

#include <chrono>
#include <ctime>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/CatalogAwait.h"
#include "engine/core/ExceptionText.h"
#include "engine/loop/Reset.h"
#include "engine/net/InternetReachability.h"
#include "game/core/CLog.h"
#include "game/core/Extenssions.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/ShippedStory.h"
#include "game/hub/UIConnectionErrorPanel.h"
#include "game/hub/UIDownloadStatusPanel.h"
#include "game/hub/UIDownloadWarningPopup.h"

namespace Kalvo::Model::Flowables {

namespace {

std::string LocalTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%H:%M:%S", &tm);
    return text;
}

// Dereferenced without a check, so the object locator has to be registered before the flow runs.
Managers::ObjectLocator& Locator() { return *Managers::Manager::ObjectLocator(); }

// A reset engine is a new start of the application: nothing is known to be on the device.
[[maybe_unused]] const bool kForgetsOnReset = (Engine::AddResetHook([] { DownloadFlow::cachedBundleSet.clear(); }), true);

}  // namespace

Engine::Task<> DownloadFlow::FlowAsync(Engine::CancellationToken token) {
    _uiHint = Engine::Ref<View::UIHintsPanel>(Locator().LocateUI<View::UIHintsPanel>());
    _uiHint->Setup(kHintCount);
    // Leaves _ready untouched, which starts out true, so the loop goes on without a size request.
    if (cachedBundleSet.contains(kLabelStory)) co_return;
    _ready = co_await PreloadDependenciesAsync(kLabelStory, token);
}

Engine::Task<bool> DownloadFlow::PreloadDependenciesAsync(std::string storyLabel, Engine::CancellationToken token) {
    Extenssions::ThrowIfEmpty(std::string_view(storyLabel));
    // The flag lives outside the rounds, so a retry does not announce the size a second time.
    for (bool warned = false;;) {
        token.ThrowIfCancellationRequested();
        CLog::Info("Begin check download size at " + LocalTime());
        auto size = Engine::Catalog().GetDownloadSizeAsync(storyLabel);
        co_await Engine::WaitAsync(size);
        // Error and size are taken out first, since the handle is released before either is looked
        // at.
        const auto sizeError = size.OperationException();
        const std::int64_t bytes = size.Result();
        size.Release();
        if (sizeError) {
            // Asking the server is the first thing that fails without a connection.
            if (co_await ShowDownloadErrorAsync(Engine::ExceptionText(sizeError), token)) continue;
            co_return false;
        }
        CLog::Info("End check download size at " + LocalTime() + ". Size: " + std::to_string(bytes));
        // Nothing is left to fetch. Only this branch enters the label in the set, which spares
        // later runs of the flow the size request.
        if (bytes <= 0) {
            cachedBundleSet.insert(storyLabel);
            CLog::Info("All bundles cached");
            co_return true;
        }
        // Offline, the download cannot start: the same error as a failed one, before the warning.
        if (!co_await Engine::InternetReachability::TestAsync()) {
            if (co_await ShowDownloadErrorAsync("the internet cannot be reached", token)) continue;
            co_return false;
        }
        if (!warned) {
            auto* warning = Locator().LocateUI<View::UIDownloadWarningPopup>();
            warning->Setup(bytes);
            co_await warning->GetResultAsync(token);
            warned = true;
        }

        if (_uiHint) _uiHint->Show();
        CLog::Info("Begin pre-downloading dependency of label: " + storyLabel);
        auto download = Engine::Catalog().DownloadDependenciesAsync(storyLabel);
        // Held as a Ref across the wait, so the check before Hide can tell whether the panel is
        // still there.
        Engine::Ref<View::UIDownloadStatusPanel> status(Locator().LocateUI<View::UIDownloadStatusPanel>());
        status->Setup(download);
        status->Show();
        co_await Engine::WaitAsync(download);
        if (status) status->Hide();
        if (download.Status() == Engine::AsyncOperationStatus::Succeeded) {
            download.Release();
            CLog::Info("Download with label '" + storyLabel + "' complected with status 'Succeeded'");
            co_return true;
        }
        const auto error = download.OperationException();
        download.Release();
        // A retry falls through to the top of the loop, so size and connection are checked afresh.
        if (!co_await ShowDownloadErrorAsync(Engine::ExceptionText(error), token)) co_return false;
    }
}

Engine::Task<bool> DownloadFlow::ShowDownloadErrorAsync(std::string why, Engine::CancellationToken token) {
    CLog::Error("Download of '" + std::string(kLabelStory) + "' failed: " + why);
    if (_uiHint) _uiHint->Hide();
    auto* panel = Locator().LocateUI<View::UIConnectionErrorPanel>();
    const auto answer = co_await panel->GetResultAsync(token);
    // Right is the retry; any other answer means the hub.
    co_return answer == View::EPopupButtons::Right;
}

}  // namespace Kalvo::Model::Flowables
