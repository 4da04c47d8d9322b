/*
 * Holds one process-wide JSON object of settings and mirrors it to a file. Reads and edits go
 * through Ready(), which loads the file or switches to another when the config folder has changed.
 * Edits then call Changed(), which marks the state dirty and queues one callback that ends in
 * Save().
 */
#include "engine/prefs/Prefs.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ReadFile.h"
#include "engine/loop/Loop.h"

namespace Engine {

namespace {

struct State {
    bool loaded = false;
    bool dirty = false;
    bool saveQueued = false;
    std::filesystem::path file;
    nlohmann::json values = nlohmann::json::object();
};

State& S() {
    // Never deleted, so it stays valid while other static objects are being destroyed.
    static State& s = *new State;
    return s;
}

std::filesystem::path FileNow() { return Paths::ConfigDir() / "prefs.json"; }

void Load() {
    State& s = S();
    s.file = FileNow();
    s.values = nlohmann::json::object();
    // Set before reading, so a failed read leaves empty values and is not repeated at each access.
    s.loaded = true;
    s.dirty = false;
    std::optional<std::string> text;
    try {
        text = TryReadFile(s.file);
    } catch (const IOError& e) {
        Log::Write(LogLevel::Warning, std::string("preferences not read: ") + e.what());
        return;
    }
    if (!text) return;
    // With exceptions off, bad JSON comes back as a discarded value, which fails the object test
    // below.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
        // Other value types are left out: {"a": 1, "b": 2.5} loads as "a" alone.
        for (auto& [key, value] : parsed.items())
            if (value.is_number_integer() || value.is_string()) s.values[key] = value;
        return;
    }
    // Keep the unreadable file for inspection instead of overwriting it on the next save.
    std::error_code ec;
    std::filesystem::rename(s.file, s.file.string() + ".bad", ec);
    Log::Write(LogLevel::Warning, "preferences file '" + s.file.string() + "' is unreadable; kept as prefs.json.bad");
}

void Write(const State& s) {
    // The config folder may have gone since it was first asked for.
    std::error_code ec;
    std::filesystem::create_directories(s.file.parent_path(), ec);
    AtomicFile::Write(s.file, s.values.dump(2) + "\n");
}

State& Ready() {
    State& s = S();
    // A changed config folder (tests, --data-dir) means other preferences.
    if (s.loaded && s.file == FileNow()) return s;
    // Unsaved changes belong to the old folder. Write() uses s.file, which still names it until
    // Load() replaces it.
    if (s.loaded && s.dirty) {
        try {
            Write(s);
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Error, std::string("saving preferences failed: ") + e.what());
        }
    }
    Load();
    return s;
}

void Changed() {
    State& s = S();
    s.dirty = true;
    // Ten changes in a frame queue one callback.
    if (s.saveQueued) return;
    s.saveQueued = true;
    MainLoop().OnEndOfFrame([] {
        S().saveQueued = false;
        // Save(), Reload() or Discard() may have cleared the flag since the callback was queued.
        if (!S().dirty) return;
        try {
            Prefs::Save();
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Error, std::string("saving preferences failed: ") + e.what());
        }
    });
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    State& s = Ready();
    auto it = s.values.find(key);
    // A value of the other type counts as missing here, while SetInt() replaces it.
    if (it == s.values.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

void Prefs::SetInt(std::string_view key, int value) {
    State& s = Ready();
    // Setting what is stored already changes nothing to save.
    auto it = s.values.find(key);
    if (it != s.values.end() && it->is_number_integer() && it->get<int>() == value) return;
    s.values[std::string(key)] = value;
    Changed();
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    State& s = Ready();
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_string()) return std::string(defaultValue);
    return it->get<std::string>();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    State& s = Ready();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->is_string() && it->get<std::string>() == value) return;
    s.values[std::string(key)] = std::string(value);
    Changed();
}

bool Prefs::HasKey(std::string_view key) { return Ready().values.contains(key); }

void Prefs::DeleteKey(std::string_view key) {
    State& s = Ready();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    Changed();
}

void Prefs::DeleteAll() {
    State& s = Ready();
    s.values = nlohmann::json::object();
    Changed();
}

void Prefs::Save() {
    State& s = Ready();
    Write(s);
    // Reached only if the write did not throw, so after a failure the changes still count as
    // unsaved.
    s.dirty = false;
}

void Prefs::Reload() { Load(); }

// Uses S() rather than Ready(), which could load or write a file. Clearing saveQueued lets the
// next change queue its own callback; an older one that still runs finds nothing dirty or saves
// early.
void Prefs::Discard() {
    State& s = S();
    s.loaded = false;
    s.dirty = false;
    s.saveQueued = false;
    s.values = nlohmann::json::object();
}

bool Prefs::dirty() { return S().dirty; }

}  // namespace Engine
