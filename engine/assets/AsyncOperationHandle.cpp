/*
 * Implements the shared state behind the catalog's handles. Handle queries go through Op(), which
 * throws on an invalid handle, while Complete moves an operation to its final status once and then
 * runs the waiting callbacks. Release marks the shared operation, so every copy of the handle
 * turns invalid together.
 */
#include "engine/assets/AsyncOperationHandle.h"

#include "engine/core/Errors.h"

namespace Engine {

float DownloadStatus::Percent() const {
    if (totalBytes <= 0) return isDone ? 1.f : 0.f;
    const double f = static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes);
    return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
}

void Detail::Operation::Complete(AsyncOperationStatus s) {
    // The first completion wins; a later one changes neither status nor progress.
    if (IsDone()) return;
    status = s;
    if (s == AsyncOperationStatus::Succeeded) {
        download.isDone = true;
        download.downloadedBytes = download.totalBytes;
        loadFraction = 1;
    }
    // The callbacks run from a local list, so whatever they captured is let go afterwards. The
    // status is already set, so an OnCompleted call made inside one runs at once.
    auto callbacks = std::move(completed);
    completed.clear();
    for (auto& fn : callbacks) fn();
}

const Detail::Operation& AsyncOperationHandle::Op() const {
    if (!IsValid()) throw InvalidOperationError("Attempting to use an invalid operation handle");
    return *_op;
}

bool AsyncOperationHandle::IsDone() const { return Op().IsDone(); }
AsyncOperationStatus AsyncOperationHandle::Status() const { return Op().status; }
DownloadStatus AsyncOperationHandle::GetDownloadStatus() const { return Op().download; }
std::exception_ptr AsyncOperationHandle::OperationException() const { return Op().error; }
const std::string& AsyncOperationHandle::key() const { return Op().key; }

// With 50 of 100 bytes fetched and nothing loaded yet, this gives 0.95 * 0.5 = 0.475.
float AsyncOperationHandle::PercentComplete() const {
    const auto& op = Op();
    if (op.status == AsyncOperationStatus::Succeeded) return 1.f;
    // Downloading is most of the work when there is any; loading a local file is the rest.
    if (op.download.totalBytes > 0) return 0.95f * op.download.Percent() + 0.05f * op.loadFraction;
    return op.loadFraction;
}

void AsyncOperationHandle::OnCompleted(std::function<void()> fn) const {
    auto& op = const_cast<Detail::Operation&>(Op());
    if (op.IsDone()) fn();
    else op.completed.push_back(std::move(fn));
}

void AsyncOperationHandle::Release() {
    if (!IsValid()) throw InvalidOperationError("Attempting to release an invalid operation handle");
    // Set before the callback runs, so code reached from it already sees the handle as invalid.
    _op->released = true;
    if (auto fn = std::move(_op->onRelease)) fn();
    _op.reset();
}

}  // namespace Engine
