/*
 * Checks the bundle format from both sides: WriteBundle packs files and describes the result, and
 * BundleFile::Open reads it back by address or refuses it when its header, index or ranges do not
 * fit.
 */
#include "engine/assets/BundleFile.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "engine/crypto/Sha256.h"
#include "tests/engine/net/TestHttpServer.h"

using namespace Engine;
using Kalvo::Tests::ScratchDir;

TEST(BundleFile, PacksEntriesThatReadBackByAddress) {
    ScratchDir content, out;
    content.Write("Data/a.json", R"({"a":1})");
    content.Write("Scenes/S.scene", "scene bytes");
    const auto info = WriteBundle(out / "b.bundle", content.path(),
                                  {{"data/a", "Data/a.json", {}}, {"S", "Scenes/S.scene", {}}}, "b");
    EXPECT_EQ(info.name, "b");
    EXPECT_EQ(info.addresses, (std::vector<std::string>{"data/a", "S"}));
    EXPECT_EQ(info.size, static_cast<std::int64_t>(std::filesystem::file_size(out / "b.bundle")));
    // Size and checksum cover the whole file, header and index included, so a download can be
    // verified without opening it.
    EXPECT_EQ(info.sha256, Crypto::Sha256Hex(ReadFile(out / "b.bundle")));
    const auto bundle = BundleFile::Open(out / "b.bundle");
    EXPECT_EQ(bundle.Read("S"), "scene bytes");
    EXPECT_EQ(bundle.Read("data/a"), R"({"a":1})");
    // An unknown address gives an empty result, while a source file missing at packing time
    // throws.
    EXPECT_FALSE(bundle.Read("data/missing"));
    EXPECT_THROW(WriteBundle(out / "c.bundle", content.path(), {{"x", "Data/none.json", {}}}, "c"), IOError);
}

TEST(BundleFile, RejectsFilesThatAreNotWellFormedBundles) {
    ScratchDir dir;
    const std::string head = "KALVO-BUNDLE 1\n";
    // The fourth case claims 10 bytes where 5 follow. In the last, offset 1 plus the largest
    // 64-bit size would overflow, so a plain sum could not be trusted as a bounds check.
    for (const std::string& bad : {std::string("not a bundle at all"), head,
                                   head + "{not json}\n",
                                   head + R"({"files":[{"address":"a","offset":0,"size":10}]})" "\nshort",
                                   head + R"({"files":[{"address":"a","offset":-1,"size":1}]})" "\nxx",
                                   head + R"({"files":[{"address":"a","offset":1,"size":9223372036854775807}]})" "\nxx"}) {
        EXPECT_THROW(BundleFile::Open(dir.Write("bad.bundle", bad)), ArgumentError) << bad;
    }
    EXPECT_THROW(BundleFile::Open(dir / "missing.bundle"), IOError);
}
