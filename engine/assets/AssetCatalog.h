#pragma once
// The asset catalog: data assets, texts and scenes by address over the content folder, labels,
// reference-counted handles, and remote bundles downloaded into a cache folder with progress,
// resume and checksum verification. Reached as Engine::Catalog(). Main thread only: operations
// advance in Update(), which the main loop calls every frame while any runs (tools and tests may
// call WaitForCompletion instead).
//
// With no remote base address configured every address is read from its local path and every
// download size is 0. With one, the addresses of a bundle are read from the bundle, fetched from
// "<base>/<bundle name>.bundle" into the cache folder when missing. A bundle is used only once its
// size and SHA-256 match the catalog file (checked after each download and once per run for a
// cached one). A download that is too long or fails its checksum is reported and discarded; one
// cut short or stalled is reported and resumes on the next attempt.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/CatalogFile.h"
#include "engine/assets/SceneHandle.h"
#include "engine/serialize/JsonReader.h"

namespace Engine {

class HttpTransfer;

struct CatalogSettings {
    // Holds "catalog.json" and the entries' files. Empty: the built-in content folder.
    std::filesystem::path contentDir{};
    // "https://host/path" without a trailing "/"; empty: no remote content.
    std::string remoteBaseUrl{};
    // Downloaded bundles. Empty: "$XDG_CACHE_HOME/kalvo/bundles" (or ~/.cache/kalvo/bundles).
    std::filesystem::path cacheDir{};
    // A bundle download that receives nothing for this long fails (and resumes on the next try).
    long stallTimeoutMs = 30000;
};

// A type the catalog can build from a text file (not JSON): `void LoadText(std::string text)`.
template <class T>
concept LoadsText = requires(T& t, std::string s) { t.LoadText(std::move(s)); };
template <class T>
concept CatalogAfterLoad = requires(T& t) { t.OnAfterLoad(); };

// A text file of the catalog, as it is.
struct CatalogText {
    std::string text;
    void LoadText(std::string t) { text = std::move(t); }
};

class AssetCatalog {
public:
    AssetCatalog();
    ~AssetCatalog();

    // Reads the catalog file of the content folder; running operations fail (InvalidOperationError inside). A base
    // address that is not http:// or https:// is an ArgumentError (the settings stay as they were).
    void Configure(CatalogSettings settings);
    // Forgets everything (tests); the next use configures the defaults again.
    void Reset();

    bool HasRemote() const;
    const CatalogSettings& settings() const;
    const CatalogFile& file() const;
    bool Contains(std::string_view address) const;
    // Addresses carrying the label, in catalog order.
    std::vector<std::string> AddressesWithLabel(std::string_view label) const;
    // The bundle that carries `address`, or null (always null without a remote base address).
    const BundleInfo* BundleOf(std::string_view address) const;
    // Where a bundle is kept once downloaded and verified.
    std::filesystem::path CachedBundlePath(const BundleInfo& bundle) const;
    bool IsCached(const BundleInfo& bundle) const;

    // Loads the data asset (".json", read through T::Fields) or text file (T::LoadText) at the
    // address. Fails (status Failed, AssetOperationError) for an unknown address, a scene, a
    // failed download or a malformed file.
    template <class T>
    AssetHandle<T> LoadAssetAsync(std::string_view address);

    // Loads the scene at the address (a ".scene" entry) next to the loaded ones, active on
    // arrival. Each load makes a new scene.
    SceneHandle LoadSceneAsync(std::string_view key);
    // Unloads the scene of a successful load and releases the handle (completes at once; the
    // scene's objects go at the end of the frame). An invalid handle is an InvalidOperationError.
    AsyncOperationHandle UnloadSceneAsync(SceneHandle handle);

    // Bytes still to download for the label's bundles (0 without a remote, or when all are cached).
    SizeHandle GetDownloadSizeAsync(std::string_view label);
    // Downloads every missing bundle of the label; progress in bytes over all of them.
    AsyncOperationHandle DownloadDependenciesAsync(std::string_view label);

    // Deletes the cache folder's bundles; false when something could not be deleted.
    bool ClearCache();

    // Advances running operations; true while any is still running.
    bool Update();
    // Blocks (advancing every operation) until `handle` is done.
    void WaitForCompletion(const AsyncOperationHandle& handle);
    std::size_t RunningCount() const;
    // How many loads of the address (as any type) are held and not yet released.
    int ReferenceCount(std::string_view address) const;

    // Lower level, for the scene loads of the scene layer: the bytes of an address once its
    // bundle (if any) is on the device. `decode` turns (entry, bytes) into the result.
    using Decoder = std::function<std::shared_ptr<void>(const CatalogEntry&, std::string bytes)>;
    // `instance` other than 0 keeps the load from sharing a loaded result with other loads.
    AsyncOperationHandle LoadRawAsync(std::string_view address, std::type_index type, bool allowScene,
                                      Decoder decode, std::uint64_t instance = 0);


private:
    struct BundleDownload;
    struct Running;
    struct Loaded {
        std::shared_ptr<void> asset;
        int refs = 0;
    };

    void EnsureConfigured() const;
    std::shared_ptr<Detail::Operation> NewOperation(std::string key);
    void Start(std::shared_ptr<Running> run);
    bool Step(Running& run);
    void FinishLoad(Running& run);
    void Fail(Detail::Operation& op, const std::string& message, std::exception_ptr inner);
    std::vector<const BundleInfo*> BundlesOfLabel(std::string_view label) const;
    std::shared_ptr<BundleDownload> DownloadFor(const BundleInfo& bundle);
    // Moves the download on; true once it has ended (`error` set when it failed).
    bool PollDownload(BundleDownload& dl, std::exception_ptr& error);
    static std::int64_t DownloadedBytes(const BundleDownload& dl);
    bool IsVerified(const BundleInfo& bundle);
    void AddReference(const std::string& key, Detail::Operation& op);
    std::string ReadBytes(const CatalogEntry& entry);

    CatalogSettings _settings;
    CatalogFile _file;
    bool _configured = false;
    std::uint64_t _generation = 0;
    std::uint64_t _sceneLoads = 0;
    std::vector<std::shared_ptr<Running>> _running;
    std::map<std::string, std::shared_ptr<BundleDownload>> _downloads;
    // Key: address + "\n" + type name (+ "#" + instance); ReferenceCount matches on the address prefix.
    std::map<std::string, Loaded, std::less<>> _loaded;
    std::set<std::string> _verified;  // cached bundle files checked in this run
    bool _pumpScheduled = false;
    void SchedulePump();
};

AssetCatalog& Catalog();

template <class T>
AssetHandle<T> AssetCatalog::LoadAssetAsync(std::string_view address) {
    auto handle = LoadRawAsync(address, typeid(T), false, [](const CatalogEntry& entry, std::string bytes) -> std::shared_ptr<void> {
        auto asset = std::make_shared<T>();
        const bool json = entry.path.size() > 5 && entry.path.compare(entry.path.size() - 5, 5, ".json") == 0;
        if constexpr (LoadsText<T>) {
            if (!json) {
                asset->LoadText(std::move(bytes));
                if constexpr (CatalogAfterLoad<T>) asset->OnAfterLoad();
                return asset;
            }
        }
        if constexpr (HasFields<T>) {
            if (json) {
                FromJson(bytes, *asset);
                if constexpr (CatalogAfterLoad<T>) asset->OnAfterLoad();
                return asset;
            }
        }
        throw ArgumentError("'" + entry.path + "' is not a file this asset type can be read from");
    });
    return AssetHandle<T>(handle.operation());
}

}  // namespace Engine
