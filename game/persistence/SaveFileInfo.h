#pragma once
// One slot of the save-file table: a file's full path and whether it exists (refreshed on demand).
#include <filesystem>
#include <string>

namespace Kalvo::Persistence {

class SaveFileInfo {
public:
    SaveFileInfo() = default;
    explicit SaveFileInfo(std::filesystem::path path) : _path(std::move(path)) { Refresh(); }

    const std::filesystem::path& path() const { return _path; }
    std::string FullName() const { return _path.string(); }
    bool Exists() const { return _exists; }
    bool IsSet() const { return !_path.empty(); }
    void Refresh() {
        std::error_code ec;
        _exists = !_path.empty() && std::filesystem::is_regular_file(_path, ec);
    }

private:
    std::filesystem::path _path;
    bool _exists = false;
};

}  // namespace Kalvo::Persistence
