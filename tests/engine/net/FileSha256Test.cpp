/*
 * Checks that hashing a file from disk gives the same digest as hashing its bytes in memory, and
 * that a missing file raises IOError.
 */
#include "engine/net/FileSha256.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/crypto/Sha256.h"
#include "tests/engine/net/TestHttpServer.h"

TEST(FileSha256, OfAFileEqualsThatOfItsBytesAcrossChunks) {
    Kalvo::Tests::ScratchDir dir;
    std::string big(200000, 'k');
    // One odd byte makes the content uneven, so chunks hashed in the wrong order would show.
    big[12345] = 'x';
    EXPECT_EQ(Engine::FileSha256Hex(dir.Write("a.bin", big)), Engine::Crypto::Sha256Hex(big));
    EXPECT_EQ(Engine::FileSha256Hex(dir.Write("empty.bin", "")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_THROW(Engine::FileSha256Hex(dir / "missing"), Engine::IOError);
}
