#include "game/persistence/FileManager.h"

#include "engine/core/Paths.h"
#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/CryptoError.h"
#include "game/core/CLog.h"
#include "game/core/Extenssions.h"
#include "game/persistence/DateTime.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/UserProfileSnapshot.h"

namespace Kalvo::Managers {

namespace fs = std::filesystem;
using Persistence::AtomicFile;
using Persistence::SaveFileInfo;

const std::array<const char*, FileManager::kTypeCount> FileManager::kFileNames = {
    "/current.dt", "/episode.dt", "/uprof.dt", "/sprof.dt"};

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::string_view FileManager::TypeName(EType t) {
    switch (t) {
        case EType::Current: return "Current";
        case EType::Episode: return "Episode";
        case EType::ProfileUser: return "ProfileUser";
        case EType::ProfileStory: return "ProfileStory";
    }
    return "?";
}

FileManager::FileManager() : FileManager(Engine::Paths::DataDir()) {}

FileManager::FileManager(fs::path dataDir) : Manager(this), _dataDir(std::move(dataDir)), kHash(Persistence::SaveKey()) {
    fs::create_directories(_dataDir);
    files[static_cast<int>(EType::ProfileUser)] = SaveFileInfo(_dataDir.string() + kFileNames[2]);
    CreateUserProfileIfMissing();
}

void FileManager::SetStory(std::string_view storyID) {
    Extenssions::ThrowIfEmpty(storyID);
    const std::string folder = _dataDir.string() + "/" + Lower(storyID);
    fs::create_directories(folder);
    for (EType t : {EType::Current, EType::Episode, EType::ProfileStory})
        files[static_cast<int>(t)] = SaveFileInfo(folder + kFileNames[static_cast<int>(t)]);
    _isStoryIdSet = true;
}

void FileManager::SetDefaultProfile(std::string_view defaultProfile) {
    Extenssions::ThrowIfEmpty(defaultProfile);
    _defaultStoryProfile = std::string(defaultProfile);
    CreateStoryProfileIfMissing(defaultProfile);
}

void FileManager::CreateStoryProfileIfMissing(std::string_view defaultProfile) {
    if (GetFile(EType::ProfileStory).Exists()) return;
    WriteText(defaultProfile, EType::ProfileStory);
    CLog::Info("story profile created from default", "green");
}

std::string FileManager::FirstLaunchUserProfile() const {
    Model::UserProfileSnapshot s;
    s.coins = 30;
    s.cups = 2;
    const auto now = Utils::DateTime::Now().ticks;
    s.lastTimeEntered = now;
    s.timeCupUsed = now;
    return Engine::ToJson(s);
}

void FileManager::CreateUserProfileIfMissing() {
    if (GetFile(EType::ProfileUser).Exists()) return;
    WriteText(FirstLaunchUserProfile(), EType::ProfileUser);
}

bool FileManager::StorySaveAvailable() { return GetFile(EType::Current).Exists(); }

bool FileManager::StoryProfileExists() { return GetFile(EType::ProfileStory).Exists(); }

const SaveFileInfo& FileManager::GetFile(EType saveType) {
    if (saveType != EType::ProfileUser && !_isStoryIdSet)
        throw Engine::InvalidOperationError("SetStory must be called firs");
    SaveFileInfo& f = files.at(static_cast<std::size_t>(saveType));
    f.Refresh();
    return f;
}

bool FileManager::LooksEnciphered(const fs::path& file, std::string_view key) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size == 0 || size % Engine::Aes256Cbc::kBlockSize != 0) return false;
    return Engine::Aes256Cbc::HasValidPadding(AtomicFile::ReadTail(file, 2 * Engine::Aes256Cbc::kBlockSize), key);
}

void FileManager::EncodeFile(const fs::path& file, std::string_view json, std::string_view key,
                             AtomicFile::Timings* timings) {
    const std::string bytes = PackString(json, key);
    // A damaged file must not push the last good one out of the backup.
    AtomicFile::Write(file, bytes, LooksEnciphered(file, key), timings);
}

void FileManager::WriteText(std::string_view json, EType saveType) { EncodeFile(GetFile(saveType).path(), json, kHash); }

bool FileManager::TryDecode(const fs::path& file, const TextParser& parse, std::string* why) {
    auto bytes = AtomicFile::Read(file);
    if (!bytes) {
        *why = "file missing";
        return false;
    }
    try {
        std::string text = UnpackString(*bytes, kHash);
        // Less memory at once while the record is read: a large transient peak costs page faults.
        bytes.reset();
        parse(text);
        return true;
    } catch (const Engine::CryptoError& e) {
        *why = e.what();
    } catch (const Engine::ArgumentError& e) {
        *why = e.what();
    }
    return false;
}

bool FileManager::TryReadText(EType saveType, const TextParser& parse) {
    const SaveFileInfo& f = GetFile(saveType);
    if (!f.Exists()) {
        CLog::Info("[FileManager] file not found " + f.FullName());
        return false;
    }
    CLog::Info("[FileManager] read file at " + f.FullName());
    std::string why;
    if (TryDecode(f.path(), parse, &why)) return true;
    return Recover(saveType, f.path(), why, parse);
}

bool FileManager::Recover(EType saveType, const fs::path& file, std::string_view why, const TextParser& parse) {
    const fs::path aside = AtomicFile::SetAside(file);
    CLog::Error("[FileManager] damaged save file " + file.string() + " (" + std::string(why) + "), kept as " +
                aside.string());
    const fs::path backup = AtomicFile::BackupPath(file);
    std::error_code ec;
    if (fs::exists(backup, ec)) {
        std::string backupWhy;
        if (TryDecode(backup, parse, &backupWhy)) {
            AtomicFile::Write(file, *AtomicFile::Read(backup), false);
            CLog::Error("[FileManager] " + file.string() + " restored from its backup");
            return true;
        }
        const fs::path backupAside = AtomicFile::SetAside(backup);
        CLog::Error("[FileManager] damaged backup " + backup.string() + " (" + backupWhy + "), kept as " +
                    backupAside.string());
    }
    std::string fresh;
    if (saveType == EType::ProfileUser) fresh = FirstLaunchUserProfile();
    else if (saveType == EType::ProfileStory) fresh = _defaultStoryProfile;
    if (fresh.empty()) {
        CLog::Error("[FileManager] " + file.string() + " has no readable copy; starting without it");
        return false;
    }
    WriteText(fresh, saveType);
    CLog::Error("[FileManager] " + file.string() + " replaced by a fresh profile");
    parse(fresh);
    return true;
}

void FileManager::ClearProgressToEpisode() {
    const SaveFileInfo& episode = GetFile(EType::Episode);
    const fs::path current = GetFile(EType::Current).path();
    if (episode.Exists()) {
        auto bytes = AtomicFile::Read(episode.path());
        if (!bytes) throw Engine::IOError("cannot read " + episode.FullName());
        // The discarded progress must not come back as the backup of the rolled-back file.
        AtomicFile::Remove(current);
        AtomicFile::Write(current, *bytes, false);
        CLog::Info("[FileManager]: episode file copied to current");
    } else {
        AtomicFile::Remove(current);
        CLog::Info("[FileManager]: not episode file, deleted current");
    }
}

void FileManager::ClearProgressAll() {
    for (EType t : {EType::Current, EType::Episode, EType::ProfileStory}) AtomicFile::Remove(GetFile(t).path());
}

std::string FileManager::PackString(std::string_view s, std::string_view key) {
    return Engine::Aes256Cbc::Encrypt(s, key);
}

std::string FileManager::UnpackString(std::string_view buffer, std::string_view key) {
    return Engine::Aes256Cbc::Decrypt(buffer, key);
}

std::string FileManager::DecodeFile(const fs::path& file, std::string_view key) {
    auto bytes = AtomicFile::Read(file);
    if (!bytes) throw Engine::IOError("no file " + file.string());
    std::string text = UnpackString(*bytes, key);
    Engine::JsonDocument::ParseObject(text);
    return text;
}

}  // namespace Kalvo::Managers
