/*
 * Opens the file, checks its kind and size on the open descriptor rather than by path, so that the
 * answers belong to the very file being read, and then reads until the system reports the end.
 */
#include "engine/core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Errors.h"
#include "engine/core/UniqueFd.h"

namespace Engine {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view why) {
    throw IOError("cannot read " + file.string() + ": " + std::string(why));
}

}  // namespace

std::optional<std::string> TryReadFile(const std::filesystem::path& file) {
    // Non-blocking only for the open: a FIFO without a writer would otherwise hang here.
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        Fail(file, std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail(file, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) Fail(file, "it is a folder");
    if (!S_ISREG(st.st_mode)) Fail(file, "not a regular file");
    std::string out(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    // Only a read of 0 bytes ends the loop, and a full buffer must grow first, because asking for
    // 0 bytes would look like the end. A file of 100 bytes is read whole, the buffer grows to
    // 4196, the next read gives 0 and the text is cut back to 100.
    for (;;) {
        if (got == out.size()) out.resize(out.size() + 4096);  // the file grew meanwhile
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(file, std::strerror(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

std::string ReadFile(const std::filesystem::path& file) {
    auto bytes = TryReadFile(file);
    if (!bytes) Fail(file, "no such file");
    return std::move(*bytes);
}

}  // namespace Engine
