#pragma once
// Per-device preferences (integers and strings) in ConfigDir()/prefs.json. Values are read on
// first use; changes are written at the end of the frame in which they were made (one write for
// any number of changes), or at once with Save(). Writes are atomic. A file that cannot be read
// as preferences is kept aside as prefs.json.bad and the values start empty.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes now (IOError on failure).
    static void Save();
    // Reads the file again, dropping unsaved changes.
    static void Reload();
    // Forgets the values read and unsaved changes (Engine::Reset); the next use reads again.
    static void Discard();
    static bool dirty();
};

}  // namespace Engine
