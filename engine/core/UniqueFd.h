#pragma once
// An open POSIX file descriptor, closed when it goes; Close() reports the close's own failure.
#include <unistd.h>

namespace Engine {

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : _fd(fd) {}
    ~UniqueFd() { Close(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return _fd; }
    // 0, or -1 with errno set.
    int Close() {
        int r = 0;
        if (_fd >= 0) r = ::close(_fd);
        _fd = -1;
        return r;
    }

private:
    int _fd;
};

}  // namespace Engine
