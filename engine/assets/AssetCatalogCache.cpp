// The bundle cache of the asset catalog: where verified bundles are kept, fetching a missing one
// into it (resuming a partial file), checking each against its SHA-256 before use, clearing it.
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetErrors.h"
#include "engine/core/Errors.h"
#include "engine/net/FileSha256.h"
#include "engine/net/HttpTransfer.h"

namespace Engine {

// One bundle's transfer and, once it has ended, its outcome. DownloadFor hands the same object to
// callers asking for a bundle already in flight. `bundle` is not owned, so the BundleInfo must
// outlive the download.
struct AssetCatalog::BundleDownload {
    const BundleInfo* bundle = nullptr;
    std::string url;
    std::unique_ptr<HttpTransfer> transfer;
    bool done = false;
    std::exception_ptr error;

    // Once done, a success counts as the full bundle size and a failure as 0, whatever the
    // transfer had received. Before that the transfer's own counter is the answer.
    std::int64_t Bytes() const {
        if (done) return error ? 0 : bundle->size;
        return transfer ? static_cast<std::int64_t>(transfer->bytesReceived()) : 0;
    }
};

// The checksum is part of the name, so a new version of a bundle gets a new path and an older file
// is not taken for it.
std::filesystem::path AssetCatalog::CachedBundlePath(const BundleInfo& bundle) const {
    return settings().cacheDir / (bundle.name + "-" + bundle.sha256 + ".bundle");
}

// A cheap test by size alone; a missing file sets `ec` and counts as not cached. The contents are
// checked in IsVerified.
bool AssetCatalog::IsCached(const BundleInfo& bundle) const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(CachedBundlePath(bundle), ec);
    return !ec && static_cast<std::int64_t>(size) == bundle.size;
}

std::shared_ptr<AssetCatalog::BundleDownload> AssetCatalog::DownloadFor(const BundleInfo& bundle) {
    // Joining the running download matters because a second transfer of the same bundle would
    // write to the same part file.
    if (auto it = _downloads.find(bundle.name); it != _downloads.end()) return it->second;
    auto dl = std::make_shared<BundleDownload>();
    dl->bundle = &bundle;
    dl->url = _settings.remoteBaseUrl + "/" + bundle.name + ".bundle";
    // With the checksum in the part's name, a resume only continues bytes fetched for this same
    // version.
    const auto part = _settings.cacheDir / (bundle.name + "-" + bundle.sha256 + ".part");
    std::error_code ec;
    const auto partSize = std::filesystem::file_size(part, ec);
    // A part as long as the bundle needs no range request: it is either complete or wrong.
    if (!ec && static_cast<std::int64_t>(partSize) >= bundle.size) std::filesystem::remove(part, ec);
    // A failure to create the folder or start the transfer does not escape: it becomes a download
    // that is already done, and PollDownload reports its error like any other.
    try {
        std::filesystem::create_directories(_settings.cacheDir);
        dl->transfer = HttpTransfer::Start(
            HttpRequest{.url = dl->url, .stallTimeoutMs = _settings.stallTimeoutMs,
                        .maxBytes = static_cast<std::uint64_t>(bundle.size), .destination = part, .resume = true});
    } catch (const std::exception& e) {
        // Not kept: the next attempt tries again.
        dl->done = true;
        dl->error = std::make_exception_ptr(RemoteProviderError(std::string("cannot start the download of bundle '") +
                                                                    bundle.name + "': " + e.what(),
                                                                HttpResult::ConnectionError, 0, dl->url));
    }
    // Only a started transfer is entered here; PollDownload takes it out again once it has
    // settled.
    if (!dl->done) _downloads[bundle.name] = dl;
    return dl;
}

namespace {

// Called when the transfer of `dl` has ended: verify and move into place, or say why not.
void SettleDownload(const std::filesystem::path& cacheDir, const std::filesystem::path& finalPath, HttpTransfer& t,
                    const BundleInfo& b, const std::string& url, std::exception_ptr& error) {
    const auto part = t.request().destination;
    std::error_code ec;
    if (!t.succeeded()) {
        // A range the server cannot serve, or an answer too long or unwritable, leaves a useless part;
        // anything else may resume.
        if (t.responseCode() == 416 || t.result() == HttpResult::DataProcessingError) std::filesystem::remove(part, ec);
        error = std::make_exception_ptr(RemoteProviderError(
            "Unable to download bundle '" + b.name + "' from '" + url + "': " + std::string(HttpResultName(t.result())) +
                (t.responseCode() ? ", response code " + std::to_string(t.responseCode()) : std::string()) +
                (t.error().empty() ? std::string() : ", " + t.error()),
            t.result(), t.responseCode(), url));
        return;
    }
    // Stays empty when the part cannot be hashed, so the comparison below fails and the message
    // says "got nothing".
    std::string actual;
    try {
        actual = FileSha256Hex(part);
    } catch (const std::exception&) {
    }
    // When the size cannot be read, the cast gives -1, which matches no parsed bundle because
    // CatalogFile::Parse refuses negative sizes.
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(part, ec));
    if (actual != b.sha256 || size != b.size) {
        // If a short but wrong part stayed, the next attempt would resume it and build on the bad
        // bytes.
        std::filesystem::remove(part, ec);
        error = std::make_exception_ptr(RemoteProviderError(
            "Bundle '" + b.name + "' from '" + url + "' failed its checksum and was discarded (expected " + b.sha256 +
                ", got " + (actual.empty() ? std::string("nothing") : actual) + ", " + std::to_string(size) + " of " +
                std::to_string(b.size) + " bytes)",
            HttpResult::DataProcessingError, t.responseCode(), url));
        return;
    }
    // The final name is given only after both checks pass. If the rename fails, the part stays,
    // but DownloadFor removes a full-length part before it starts again.
    std::filesystem::rename(part, finalPath, ec);
    if (ec) {
        error = std::make_exception_ptr(RemoteProviderError("cannot store bundle '" + b.name + "': " + ec.message(),
                                                            HttpResult::DataProcessingError, t.responseCode(), url));
        return;
    }
    // Older versions of the same bundle, whole or partial, are no longer needed.
    for (const auto& f : std::filesystem::directory_iterator(cacheDir, ec)) {
        const auto name = f.path().filename().string();
        // The exact length keeps similar names apart. For "demo" the stem is 4 + 1 + 64 = 69, so a
        // whole bundle's name has 76 characters; "demo-story-<sha256>.bundle" also starts with
        // "demo-" but has 82 and is left alone.
        const auto stem = b.name.size() + 1 + 64;  // "<name>-<sha256>"
        const bool whole = name.size() == stem + 7 && name.ends_with(".bundle");
        const bool partial = name.size() == stem + 5 && name.ends_with(".part");
        const bool version = name.rfind(b.name + "-", 0) == 0 && (whole || partial);
        // A failed removal is ignored: the new bundle is already in place, and the download still
        // counts as a success.
        if (version && f.path() != finalPath) std::filesystem::remove(f.path(), ec);
    }
}

}  // namespace

// Settling happens once, guarded by `done`; later calls from others sharing the download just get
// the stored outcome. A download that failed to start has no transfer, but `done` is already set,
// so the null pointer is not touched.
bool AssetCatalog::PollDownload(BundleDownload& dl, std::exception_ptr& error) {
    const BundleInfo& b = *dl.bundle;
    if (!dl.done && dl.transfer->Poll()) {
        SettleDownload(_settings.cacheDir, CachedBundlePath(b), *dl.transfer, b, dl.url, dl.error);
        dl.done = true;
        // The file was hashed a moment ago, so IsVerified need not do it again.
        if (!dl.error) _verified.insert(CachedBundlePath(b).string());
        // This drops the map's reference while `dl` is still read below, so the caller must hold
        // its own shared_ptr during the call.
        _downloads.erase(b.name);
    }
    error = dl.error;
    return dl.done;
}

std::int64_t AssetCatalog::DownloadedBytes(const BundleDownload& dl) { return dl.Bytes(); }

// A success is remembered by path, so a bundle is not hashed again until ClearCache. A failure is
// not remembered, so a file fetched anew gets a fresh check.
bool AssetCatalog::IsVerified(const BundleInfo& bundle) {
    const auto path = CachedBundlePath(bundle).string();
    if (_verified.count(path)) return true;
    try {
        if (FileSha256Hex(path) != bundle.sha256) return false;
    } catch (const IOError&) {
        return false;
    }
    _verified.insert(path);
    return true;
}

bool AssetCatalog::ClearCache() {
    const auto dir = settings().cacheDir;
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) return true;
    bool ok = true;
    for (const auto& f : std::filesystem::directory_iterator(dir, ec)) {
        const auto ext = f.path().extension();
        if (ext == ".bundle" || ext == ".part") {
            // Kept apart from `ec`, which must still hold the iteration's own error for the return
            // value. One failed removal does not stop the rest.
            std::error_code rm;
            std::filesystem::remove(f.path(), rm);
            ok = ok && !rm;
        }
    }
    // Without this, IsVerified would still answer true for files just deleted.
    _verified.clear();
    return ok && !ec;
}

}  // namespace Engine
