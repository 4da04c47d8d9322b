#pragma once
// Handles of the asset catalog's operations: status, progress (fraction and bytes), the error of
// a failed operation, and Release(). Copies of a handle share one operation; a loaded asset stays
// in the catalog until every successful load of it has been released.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AssetCatalog;
class Scene;

enum class AsyncOperationStatus { None, Succeeded, Failed };

struct DownloadStatus {
    std::int64_t totalBytes = 0;
    std::int64_t downloadedBytes = 0;
    bool isDone = false;
    // downloaded ÷ total; 1 when done or when nothing had to be downloaded.
    float Percent() const;
};

namespace Detail {

struct Operation {
    std::string key;  // address, scene key or label
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::exception_ptr error;
    std::shared_ptr<void> result;
    std::int64_t resultSize = 0;  // the download size query's answer
    DownloadStatus download;
    float loadFraction = 0;  // 0..1 beyond the download
    bool released = false;
    bool holdsReference = false;
    std::function<void()> onRelease;
    std::vector<std::function<void()>> completed;

    bool IsDone() const { return status != AsyncOperationStatus::None; }
    void Complete(AsyncOperationStatus s);
};

}  // namespace Detail

class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<Detail::Operation> op) : _op(std::move(op)) {}

    // False for a default handle and after Release().
    bool IsValid() const { return _op && !_op->released; }
    bool IsDone() const;
    AsyncOperationStatus Status() const;
    // 0..1 over downloading and loading.
    float PercentComplete() const;
    DownloadStatus GetDownloadStatus() const;
    // The AssetOperationError of a failed operation, else null.
    std::exception_ptr OperationException() const;
    // Runs `fn` when the operation completes (at once when it already has).
    void OnCompleted(std::function<void()> fn) const;
    // Gives the operation's reference back. Releasing an invalid handle is an InvalidOperationError.
    void Release();

    const std::string& key() const;
    const std::shared_ptr<Detail::Operation>& operation() const { return _op; }

protected:
    const Detail::Operation& Op() const;
    std::shared_ptr<Detail::Operation> _op;
};

// A data asset or text load. Result() is null until the load has succeeded.
template <class T>
class AssetHandle : public AsyncOperationHandle {
public:
    using AsyncOperationHandle::AsyncOperationHandle;
    std::shared_ptr<T> Result() const {
        return IsValid() && Status() == AsyncOperationStatus::Succeeded ? std::static_pointer_cast<T>(_op->result) : nullptr;
    }
};

// The download size query: Result() is the number of bytes still to download.
class SizeHandle : public AsyncOperationHandle {
public:
    using AsyncOperationHandle::AsyncOperationHandle;
    std::int64_t Result() const { return IsValid() ? _op->resultSize : 0; }
};

}  // namespace Engine
