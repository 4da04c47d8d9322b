// The committed demo content is what the generators make: running them again into a scratch
// folder reproduces the art, sounds, data assets, scenes and catalog byte for byte, and the catalog
// check finds every address.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
int Shell(const std::string& cmd) {
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
}  // namespace

TEST(ContentPipeline, GeneratorsReproduceTheCommittedContentAndEveryAddressResolves) {
    if (Shell("command -v python3 >/dev/null") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path source = KALVO_SOURCE_DIR;
    const fs::path content = source / "content";
    const fs::path scratch = fs::temp_directory_path() / ("kalvo-content-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "Catalog/story");
    // The authored and compiled story files are inputs here; the compile needs Node and is checked
    // by scripts/build-content --check.
    for (const char* f : {"prices.txt", "ink.json", "redline.en.json", "redline.ru.json"})
        fs::copy_file(content / "Catalog/story" / f, scratch / "Catalog/story" / f);
    const std::string tools = (source / "tools/content").string();
    const std::string dir = scratch.string();
    ASSERT_EQ(Shell("python3 " + tools + "/gen_art.py " + dir + " >/dev/null"), 0);
    ASSERT_EQ(Shell("python3 " + tools + "/gen_audio.py " + dir + " >/dev/null"), 0);
    ASSERT_EQ(Shell("python3 " + tools + "/gen_data.py " + dir + " >/dev/null"), 0) << "the catalog check failed";
    for (const char* part : {"Art", "Catalog", "Assets", "Resources/Audio", "catalog.json",
                             "Resources/store-items-provider.json", "Resources/reward-info-provider.json"}) {
        EXPECT_EQ(Shell("diff -r -q " + (content / part).string() + " " + (scratch / part).string()), 0)
            << part << " differs from a fresh build: run scripts/build-content";
    }
    fs::remove_all(scratch);
}
