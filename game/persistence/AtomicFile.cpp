/*
 * Replaces files by rename, reads them whole or from the end, and moves bad ones out of the way,
 * using POSIX calls. Write fills and syncs a temporary file, optionally keeps the old file through
 * KeepBackup, renames over the target and syncs the folder. That order matters: the new bytes must
 * be on disk before the target's name points at them. The temporary and backup names are fixed for
 * a target, so writes to the same target must not overlap.
 */
#include "game/persistence/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/Errors.h"

namespace Kalvo::Persistence {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t Since(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t).count();
}

[[noreturn]] void Fail(std::string_view what, const fs::path& file, int err) {
    throw Engine::IOError(std::string(what) + " " + file.string() + ": " + std::strerror(err));
}

// Sole owner of a descriptor, closing it on early returns and exceptions too. Copying is deleted
// because two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return _fd; }
    // Forgets the descriptor even when close fails, so the destructor does nothing after an
    // explicit call.
    int Close() {
        int r = 0;
        if (_fd >= 0) r = ::close(_fd);
        _fd = -1;
        return r;
    }

private:
    int _fd;
};

void WriteAll(int fd, std::string_view bytes, const fs::path& file) {
    // write may take fewer bytes than offered: if it takes 4096 of 10000, the next round offers
    // the remaining 5904.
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
    // A rename is lasting only once the folder entry is on disk. A bare file name has an empty
    // parent path, which means the current folder.
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());  // best effort: some file systems refuse it
}

// Writes `bytes` to `file`, synced to disk.
void WriteSynced(const fs::path& file, std::string_view bytes, std::int64_t* fillNs, std::int64_t* syncNs) {
    auto t0 = Clock::now();
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) Fail("cannot create", file, errno);
    WriteAll(fd.get(), bytes, file);
    if (fillNs) *fillNs = Since(t0);
    auto t1 = Clock::now();
    if (::fsync(fd.get()) != 0) Fail("cannot flush", file, errno);
    // Closed explicitly because the destructor would drop the error.
    if (fd.Close() != 0) Fail("cannot close", file, errno);
    if (syncNs) *syncNs = Since(t1);
}

// Makes `backup` hold the bytes of `target` without a moment in which `target` is missing.
void KeepBackup(const fs::path& target, const fs::path& backup) {
    // link refuses an existing name, so the link gets a staging name, cleared of leftovers first,
    // and is then renamed over the old backup. For "save" that is "save.bak.tmp", distinct from
    // the "save.tmp" that holds the new bytes.
    fs::path staging = backup;
    staging += ".tmp";
    ::unlink(staging.c_str());
    // A hard link is enough because Write never changes the target in place: its rename gives the
    // name a new file, and the link keeps the old one.
    if (::link(target.c_str(), staging.c_str()) != 0) {
        // No hard links here: copy instead.
        auto bytes = AtomicFile::Read(target);
        // The target vanished in the meantime, so there is nothing to back up.
        if (!bytes) return;
        WriteSynced(staging, *bytes, nullptr, nullptr);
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
    const fs::path temp = TempPath(target);
    Timings t;
    try {
        WriteSynced(temp, bytes, &t.temp, &t.flush);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    auto t0 = Clock::now();
    struct stat st {};
    if (keepBackup && ::stat(target.c_str(), &st) == 0) KeepBackup(target, BackupPath(target));
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        // Saved first, since the unlink may overwrite errno.
        const int err = errno;
        ::unlink(temp.c_str());
        Fail("cannot replace", target, err);
    }
    SyncFolder(target.parent_path());
    t.rename = Since(t0);
    if (timings) *timings = t;
}

std::optional<std::string> AtomicFile::Read(const fs::path& file) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open", file, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail("cannot read", file, errno);
    // The size from fstat is only a first guess; the loop runs until read returns 0. After a
    // 100-byte file is read, the buffer grows to 4196 to leave room for that last read, because a
    // zero-length read would look like the end. It is then cut back to 100.
    std::string out(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == out.size()) out.resize(out.size() + 4096);  // the file grew meanwhile
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", file, errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

std::string AtomicFile::ReadTail(const fs::path& file, std::size_t count) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    // Unlike Read, failures here give an empty string instead of an exception.
    if (fd.get() < 0) return {};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return {};
    const auto size = static_cast<std::size_t>(st.st_size);
    const std::size_t n = std::min(count, size);
    std::string out(n, '\0');
    // With count 100, a 1000-byte file is read from offset 900 and a 30-byte file from offset 0.
    const ssize_t got = ::pread(fd.get(), out.data(), n, static_cast<off_t>(size - n));
    out.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return out;
}

fs::path AtomicFile::SetAside(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = file;
    base += std::string(".damaged-") + stamp;
    fs::path aside = base;
    // A second file set aside within the same second gets "-2", the next "-3", so an earlier one
    // is not overwritten.
    for (int n = 2; fs::exists(aside); ++n) aside = fs::path(base.string() + "-" + std::to_string(n));
    if (::rename(file.c_str(), aside.c_str()) != 0) Fail("cannot move aside", file, errno);
    SyncFolder(file.parent_path());
    return aside;
}

void AtomicFile::Remove(const fs::path& target) {
    for (const fs::path& p : {target, BackupPath(target), TempPath(target)}) {
        if (::unlink(p.c_str()) != 0 && errno != ENOENT) Fail("cannot delete", p, errno);
    }
}

}  // namespace Kalvo::Persistence
