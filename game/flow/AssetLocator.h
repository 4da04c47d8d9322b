#pragma once
// Loads the game's data assets from the asset catalog by a fixed address per asset type, so callers
// ask for "the price list" or "the story" without knowing keys. Every call starts a fresh catalog
// load (the catalog shares one instance per address while any load of it is held). A failed load
// logs, raises OnAssetLoadFailed with the catalog's operation error, and yields nullptr.
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/CatalogAwait.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/core/Errors.h"
#include "game/core/CLog.h"
#include "game/core/Extenssions.h"
#include "game/core/Manager.h"

namespace Kalvo::Managers {

class AssetLocator final : public Manager {
public:
    AssetLocator();

    // The catalog's AssetOperationError of a failed load (a std::nested_exception: its inner
    // exception says why; a failed download is an Engine::RemoteProviderError with the response code).
    Engine::Event<const std::exception_ptr&> OnAssetLoadFailed;

    template <class T>
    Engine::Task<std::shared_ptr<T>> LoadAsync() {
        return LoadInternalAsync<T>(ResolvePathType(typeid(T), {}));
    }
    // For the relative addresses: "persons/" + person id, "cars/" + car id. Ignored by the others.
    template <class T>
    Engine::Task<std::shared_ptr<T>> LoadAsync(std::string_view addressSuffix) {
        return LoadInternalAsync<T>(ResolvePathType(typeid(T), addressSuffix));
    }

    // A type without an address, or a relative address without suffix, is an ArgumentError.
    std::string ResolvePathType(const std::type_info& type, std::string_view suffix) const;
    // Asset type (short name) → address.
    const std::map<std::string, std::string, std::less<>>& addressCache() const { return _addressCache; }

private:
    template <class T>
    Engine::Task<std::shared_ptr<T>> LoadInternalAsync(std::string address);
    void ReportFailure(const std::string& address, const std::exception_ptr& error);

    std::map<std::string, std::string, std::less<>> _addressCache;
};

template <class T>
Engine::Task<std::shared_ptr<T>> AssetLocator::LoadInternalAsync(std::string address) {
    if (address.empty()) throw Engine::Error("AssetLocator: invalid guid");
    auto handle = Engine::Catalog().LoadAssetAsync<T>(address);
    co_await Engine::WaitAsync(handle);
    if (handle.Status() == Engine::AsyncOperationStatus::Succeeded) co_return handle.Result();
    auto error = handle.OperationException();
    handle.Release();
    ReportFailure(address, error);
    co_return nullptr;
}

}  // namespace Kalvo::Managers
