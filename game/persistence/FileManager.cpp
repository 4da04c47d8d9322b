/*
 * Stores four kinds of JSON record as files enciphered with AES-256 in CBC mode: a user profile in
 * the data folder and, in a folder per story, a story profile and two restore points. SetStory has
 * to run before the story files are used. Text to be saved goes from WriteText through PackString
 * to AtomicFile, on a worker for restore points. Loading goes from TryReadText through TryDecode
 * to the caller's parser, and Recover steps in when the main file is unusable.
 */
#include "game/persistence/FileManager.h"

#include <ctime>

#include "engine/core/Paths.h"
#include "engine/core/ReadFile.h"
#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/CryptoError.h"
#include "game/core/CLog.h"
#include "game/core/Extenssions.h"
#include "game/persistence/DateTime.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SaveKeyError.h"
#include "game/persistence/UserProfileSnapshot.h"

namespace Kalvo::Managers {

namespace fs = std::filesystem;
using Engine::AtomicFile;
using Persistence::SaveFileInfo;

// Indexed by the numeric EType value, so the order must follow the enum. The leading slash is
// needed because the names are appended to folder paths as plain text.
const std::array<const char*, FileManager::kTypeCount> FileManager::kFileNames = {
    "/current.dt", "/episode.dt", "/uprof.dt", "/sprof.dt"};

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Renames a damaged file to "<name>.damaged-<local date-time>[-n]" and returns the new path.
fs::path SetAside(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = file;
    base += std::string(".damaged-") + stamp;
    fs::path aside = base;
    // Files set aside within the same second share a stamp, so the second ends in -2 and the next
    // in -3; a rename could otherwise replace the earlier copy.
    for (int n = 2; fs::exists(aside); ++n) aside = fs::path(base.string() + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) throw Engine::IOError("cannot move aside " + file.string() + ": " + ec.message());
    return aside;
}

// Every record is a JSON object, written compactly: a text that does not open one came out of
// the wrong key (a damaged file keeps its first block).
bool OpensAnObject(std::string_view text) {
    const std::size_t at = text.find_first_not_of(" \t\r\n");
    return at != std::string_view::npos && text[at] == '{';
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

FileManager::FileManager(fs::path dataDir) : Manager(this), _dataDir(std::move(dataDir)) {
    // The key and the folder must both be ready before CreateUserProfileIfMissing, which may
    // encipher and write a file. The three story slots stay unset until SetStory.
    auto key = Persistence::ConfiguredSaveKey();
    kHash = std::move(key.key);
    _keySource = std::move(key.source);
    fs::create_directories(_dataDir);
    files[static_cast<int>(EType::ProfileUser)] = SaveFileInfo(_dataDir.string() + kFileNames[2]);
    CreateUserProfileIfMissing();
}

// Ids that differ only in ASCII case share a folder: "Street" and "street" both lead to
// street/current.dt under the data folder. The flag is set last, so a first call that throws
// leaves the story slots closed.
void FileManager::SetStory(std::string_view storyID) {
    Extenssions::ThrowIfEmpty(storyID);
    const std::string folder = _dataDir.string() + "/" + Lower(storyID);
    fs::create_directories(folder);
    for (EType t : {EType::Current, EType::Episode, EType::ProfileStory})
        files[static_cast<int>(t)] = SaveFileInfo(folder + kFileNames[static_cast<int>(t)]);
    _isStoryIdSet = true;
}

// The text is remembered even when a story profile already exists, because Recover falls back on
// it if that file turns out to be damaged.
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

// Serves a missing profile and, through Recover, a damaged one. A single clock reading fills both
// times, so they start equal.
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

SaveFileInfo& FileManager::Slot(EType saveType) {
    if (saveType != EType::ProfileUser && !_isStoryIdSet)
        throw Engine::InvalidOperationError("SetStory must be called firs");
    return files.at(static_cast<std::size_t>(saveType));
}

// Flush waits for all pending writes, not just this file's, and Refresh must follow it, or Exists
// could describe the disk before the write landed. The reference is to the shared slot, which a
// later SetStory overwrites.
const SaveFileInfo& FileManager::GetFile(EType saveType) {
    SaveFileInfo& f = Slot(saveType);
    _writer.Flush();
    f.Refresh();
    return f;
}

// A missing file counts as unreadable too, so a first write asks for no backup.
bool FileManager::IsReadable(const fs::path& file, std::string_view key) {
    try {
        DecodeFile(file, key);
        return true;
    } catch (const Engine::Error&) {
        return false;
    }
}

void FileManager::EncodeFile(const fs::path& file, std::string_view json, std::string_view key,
                             AtomicFile::Timings* timings) {
    const std::string bytes = PackString(json, key);
    AtomicFile::Write(file, bytes, IsReadable(file, key), timings);
}

void FileManager::WriteText(std::string_view json, EType saveType) {
    const fs::path file = Slot(saveType).path();
    if (saveType != EType::Current && saveType != EType::Episode) {
        EncodeFile(file, json, kHash);
        return;
    }
    // Enciphered here, from the caller's text; the check of the old file and the disk work wait on the worker.
    _writer.Submit(file, [file, bytes = PackString(json, kHash), key = kHash] {
        // The task holds its own copies of path, bytes and key, so the worker reads no member of
        // the manager.
        AtomicFile::Write(file, bytes, IsReadable(file, key));
    });
}

// Sorts failures for Recover: Undeciphered may mean a wrong key, Damaged does not. With 16-byte
// blocks, a CryptoError on a 33-byte file is Damaged because one byte is left over, while the same
// error on 32 bytes is Undeciphered. Text that opens an object but makes parse throw an
// ArgumentError is Damaged, since the key evidently worked.
FileManager::EDecode FileManager::TryDecode(const fs::path& file, const TextParser& parse, std::string* why) {
    auto bytes = Engine::TryReadFile(file);
    if (!bytes) {
        *why = "file missing";
        return EDecode::Missing;
    }
    // Whole blocks that do not decipher could be a wrong key; a wrong length is always damage.
    const bool wholeBlocks = !bytes->empty() && bytes->size() % Engine::Aes256Cbc::kBlockSize == 0;
    try {
        std::string text = UnpackString(*bytes, kHash);
        // Less memory at once while the record is read: a large transient peak costs page faults.
        bytes.reset();
        if (!OpensAnObject(text)) {
            *why = "the deciphered text is not a JSON object";
            return EDecode::Undeciphered;
        }
        parse(text);
        return EDecode::Read;
    } catch (const Engine::CryptoError& e) {
        *why = e.what();
        return wholeBlocks ? EDecode::Undeciphered : EDecode::Damaged;
    } catch (const Engine::ArgumentError& e) {
        *why = e.what();
    }
    return EDecode::Damaged;
}

bool FileManager::TryReadText(EType saveType, const TextParser& parse) {
    const SaveFileInfo& f = GetFile(saveType);
    if (!f.Exists()) {
        CLog::Info("[FileManager] file not found " + f.FullName());
        return false;
    }
    CLog::Info("[FileManager] read file at " + f.FullName());
    std::string why;
    const EDecode outcome = TryDecode(f.path(), parse, &why);
    if (outcome == EDecode::Read) return true;
    // The file can vanish between the check in GetFile and the read, so a missing file is handled
    // a second time.
    if (outcome == EDecode::Missing) {
        CLog::Info("[FileManager] file not found " + f.FullName());
        return false;
    }
    return Recover(saveType, f.path(), outcome, why, parse);
}

// The backup is tried before anything is renamed, because only the pair together tells a wrong key
// from damage. An undeciphered file whose backup is missing or merely damaged is therefore treated
// as damaged itself. When the backup reads well, parse has already received its text inside
// TryDecode, so that path returns without calling it again.
bool FileManager::Recover(EType saveType, const fs::path& file, EDecode outcome, std::string_view why,
                          const TextParser& parse) {
    const fs::path backup = AtomicFile::BackupPath(file);
    std::string backupWhy;
    const EDecode fromBackup = TryDecode(backup, parse, &backupWhy);
    if (outcome == EDecode::Undeciphered && fromBackup == EDecode::Undeciphered)
        throw Persistence::SaveKeyError(file.string() + " and its backup do not decipher with the save key from " +
                                        _keySource + ": they were written with another key (or both are "
                                        "damaged). Nothing was changed; start with the key they were written "
                                        "with, or move them away to start afresh");
    const fs::path aside = SetAside(file);
    CLog::Error("[FileManager] damaged save file " + file.string() + " (" + std::string(why) + "), kept as " +
                aside.string());
    if (fromBackup == EDecode::Read) {
        // The enciphered bytes are copied as they are. No new backup is asked for: the bad file
        // has just been moved away, and the existing backup is the good copy.
        AtomicFile::Write(file, Engine::ReadFile(backup), false);
        CLog::Error("[FileManager] " + file.string() + " restored from its backup");
        return true;
    }
    if (fromBackup != EDecode::Missing) {
        const fs::path backupAside = SetAside(backup);
        CLog::Error("[FileManager] damaged backup " + backup.string() + " (" + backupWhy + "), kept as " +
                    backupAside.string());
    }
    std::string fresh;
    if (saveType == EType::ProfileUser) fresh = FirstLaunchUserProfile();
    else if (saveType == EType::ProfileStory) fresh = _defaultStoryProfile;
    // Restore points have no fresh form, and a story profile has none until SetDefaultProfile has
    // run; the caller then gets the same false as for a missing file.
    if (fresh.empty()) {
        CLog::Error("[FileManager] " + file.string() + " has no readable copy; starting without it");
        return false;
    }
    // Written before parse runs, since parse may move the text out of the string.
    WriteText(fresh, saveType);
    CLog::Error("[FileManager] " + file.string() + " replaced by a fresh profile");
    parse(fresh);
    return true;
}

void FileManager::ClearProgressToEpisode() {
    const SaveFileInfo& episode = GetFile(EType::Episode);
    const fs::path current = GetFile(EType::Current).path();
    if (episode.Exists()) {
        // Read before the current file is removed, so a failed read leaves the present progress in
        // place. The bytes can stay enciphered because both files use the same key.
        const std::string bytes = Engine::ReadFile(episode.path());
        // The discarded progress must not come back as the backup of the rolled-back file.
        AtomicFile::Remove(current);
        AtomicFile::Write(current, bytes, false);
        CLog::Info("[FileManager]: episode file copied to current");
    } else {
        AtomicFile::Remove(current);
        CLog::Info("[FileManager]: not episode file, deleted current");
    }
}

void FileManager::ClearProgressAll() {
    // GetFile waits for pending writes before each removal, so a restore point queued earlier
    // cannot bring a file back. The user profile is kept.
    for (EType t : {EType::Current, EType::Episode, EType::ProfileStory}) AtomicFile::Remove(GetFile(t).path());
}

std::string FileManager::PackString(std::string_view s, std::string_view key) {
    return Engine::Aes256Cbc::Encrypt(s, key);
}

std::string FileManager::UnpackString(std::string_view buffer, std::string_view key) {
    return Engine::Aes256Cbc::Decrypt(buffer, key);
}

std::string FileManager::DecodeFile(const fs::path& file, std::string_view key) {
    std::string text = UnpackString(Engine::ReadFile(file), key);
    // The parsed document is dropped; the call is there to throw when the text is not a whole JSON
    // object.
    Engine::JsonDocument::ParseObject(text);
    return text;
}

}  // namespace Kalvo::Managers
