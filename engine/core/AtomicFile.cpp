#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "engine/core/UniqueFd.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

using SteadyClock = std::chrono::steady_clock;

std::int64_t Since(SteadyClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - t).count();
}

[[noreturn]] void Fail(std::string_view what, const fs::path& file, int err) {
    throw IOError(std::string(what) + " " + file.string() + ": " + std::strerror(err));
}

// A path that exists as anything but a regular file is never replaced: renaming over a device or
// a symbolic link would swap the system's file for ours.
void RefuseOther(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        Fail("cannot inspect", file, errno);
    }
    if (S_ISREG(st.st_mode)) return;
    if (S_ISDIR(st.st_mode)) Fail("cannot replace", file, EISDIR);
    const char* kind = S_ISLNK(st.st_mode) ? "a symbolic link" : S_ISFIFO(st.st_mode) ? "a FIFO" : "a device or socket";
    throw IOError("cannot replace " + file.string() + ": it is " + kind + ", not a regular file, and is left as it is");
}

void WriteAll(int fd, std::string_view bytes, const fs::path& file) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", file, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void SyncFolder(const fs::path& folder) {
    UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());  // best effort: some file systems refuse it
}

// Writes `bytes` to the new file `file`, synced to disk. Whatever stood at `file` goes first, and
// the file is created afresh: a link planted there is never followed.
void WriteSynced(const fs::path& file, std::string_view bytes, std::int64_t* fillNs, std::int64_t* syncNs) {
    auto t0 = SteadyClock::now();
    ::unlink(file.c_str());
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) Fail("cannot create", file, errno);
    WriteAll(fd.get(), bytes, file);
    if (fillNs) *fillNs = Since(t0);
    auto t1 = SteadyClock::now();
    if (::fsync(fd.get()) != 0) Fail("cannot flush", file, errno);
    if (fd.Close() != 0) Fail("cannot close", file, errno);
    if (syncNs) *syncNs = Since(t1);
}

// Makes `backup` hold the bytes of `target` without a moment in which `target` is missing.
void KeepBackup(const fs::path& target, const fs::path& backup, const fs::path& staging) {
    ::unlink(staging.c_str());
    if (::link(target.c_str(), staging.c_str()) != 0) {
        // No hard links here: copy instead.
        WriteSynced(staging, ReadFile(target), nullptr, nullptr);
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) Fail("cannot rename", staging, errno);
}

}  // namespace

fs::path AtomicFile::TempPath(const fs::path& target) {
    fs::path p = target;
    p += ".tmp";
    return p;
}

fs::path AtomicFile::BackupPath(const fs::path& target) {
    fs::path p = target;
    p += ".bak";
    return p;
}

void AtomicFile::Write(const fs::path& target, std::string_view bytes, bool keepBackup, Timings* timings) {
    RefuseOther(target);
    const fs::path temp = TempPath(target);
    const fs::path backup = BackupPath(target);
    const fs::path staging = TempPath(backup);
    Timings t;
    try {
        WriteSynced(temp, bytes, &t.temp, &t.flush);
        auto t0 = SteadyClock::now();
        struct stat st {};
        if (keepBackup && ::lstat(target.c_str(), &st) == 0) {
            RefuseOther(backup);
            KeepBackup(target, backup, staging);
        }
        if (::rename(temp.c_str(), target.c_str()) != 0) Fail("cannot replace", target, errno);
        SyncFolder(target.parent_path());
        t.rename = Since(t0);
    } catch (...) {
        ::unlink(temp.c_str());
        ::unlink(staging.c_str());
        throw;
    }
    if (timings) *timings = t;
}

void AtomicFile::Remove(const fs::path& target) {
    for (const fs::path& p : {target, BackupPath(target), TempPath(target), TempPath(BackupPath(target))}) {
        if (::unlink(p.c_str()) != 0 && errno != ENOENT) Fail("cannot delete", p, errno);
    }
}

}  // namespace Engine
