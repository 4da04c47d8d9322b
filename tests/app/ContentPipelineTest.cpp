// The committed demo content is what scripts/build-content last made from the committed inputs:
// content/derived.sha256 records the SHA-256 of both sides, so a changed story source, generator or
// price list without a rebuild, a hand-edited derived file, or a stale leftover is caught without
// running the (slow) generators. `scripts/build-content --check` proves the generators reproduce it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ReadFile.h"
#include "engine/crypto/Sha256.h"

namespace fs = std::filesystem;

namespace {

// An unreadable file gives an empty string, which then shows up as a wrong hash or a JSON parse
// error.
std::string ReadBytes(const fs::path& file) { return Engine::TryReadFile(file).value_or(""); }

// Every way the tree under `root` has drifted from its manifest, one message each.
std::vector<std::string> ManifestProblems(const fs::path& root) {
    // Works in two passes: the manifest lines are checked one by one, then the listed folders are
    // searched for files the manifest doesn't name. Messages come out in that order, which the
    // drift test below relies on.
    std::vector<std::string> problems;
    const fs::path manifest = root / "content/derived.sha256";
    std::ifstream in(manifest);
    // Without a manifest nothing else can be judged, so this is the single message returned.
    if (!in) return {"no manifest " + manifest.string() + ": run scripts/build-content"};
    std::set<std::string> listed;
    std::vector<std::string> dirs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind, hash, path;
        fields >> kind;
        // A dir line carries a path but no hash. The folder is only remembered here, since files
        // inside it may be listed further down and must not be taken for leftovers.
        if (kind == "dir") {
            fields >> path;
            dirs.push_back(path);
            continue;
        }
        fields >> hash >> path;
        // A SHA-256 in hex has 64 digits. Only the length is tested; a wrong digit shows up below
        // as a mismatch. Fields missing from a short line stay empty and fail here as well.
        if ((kind != "in" && kind != "out") || hash.size() != 64 || path.empty()) {
            problems.push_back("malformed manifest line '" + line + "'");
            continue;
        }
        // Recorded before the file is looked at, and for inputs as well as outputs, so an edited
        // file gets one message and not a second one as a leftover.
        listed.insert(path);
        const fs::path file = root / path;
        if (!fs::is_regular_file(file)) {
            problems.push_back(path + " is missing: run scripts/build-content");
        } else if (Engine::Crypto::Sha256Hex(ReadBytes(file)) != hash) {
            problems.push_back(kind == "in" ? path + " changed since the content was built: run scripts/build-content"
                                            : path + " differs from what scripts/build-content made (derived files "
                                                     "are not edited by hand)");
        }
    }
    for (const std::string& dir : dirs) {
        std::error_code ec;
        // With the error code, a folder that doesn't exist gives an empty walk instead of an
        // exception.
        for (const auto& entry : fs::recursive_directory_iterator(root / dir, ec)) {
            if (!entry.is_regular_file()) continue;
            // Made relative to the root with forward slashes, to match how paths are spelled in
            // the manifest.
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            if (!listed.contains(rel)) problems.push_back(rel + " is no output of scripts/build-content (stale?)");
        }
    }
    return problems;
}

// A throwaway tree named after the process id, so test processes running side by side don't share
// one. It is emptied on construction too, in case an earlier process with the same id left files
// behind.
struct ScratchTree {
    fs::path root = fs::temp_directory_path() / ("kalvo-manifest-" + std::to_string(getpid()));
    ScratchTree() { fs::remove_all(root); }
    ~ScratchTree() { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& bytes) const {
        fs::create_directories((root / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the next check reads them. Binary mode keeps them equal to what Entry hashes.
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    // Builds a line in the field order ManifestProblems reads: kind, hash, path.
    static std::string Entry(const std::string& kind, const std::string& bytes, const std::string& rel) {
        return kind + " " + Engine::Crypto::Sha256Hex(bytes) + " " + rel + "\n";
    }
};

}  // namespace

TEST(ContentPipeline, CommittedDerivedFilesAreUpToDateWithTheirSources) {
    const auto problems = ManifestProblems(KALVO_SOURCE_DIR);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(ContentPipeline, ManifestCheckCatchesEditedStaleAndMissingFiles) {
    ScratchTree tree;
    tree.Write("content/Story/a.ink", "Hello. #narrator\n");
    tree.Write("content/Catalog/story/a.json", "{\"root\":[]}\n");
    tree.Write("content/Art/p.png", "png");
    // The dir line stands before the entry for p.png on purpose of order: the check must not
    // report that file although it is listed later.
    tree.Write("content/derived.sha256", "# header\n" + ScratchTree::Entry("in", "Hello. #narrator\n", "content/Story/a.ink") +
                                             "dir content/Art\n" +
                                             ScratchTree::Entry("out", "{\"root\":[]}\n", "content/Catalog/story/a.json") +
                                             ScratchTree::Entry("out", "png", "content/Art/p.png"));
    // The untouched tree must pass first, otherwise the messages below could come from the setup.
    EXPECT_TRUE(ManifestProblems(tree.root).empty());

    // One drift of each sort: a changed input, an edited output, an extra file in the watched
    // folder and a deleted output.
    tree.Write("content/Story/a.ink", "Hello again. #narrator\n");
    tree.Write("content/Catalog/story/a.json", "{\"root\":[1]}\n");
    tree.Write("content/Art/old.png", "left over");
    fs::remove(tree.root / "content/Art/p.png");
    // The three listed files come first in manifest order, and the leftover last, from the folder
    // pass.
    const std::vector<std::string> expected = {
        "content/Story/a.ink changed since the content was built: run scripts/build-content",
        "content/Catalog/story/a.json differs from what scripts/build-content made (derived files are not edited by hand)",
        "content/Art/p.png is missing: run scripts/build-content",
        "content/Art/old.png is no output of scripts/build-content (stale?)",
    };
    EXPECT_EQ(ManifestProblems(tree.root), expected);

    fs::remove(tree.root / "content/derived.sha256");
    ASSERT_EQ(ManifestProblems(tree.root).size(), 1u);
}

TEST(ContentPipeline, EveryCatalogAddressResolvesToAFile) {
    const fs::path content = fs::path(KALVO_SOURCE_DIR) / "content";
    const auto catalog = nlohmann::json::parse(ReadBytes(content / "catalog.json"));
    std::set<std::string> addresses;
    for (const auto& entry : catalog.at("entries")) {
        const std::string address = entry.at("address").get<std::string>();
        // insert reports false in second when the address is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(addresses.insert(address).second) << "address '" << address << "' is listed twice";
        EXPECT_TRUE(fs::is_regular_file(content / entry.at("path").get<std::string>()))
            << "address '" << address << "' names a missing file " << entry.at("path");
    }
    // These addresses must be present whatever else the catalog lists.
    for (const char* fixed : {"story/ink", "story/prices", "story/viewfilters", "customization-icons-provider"})
        EXPECT_TRUE(addresses.contains(fixed)) << fixed;
}
