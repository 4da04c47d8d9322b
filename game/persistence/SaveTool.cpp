/*
 * Carries out the decode, encode and check commands on save files and turns each outcome into an
 * exit code. Run checks the arguments, then fetches the key, then calls one command; whatever a
 * command throws is mapped to a message and a code in Run's catch blocks. Decode and Encode handle
 * a single file through the FileManager. Check walks a data folder and hands each file and its
 * backup to CheckOne, which prints a line and counts the result in a shared Tally, so one bad file
 * does not stop the walk.
 */
#include "game/persistence/SaveTool.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "engine/core/AtomicFile.h"
#include "engine/core/Errors.h"
#include "engine/crypto/CryptoError.h"
#include "engine/serialize/JsonDocument.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/SaveKey.h"

namespace Kalvo::Persistence {

namespace fs = std::filesystem;
using Engine::AtomicFile;
using Managers::FileManager;

namespace {

constexpr const char* kStoryFiles[] = {"current.dt", "episode.dt", "sprof.dt"};

int Decode(const fs::path& file, const std::string& key, std::ostream& out) {
    out << FileManager::DecodeFile(file, key) << '\n';
    return 0;
}

int Encode(const fs::path& file, const std::string& key, std::istream& in) {
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text is stored as given, less the line end a shell or editor adds.
    while (!json.empty() && (json.back() == '\n' || json.back() == '\r' || json.back() == ' ' || json.back() == '\t'))
        json.pop_back();
    // Parsed only as a test: the trimmed text itself is written, so its spacing and key order stay
    // as given. Bad input throws here, before the target file is touched.
    const auto parsed = Engine::JsonDocument::Parse(json);
    if (!parsed || !parsed->IsObject(Engine::JsonDocument::Root()))
        throw Engine::ArgumentError("the input is not a JSON object; nothing written");
    // A bare name such as "current.dt" has an empty parent path, which stands for the working
    // directory.
    if (!fs::is_directory(file.parent_path().empty() ? fs::path(".") : file.parent_path()))
        throw Engine::IOError("no folder " + file.parent_path().string());
    FileManager::EncodeFile(file, json, key);
    return 0;
}

// checked includes the damaged and the unreadable, so the readable count is what remains after
// taking both away.
struct Tally {
    int checked = 0, damaged = 0, unreadable = 0;
};

const char* KindOf(fs::file_type t) {
    switch (t) {
        case fs::file_type::directory: return "a folder";
        case fs::file_type::symlink: return "a symbolic link";
        case fs::file_type::fifo: return "a FIFO";
        default: return "a device or socket";
    }
}

// One line for a file that exists (or cannot be looked at): readable, damaged or unreadable.
void CheckOne(const fs::path& file, const std::string& key, std::ostream& out, Tally& tally) {
    std::error_code ec;
    // Does not follow links, so a symbolic link is reported as one even when it points to a
    // regular file.
    const fs::file_status st = fs::symlink_status(file, ec);
    // An absent file may set ec as well; that case is let through to the exists test below, which
    // returns without a line or a count.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        ++tally.checked;
        ++tally.unreadable;
        out << file.string() << ": unreadable (" << ec.message() << ")\n";
        return;
    }
    if (!fs::exists(st)) return;
    ++tally.checked;
    if (!fs::is_regular_file(st)) {
        // The game reads past it and cannot write it.
        ++tally.unreadable;
        out << file.string() << ": unreadable (not a regular file but " << KindOf(st.type()) << ")\n";
        return;
    }
    try {
        const std::string text = FileManager::DecodeFile(file, key);
        out << file.string() << ": readable (" << text.size() << " bytes of JSON)\n";
    } catch (const Engine::IOError& e) {
        // A failure to read says nothing about the content, so it is counted apart from the other
        // Engine errors, which count as damage.
        ++tally.unreadable;
        out << file.string() << ": unreadable (" << e.what() << ")\n";
    } catch (const Engine::Error& e) {
        ++tally.damaged;
        out << file.string() << ": damaged (" << e.what() << ")\n";
    }
}

int Check(const fs::path& dir, const std::string& key, std::ostream& out, std::ostream& err) {
    if (!fs::is_directory(dir)) {
        err << "kalvo-save: no folder " << dir.string() << '\n';
        return 2;
    }
    Tally tally;
    // The backup is checked even when the main file is absent, since CheckOne passes over
    // whichever of the two does not exist.
    auto check = [&](const fs::path& f) {
        CheckOne(f, key, out, tally);
        CheckOne(AtomicFile::BackupPath(f), key, out, tally);
    };
    const fs::path user = dir / "uprof.dt";
    std::error_code ec;
    // Only a missing uprof.dt gets a line of its own; it adds nothing to the tally and leaves the
    // exit code alone. Missing story files pass silently.
    if (!fs::exists(fs::symlink_status(user, ec))) out << user.string() << ": missing (created at the next start)\n";
    check(user);
    std::vector<fs::path> stories;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        err << "kalvo-save: cannot list " << dir.string() << ": " << ec.message() << '\n';
        return 2;
    }
    for (const auto& e : it) {
        // An entry whose kind cannot be determined yields false and is skipped, where the overload
        // without an error code would throw and end the check.
        std::error_code kindError;
        if (e.is_directory(kindError)) stories.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes two runs over the same folder report in the
    // same order.
    std::sort(stories.begin(), stories.end());
    for (const auto& story : stories) {
        // Opened only to learn whether the folder can be listed. One that cannot counts as a
        // single unreadable entry, and the walk goes on with the next story.
        fs::directory_iterator inside(story, ec);
        if (ec) {
            ++tally.checked;
            ++tally.unreadable;
            out << story.string() << ": unreadable (" << ec.message() << ")\n";
            continue;
        }
        for (const char* name : kStoryFiles) check(story / name);
    }
    out << tally.checked << " file(s) checked, " << tally.damaged << " damaged, " << tally.unreadable
        << " unreadable\n";
    // A damaged backup is enough for 1: with a readable uprof.dt and a damaged backup of it, and
    // no story folders, the line reads 2 checked, 1 damaged, 0 unreadable.
    return tally.damaged || tally.unreadable ? 1 : 0;
}

}  // namespace

const char* SaveTool::Usage() {
    return "usage: kalvo-save decode FILE        print a save file's JSON\n"
           "       kalvo-save encode FILE < JSON write JSON as a save file (atomically)\n"
           "       kalvo-save check DIR          report every save file of a data folder\n"
           "       kalvo-save compat OLD.json NEW.json DIR\n"
           "                                     whether DIR's restore points, saved by the OLD build of a\n"
           "                                     story, play on in the NEW one, and which positions move\n"
           "       kalvo-save --help             this text\n"
           "The key is KALVO_SAVE_KEY when set, else the configured one.\n";
}

int SaveTool::Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage();
        return 0;
    }
    if (args.size() != 2 || (args[0] != "decode" && args[0] != "encode" && args[0] != "check")) {
        err << Usage();
        return 2;
    }
    // Fetched after the argument checks, so the help and usage texts appear even when no key is
    // set.
    std::string key;
    try {
        key = ConfiguredSaveKey().key;
    } catch (const Engine::ArgumentError& e) {
        err << "kalvo-save: " << e.what() << '\n';
        return 2;
    }
    try {
        if (args[0] == "decode") return Decode(args[1], key, out);
        if (args[0] == "encode") return Encode(args[1], key, in);
        return Check(args[1], key, out, err);
    } catch (const Engine::CryptoError& e) {
        err << "kalvo-save: " << args[1] << ": damaged (" << e.what() << ")\n";
        return 1;
    } catch (const Engine::ArgumentError& e) {
        err << "kalvo-save: " << args[1] << ": " << e.what() << '\n';
        // For decode the error is put down to the file, hence 1; for encode it concerns what the
        // caller supplied, such as input that is not a JSON object, hence 2.
        return args[0] == "decode" ? 1 : 2;
    } catch (const std::exception& e) {
        err << "kalvo-save: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace Kalvo::Persistence
