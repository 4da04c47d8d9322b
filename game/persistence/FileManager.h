#pragma once
// The only code that touches save files: names the four files, enciphers what is written and
// deciphers what is read. Writes are atomic and keep the previous file as a backup; a damaged file
// is kept aside and replaced by its backup or a fresh record, so no start of the game is blocked.
// A file that fails to decipher together with its backup means a wrong key, not damage: that is a
// SaveKeyError, and no file is renamed or replaced. Restore points, written after every line, land
// on a worker thread; whatever reads or lists the files waits for them first.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/serialize/JsonDocumentReader.h"
#include "engine/serialize/JsonParser.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"
#include "game/core/Manager.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/BackgroundWriter.h"
#include "game/persistence/SaveFileInfo.h"

namespace Kalvo::Managers {

class FileManager final : public Manager {
public:
    enum class EType { Current = 0, Episode = 1, ProfileUser = 2, ProfileStory = 3 };
    static constexpr std::size_t kTypeCount = 4;
    // "/current.dt", ... by EType value.
    static const std::array<const char*, kTypeCount> kFileNames;
    static std::string_view TypeName(EType t);

    // Files in the platform's per-user data folder.
    FileManager();
    // Files in `dataDir` (the save tool and tests).
    explicit FileManager(std::filesystem::path dataDir);

    void SetStory(std::string_view storyID);
    void SetDefaultProfile(std::string_view defaultProfile);
    void CreateStoryProfileIfMissing(std::string_view defaultProfile);
    void CreateUserProfileIfMissing();
    bool StorySaveAvailable();
    bool StoryProfileExists();

    // Reads the record of `saveType` into `result` (cleared first); false when there is no file.
    template <class T>
    bool TryRead(EType saveType, T& result) {
        result = T{};
        return TryReadText(saveType, [&](std::string& json) {
            // The document takes the deciphered text over and decodes its strings in place.
            const Engine::JsonDocument doc = Engine::JsonDocument::ParseObjectOwned(std::move(json));
            Engine::JsonDocumentReader reader(doc);
            T record{};
            record.Fields(reader);
            result = std::move(record);
        });
    }

    template <class T>
    void Write(T& data, EType saveType) {
        WriteText(Engine::ToJson(data), saveType);
    }

    // Enciphers `json` as it stands and replaces the file of `saveType`: the profiles at once, the
    // restore points in the background (a failure is raised by the next write or by Flush).
    void WriteText(std::string_view json, EType saveType);
    // Waits until every restore point written so far has landed.
    void Flush() { _writer.Flush(); }
    // Deciphers the file of `saveType` and hands its text to `parse`, which may take the text over
    // and throws an ArgumentError when it is not a valid record. A damaged file is recovered (see
    // the header); a wrong key is a SaveKeyError. False: no file.
    using TextParser = std::function<void(std::string& text)>;
    bool TryReadText(EType saveType, const TextParser& parse);

    void ClearProgressToEpisode();
    void ClearProgressAll();
    // Changes no file.
    void ClearUserProfile() {}

    // Waits for the file's pending write first, so what it says is what is on disk.
    const Persistence::SaveFileInfo& GetFile(EType saveType);
    const std::filesystem::path& dataDir() const { return _dataDir; }

    static std::string PackString(std::string_view s, std::string_view key);
    static std::string UnpackString(std::string_view buffer, std::string_view key);
    // The file's bytes deciphered and parsed as a JSON object; the CryptoError or ArgumentError
    // says what is wrong, an IOError that the file cannot be read.
    static std::string DecodeFile(const std::filesystem::path& file, std::string_view key);
    // Enciphers `json` into `file` the way every save is written: atomically, keeping the previous
    // file as the backup only when that one deciphers and parses whole (a damaged file must not push
    // the last good one out). A `file` that exists and is not a regular file is refused (IOError).
    static void EncodeFile(const std::filesystem::path& file, std::string_view json, std::string_view key,
                           Engine::AtomicFile::Timings* timings = nullptr);
    // Whether the file deciphers under `key` and holds a whole JSON object.
    static bool IsReadable(const std::filesystem::path& file, std::string_view key);

private:
    enum class EDecode { Read, Missing, Undeciphered, Damaged };
    bool Recover(EType saveType, const std::filesystem::path& file, EDecode outcome, std::string_view why,
                 const TextParser& parse);
    EDecode TryDecode(const std::filesystem::path& file, const TextParser& parse, std::string* why);
    std::string FirstLaunchUserProfile() const;
    Persistence::SaveFileInfo& Slot(EType saveType);

    std::filesystem::path _dataDir;
    std::array<Persistence::SaveFileInfo, kTypeCount> files;
    bool _isStoryIdSet = false;
    std::string kHash;                 // the cipher key; never logged
    std::string _keySource;            // where the key was set, for the wrong-key error
    std::string _defaultStoryProfile;  // last SetDefaultProfile text: the fresh story profile
    // Last, so that it lands its writes before anything else goes.
    Engine::BackgroundWriter _writer;
};

}  // namespace Kalvo::Managers
