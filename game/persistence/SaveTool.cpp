#include "game/persistence/SaveTool.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "engine/core/Errors.h"
#include "engine/crypto/CryptoError.h"
#include "engine/serialize/JsonDocument.h"
#include "game/persistence/AtomicFile.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/SaveKey.h"

namespace Kalvo::Persistence {

namespace fs = std::filesystem;
using Managers::FileManager;

namespace {

constexpr const char* kStoryFiles[] = {"current.dt", "episode.dt", "sprof.dt"};

int Decode(const fs::path& file, std::ostream& out) {
    out << FileManager::DecodeFile(file, SaveKey()) << '\n';
    return 0;
}

int Encode(const fs::path& file, std::istream& in) {
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text is stored as given, less the line end a shell or editor adds.
    while (!json.empty() && (json.back() == '\n' || json.back() == '\r' || json.back() == ' ' || json.back() == '\t'))
        json.pop_back();
    const auto parsed = Engine::JsonDocument::Parse(json);
    if (!parsed || !parsed->IsObject(Engine::JsonDocument::Root()))
        throw Engine::ArgumentError("the input is not a JSON object; nothing written");
    if (!fs::is_directory(file.parent_path().empty() ? fs::path(".") : file.parent_path()))
        throw Engine::IOError("no folder " + file.parent_path().string());
    FileManager::EncodeFile(file, json, SaveKey());
    return 0;
}

// Readable, missing (nothing to say) or damaged; prints one line per existing file.
bool CheckOne(const fs::path& file, const std::string& key, std::ostream& out) {
    try {
        const std::string text = FileManager::DecodeFile(file, key);
        out << file.string() << ": readable (" << text.size() << " bytes of JSON)\n";
        return true;
    } catch (const Engine::Error& e) {
        out << file.string() << ": damaged (" << e.what() << ")\n";
        return false;
    }
}

int Check(const fs::path& dir, std::ostream& out, std::ostream& err) {
    if (!fs::is_directory(dir)) {
        err << "kalvo-save: no folder " << dir.string() << '\n';
        return 2;
    }
    const std::string key = SaveKey();
    std::vector<fs::path> files;
    auto add = [&](const fs::path& f) {
        if (fs::is_regular_file(f)) files.push_back(f);
        if (fs::is_regular_file(AtomicFile::BackupPath(f))) files.push_back(AtomicFile::BackupPath(f));
    };
    const fs::path user = dir / "uprof.dt";
    if (!fs::exists(user)) out << user.string() << ": missing (created at the next start)\n";
    add(user);
    std::vector<fs::path> stories;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_directory()) stories.push_back(e.path());
    std::sort(stories.begin(), stories.end());
    for (const auto& story : stories)
        for (const char* name : kStoryFiles) add(story / name);
    int damaged = 0;
    for (const auto& f : files)
        if (!CheckOne(f, key, out)) ++damaged;
    out << files.size() << " file(s) checked, " << damaged << " damaged\n";
    return damaged ? 1 : 0;
}

}  // namespace

const char* SaveTool::Usage() {
    return "usage: kalvo-save decode FILE        print a save file's JSON\n"
           "       kalvo-save encode FILE < JSON write JSON as a save file (atomically)\n"
           "       kalvo-save check DIR          report every save file of a data folder\n"
           "The key is KALVO_SAVE_KEY when set, else the configured one.\n";
}

int SaveTool::Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || (args[0] != "decode" && args[0] != "encode" && args[0] != "check")) {
        err << Usage();
        return 2;
    }
    try {
        if (args[0] == "decode") return Decode(args[1], out);
        if (args[0] == "encode") return Encode(args[1], in);
        return Check(args[1], out, err);
    } catch (const Engine::CryptoError& e) {
        err << "kalvo-save: " << args[1] << ": damaged (" << e.what() << ")\n";
        return 1;
    } catch (const Engine::ArgumentError& e) {
        err << "kalvo-save: " << args[1] << ": " << e.what() << '\n';
        return args[0] == "decode" ? 1 : 2;
    } catch (const std::exception& e) {
        err << "kalvo-save: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace Kalvo::Persistence
