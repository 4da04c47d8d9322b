/*
 * Serves assets by address, from the content folder or from bundles fetched into a cache, and
 * counts who holds each loaded result. A request becomes a Running record that Start steps at
 * once; if it can't finish, it joins _running and a per-frame callback steps it until its
 * operation is done. Step works through the record's bundles in order, and for a load FinishLoad
 * then reads, decodes and shares the result. Records point into _file, so Configure and Reset drop
 * them together with it.
 */
#include "engine/assets/AssetCatalog.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"

namespace Engine {

// The progress of one request between steps. The bundle and entry pointers refer to _file and are
// valid only until the catalog is configured again or reset.
struct AssetCatalog::Running {
    std::shared_ptr<Detail::Operation> op;
    std::vector<const BundleInfo*> bundles;
    std::size_t index = 0;
    std::shared_ptr<BundleDownload> current;
    // Sum of the full sizes of bundles this run has finished fetching; the current bundle's bytes
    // are added on top for progress.
    std::int64_t doneBytes = 0;
    bool load = false;  // a load (else a plain download)
    const CatalogEntry* entry = nullptr;
    std::string refKey;
    Decoder decode;
};

namespace {

// An environment variable that is set but empty counts as unset, so the choice falls through to
// the next location.
std::filesystem::path DefaultCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "kalvo" / "bundles";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "kalvo" / "bundles";
    return std::filesystem::temp_directory_path() / "kalvo-bundles";
}

}  // namespace

AssetCatalog::AssetCatalog() = default;
AssetCatalog::~AssetCatalog() = default;

AssetCatalog& Catalog() {
    // The initializer runs once, so the reset hook is registered a single time, on first use.
    static AssetCatalog& catalog = []() -> AssetCatalog& {
        static AssetCatalog instance;
        AddResetHook([] { Catalog().Reset(); });
        return instance;
    }();
    return catalog;
}

// Keeps at most one frame callback pending. The flag is cleared before Update so that a request
// started during it can schedule the next frame; the call after Update then does nothing.
void AssetCatalog::SchedulePump() {
    if (_pumpScheduled) return;
    _pumpScheduled = true;
    MainLoop().NextFrame([this] {
        _pumpScheduled = false;
        if (Update()) SchedulePump();
    });
}

// Both the address check and the reading of the catalog file come before any member changes, so a
// throw from either leaves the previous configuration working.
void AssetCatalog::Configure(CatalogSettings settings) {
    if (settings.contentDir.empty()) settings.contentDir = Resources::ContentDir();
    if (settings.cacheDir.empty()) settings.cacheDir = DefaultCacheDir();
    while (!settings.remoteBaseUrl.empty() && settings.remoteBaseUrl.back() == '/') settings.remoteBaseUrl.pop_back();
    const auto& url = settings.remoteBaseUrl;
    if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        throw ArgumentError("content address '" + url + "' is not an http:// or https:// address");
    CatalogFile file = CatalogFile::Read(settings.contentDir / "catalog.json");
    // Release callbacks remember the generation they were made in. Without this step, releasing an
    // old handle could take a reference from a new load with the same key.
    ++_generation;
    // The old runs are set aside and failed only after the new state is in place. By then their
    // bundle and entry pointers are stale, so only their operations may be touched.
    auto abandoned = std::move(_running);
    _running.clear();
    _downloads.clear();
    _loaded.clear();
    _verified.clear();
    _settings = std::move(settings);
    _file = std::move(file);
    _configured = true;
    // Whoever waits on an abandoned operation hears of it instead of waiting forever.
    for (auto& run : abandoned)
        Fail(*run->op, "Failed to complete '" + run->op->key + "'",
             std::make_exception_ptr(InvalidOperationError("the asset catalog was configured again")));
}

void AssetCatalog::Reset() {
    // Counts up instead of returning to zero, so handles from before the reset can't match a later
    // generation.
    ++_generation;
    _pumpScheduled = false;
    _running.clear();
    _downloads.clear();
    _loaded.clear();
    _verified.clear();
    _settings = {};
    _file = {};
    _configured = false;
}

// Lets const queries configure the defaults on first use. If Configure throws, _configured stays
// false and the next use tries again.
void AssetCatalog::EnsureConfigured() const {
    if (!_configured) const_cast<AssetCatalog*>(this)->Configure({});
}

bool AssetCatalog::HasRemote() const {
    EnsureConfigured();
    return !_settings.remoteBaseUrl.empty() && !_file.bundles.empty();
}

const CatalogSettings& AssetCatalog::settings() const {
    EnsureConfigured();
    return _settings;
}

const CatalogFile& AssetCatalog::file() const {
    EnsureConfigured();
    return _file;
}

bool AssetCatalog::Contains(std::string_view address) const {
    for (const auto& e : file().entries)
        if (e.address == address) return true;
    return false;
}

std::vector<std::string> AssetCatalog::AddressesWithLabel(std::string_view label) const {
    std::vector<std::string> out;
    for (const auto& e : file().entries)
        for (const auto& l : e.labels)
            if (l == label) {
                out.push_back(e.address);
                break;
            }
    return out;
}

// The result points into _file.bundles, so it must not be kept across Configure or Reset. If
// several bundles list the address, the first wins.
const BundleInfo* AssetCatalog::BundleOf(std::string_view address) const {
    if (!HasRemote()) return nullptr;
    for (const auto& b : _file.bundles)
        for (const auto& a : b.addresses)
            if (a == address) return &b;
    return nullptr;
}

std::vector<const BundleInfo*> AssetCatalog::BundlesOfLabel(std::string_view label) const {
    std::vector<const BundleInfo*> out;
    if (!HasRemote()) return out;
    const auto labelled = AddressesWithLabel(label);
    for (const auto& b : _file.bundles) {
        // A bundle belongs to a label by carrying it itself or by holding at least one address
        // that carries it; either way it is listed once.
        bool match = b.label == label;
        for (const auto& a : b.addresses)
            for (const auto& l : labelled) match = match || a == l;
        if (match) out.push_back(&b);
    }
    return out;
}

std::shared_ptr<Detail::Operation> AssetCatalog::NewOperation(std::string key) {
    auto op = std::make_shared<Detail::Operation>();
    op->key = std::move(key);
    return op;
}

// The error is stored before the operation completes, so whoever sees the Failed status also finds
// the cause.
void AssetCatalog::Fail(Detail::Operation& op, const std::string& message, std::exception_ptr inner) {
    op.error = AssetOperationError::Wrap(message, inner);
    op.Complete(AsyncOperationStatus::Failed);
}

SizeHandle AssetCatalog::GetDownloadSizeAsync(std::string_view label) {
    EnsureConfigured();
    auto op = NewOperation(std::string(label));
    if (HasRemote()) {
        const auto bundles = BundlesOfLabel(label);
        // A label found only on entries outside any bundle is known and costs 0 bytes; one found
        // nowhere is an error. Without remote content this check is skipped and every label gives
        // 0.
        bool known = !bundles.empty() || !AddressesWithLabel(label).empty();
        if (!known) {
            Fail(*op, "Failed to get the download size of '" + std::string(label) + "'",
                 std::make_exception_ptr(KeyNotFoundError("No catalog entry or bundle has the label '" + std::string(label) + "'")));
            return SizeHandle(op);
        }
        for (const auto* b : bundles)
            if (!IsCached(*b)) op->resultSize += b->size;
    }
    op->Complete(AsyncOperationStatus::Succeeded);
    return SizeHandle(op);
}

AsyncOperationHandle AssetCatalog::DownloadDependenciesAsync(std::string_view label) {
    EnsureConfigured();
    auto run = std::make_shared<Running>();
    run->op = NewOperation(std::string(label));
    if (HasRemote() && BundlesOfLabel(label).empty() && AddressesWithLabel(label).empty()) {
        Fail(*run->op, "Failed to download the dependencies of '" + std::string(label) + "'",
             std::make_exception_ptr(KeyNotFoundError("No catalog entry or bundle has the label '" + std::string(label) + "'")));
        return AsyncOperationHandle(run->op);
    }
    // Without remote content, or with everything cached, the run has no bundles and Start
    // completes it immediately.
    for (const auto* b : BundlesOfLabel(label))
        if (!IsCached(*b)) {
            run->bundles.push_back(b);
            run->op->download.totalBytes += b->size;
        }
    Start(run);
    return AsyncOperationHandle(run->op);
}

AsyncOperationHandle AssetCatalog::LoadRawAsync(std::string_view address, std::type_index type, bool allowScene,
                                                Decoder decode, std::uint64_t instance) {
    EnsureConfigured();
    auto run = std::make_shared<Running>();
    run->op = NewOperation(std::string(address));
    run->load = true;
    run->decode = std::move(decode);
    // The type is part of the key because results are stored untyped: the same address loaded as
    // two types must not share one object.
    run->refKey = std::string(address) + "\n" + type.name();
    if (instance) run->refKey += "#" + std::to_string(instance);
    for (const auto& e : _file.entries)
        if (e.address == address) run->entry = &e;
    const std::string what = "Failed to load '" + std::string(address) + "'";
    if (!run->entry) {
        Fail(*run->op, what, std::make_exception_ptr(KeyNotFoundError("No catalog entry for address '" + std::string(address) + "'")));
        return AsyncOperationHandle(run->op);
    }
    if (run->entry->IsScene() != allowScene) {
        Fail(*run->op, what,
             std::make_exception_ptr(InvalidOperationError(allowScene ? "'" + std::string(address) + "' is not a scene"
                                                                      : "'" + std::string(address) + "' is a scene")));
        return AsyncOperationHandle(run->op);
    }
    // Unlike a plain download, a load lists its bundle even when cached, since Step must verify it
    // before reading. Only a missing one counts towards the bytes to fetch.
    if (const auto* b = BundleOf(address)) {
        run->bundles.push_back(b);
        if (!IsCached(*b)) run->op->download.totalBytes = b->size;
    }
    Start(run);
    return AsyncOperationHandle(run->op);
}

// The first step runs before the caller gets its handle, so a request that needs no download is
// already done on return.
void AssetCatalog::Start(std::shared_ptr<Running> run) {
    if (!Step(*run)) {
        _running.push_back(std::move(run));
        SchedulePump();
    }
}

// Returns true once the operation has ended, well or badly, and false while a download is pending.
// One call can pass several bundles, and the next call resumes at run.index.
bool AssetCatalog::Step(Running& run) {
    auto& op = *run.op;
    // Update steps a copy of the list, so a run may have been ended meanwhile, for instance by
    // Configure; its pointers must not be followed then.
    if (op.IsDone()) return true;
    while (run.index < run.bundles.size()) {
        const BundleInfo& b = *run.bundles[run.index];
        if (!run.current) {
            if (IsCached(b)) {
                if (!run.load || IsVerified(b)) {
                    ++run.index;
                    continue;
                }
                // A cached bundle that went bad on disk is discarded and fetched again.
                std::error_code ec;
                std::filesystem::remove(CachedBundlePath(b), ec);
                // A bundle that was cached at the start was left out of the total, so its size is
                // added now that it must be fetched.
                op.download.totalBytes += b.size;
            }
            run.current = DownloadFor(b);
        }
        std::exception_ptr error;
        const bool done = PollDownload(*run.current, error);
        // With bundles of 100 and 50 bytes, the first finished and 20 bytes of the second
        // received, this reports 100 + 20 = 120.
        op.download.downloadedBytes = run.doneBytes + DownloadedBytes(*run.current);
        if (!done) return false;
        run.current.reset();
        if (error) {
            Fail(op, (run.load ? "Failed to load '" : "Failed to download the dependencies of '") + op.key + "'", error);
            return true;
        }
        run.doneBytes += b.size;
        ++run.index;
    }
    if (op.download.totalBytes == 0) op.download.isDone = true;
    op.download.downloadedBytes = op.download.totalBytes;
    if (run.load) FinishLoad(run);
    else op.Complete(AsyncOperationStatus::Succeeded);
    return true;
}

// Expects the address's bundle, if it has one, to be in the cache already, which Step ensures
// before FinishLoad.
std::string AssetCatalog::ReadBytes(const CatalogEntry& entry) {
    if (const auto* b = BundleOf(entry.address)) {
        const auto path = CachedBundlePath(*b);
        auto bytes = BundleFile::Open(path).Read(entry.address);
        if (!bytes) throw InvalidProgramError("bundle '" + b->name + "' does not hold '" + entry.address + "'");
        return std::move(*bytes);
    }
    return ReadFile(_settings.contentDir / entry.path);
}

void AssetCatalog::FinishLoad(Running& run) {
    auto& op = *run.op;
    // Looked up only now, not at the start, so of two overlapping loads with the same key the
    // later to finish takes the first one's object and skips decoding.
    if (auto it = _loaded.find(run.refKey); it != _loaded.end() && it->second.refs > 0) {
        op.result = it->second.asset;
        AddReference(run.refKey, op);
        op.Complete(AsyncOperationStatus::Succeeded);
        return;
    }
    try {
        op.result = run.decode(*run.entry, ReadBytes(*run.entry));
    } catch (const std::exception&) {
        Fail(op, "Failed to load '" + op.key + "'", std::current_exception());
        return;
    }
    // If the handle was released while loading, nothing is stored, because no later release would
    // come to remove the entry.
    if (!op.released) {
        _loaded[run.refKey].asset = op.result;
        AddReference(run.refKey, op);
    }
    op.Complete(AsyncOperationStatus::Succeeded);
}

void AssetCatalog::AddReference(const std::string& key, Detail::Operation& op) {
    ++_loaded[key].refs;
    op.holdsReference = true;
    // The key is captured by value since the run that owns it is gone by the time of release. The
    // last release erases the entry, so the next load decodes afresh.
    op.onRelease = [this, key, gen = _generation] {
        if (gen != _generation) return;
        auto it = _loaded.find(key);
        if (it == _loaded.end()) return;
        if (--it->second.refs <= 0) _loaded.erase(it);
    };
}

int AssetCatalog::ReferenceCount(std::string_view address) const {
    int n = 0;
    // The newline ends the address, so counting "ui/a" does not also count "ui/ab".
    const std::string prefix = std::string(address) + "\n";
    for (const auto& [key, loaded] : _loaded)
        if (key.rfind(prefix, 0) == 0) n += loaded.refs;
    return n;
}

bool AssetCatalog::Update() {
    // Steps a copy because completing an operation can start others, which would change _running
    // during the loop. Those additions are kept, as only finished runs are erased afterwards.
    auto running = _running;
    for (auto& run : running) Step(*run);
    std::erase_if(_running, [](const auto& r) { return r->op->IsDone(); });
    return !_running.empty();
}

// Drives Update itself, so it works without a running main loop. The short sleep between rounds
// keeps the wait from spinning.
void AssetCatalog::WaitForCompletion(const AsyncOperationHandle& handle) {
    auto op = handle.operation();
    if (!op) throw InvalidOperationError("Attempting to use an invalid operation handle");
    while (!op->IsDone()) {
        Update();
        if (!op->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::size_t AssetCatalog::RunningCount() const { return _running.size(); }


}  // namespace Engine
