/*
 * Runs CurlTransfer against a local HTTP server in a child process and checks what a caller sees:
 * result, response code, byte counts, and the file or body left behind. A transfer is driven
 * either by calling Poll until it returns true or by Wait, and its outcome is read afterwards.
 * Paths on the server such as /drop, /norange and /slow bring about the failures. The central
 * distinction is between a ProtocolError, where the server answered with an error status, and a
 * ConnectionError, where the exchange was not completed.
 */
#include "engine/platform/CurlTransfer.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "engine/net/HttpError.h"
#include "tests/engine/net/TestHttpServer.h"

using namespace Engine;
using Kalvo::Tests::ScratchDir;
using Kalvo::Tests::TestHttpServer;

namespace {

// Builds the same bytes on every run. The i / 7 term keeps the pattern from repeating every 256
// bytes: byte 0 is 0 but byte 256 is 36. Blocks that were lost, doubled or swapped therefore show
// up in a comparison.
std::string Payload(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    return s;
}

// The server reads from `root` and downloads go to `out`, so a test cannot mistake the source file
// for its result. Each test gets fresh folders.
struct CurlTransferTest : ::testing::Test {
    ScratchDir root, out;
    // 307217 bytes: large enough for many reads, and not a whole number of KiB, so the last block
    // is a partial one.
    std::string payload = Payload(300 * 1024 + 17);
    void SetUp() override { root.Write("bundle.bin", payload); }
};

}  // namespace

TEST_F(CurlTransferTest, DownloadsAFileReportingProgressInBytesAndFraction) {
    TestHttpServer server(root.path());
    // Designated initialisers have to follow the order in which HttpRequest declares its fields.
    CurlTransfer t({.url = server.Url("/files/bundle.bin"), .destination = out / "bundle.bin"});
    float last = 0;
    // Poll must be called again and again for the transfer to advance. Progress may stand still
    // between calls but must not go back.
    while (!t.Poll()) {
        EXPECT_GE(t.progress(), last);
        last = t.progress();
        EXPECT_LE(t.bytesReceived(), payload.size());
    }
    ASSERT_TRUE(t.succeeded()) << t.error();
    EXPECT_EQ(t.responseCode(), 200);
    EXPECT_EQ(t.bytesReceived(), payload.size());
    EXPECT_EQ(t.totalBytes(), payload.size());
    EXPECT_FLOAT_EQ(t.progress(), 1.f);
    EXPECT_EQ(ReadFile(out / "bundle.bin"), payload);
    EXPECT_NO_THROW(t.ThrowIfFailed());
}

TEST_F(CurlTransferTest, KeepsTheBodyInMemoryWithoutADestination) {
    TestHttpServer server(root.path());
    CurlTransfer t({.url = server.Url("/files/bundle.bin")});
    t.Wait();
    ASSERT_TRUE(t.succeeded());
    EXPECT_EQ(t.body(), payload);
}

TEST_F(CurlTransferTest, ErrorStatusesFailWithTheirResponseCodeAndWriteNoFile) {
    TestHttpServer server(root.path());
    // The codes are long literals so that they compare with responseCode() without mixing types.
    for (auto [path, code] : {std::pair{"/status/404", 404L}, {"/status/500", 500L}, {"/files/missing.bin", 404L}}) {
        SCOPED_TRACE(path);
        CurlTransfer t({.url = server.Url(path), .destination = out / "x.bin"});
        t.Wait();
        EXPECT_EQ(t.result(), HttpResult::ProtocolError);
        EXPECT_EQ(t.responseCode(), code);
        // The body of an error answer must not end up in the destination, where it could pass for
        // the download.
        EXPECT_FALSE(std::filesystem::exists(out / "x.bin"));
        try {
            t.ThrowIfFailed();
            // Reached only if ThrowIfFailed did not throw.
            ADD_FAILURE() << "no error raised";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.responseCode(), code);
            EXPECT_EQ(e.result(), HttpResult::ProtocolError);
            EXPECT_EQ(e.url(), server.Url(path));
            EXPECT_NE(std::string(e.what()).find("response code " + std::to_string(code)), std::string::npos);
        }
    }
}

TEST_F(CurlTransferTest, AServerThatStopsMidTransferFailsAndTheNextTransferResumes) {
    TestHttpServer server(root.path());
    const auto file = out / "bundle.bin";
    {
        // The inner scope destroys the first transfer before the file is measured and used again.
        CurlTransfer t({.url = server.Url("/drop/bundle.bin"), .destination = file, .resume = true});
        t.Wait();
        EXPECT_EQ(t.result(), HttpResult::ConnectionError);
        // The status line had arrived before the connection broke, so the code is 200 although the
        // transfer failed.
        EXPECT_EQ(t.responseCode(), 200);
        EXPECT_THROW(t.ThrowIfFailed(), HttpError);
    }
    const auto half = payload.size() / 2;
    ASSERT_EQ(std::filesystem::file_size(file), half);

    CurlTransfer t({.url = server.Url("/files/bundle.bin"), .destination = file, .resume = true});
    t.Wait();
    ASSERT_TRUE(t.succeeded()) << t.error();
    // 206 means that the server sent only the part asked for. totalBytes still counts the whole
    // file, including the half already on disk.
    EXPECT_EQ(t.responseCode(), 206);
    EXPECT_EQ(t.resumedFrom(), half);
    EXPECT_EQ(t.totalBytes(), payload.size());
    EXPECT_EQ(ReadFile(file), payload);
    // The server's own record proves that the request carried a range starting at the kept length,
    // here "bytes=153608-".
    EXPECT_NE(server.Stats().find("bytes=" + std::to_string(half) + "-"), std::string::npos);
}

TEST_F(CurlTransferTest, ResumingFromAServerWithoutRangesRewritesTheFile) {
    TestHttpServer server(root.path());
    const auto file = out.Write("bundle.bin", "garbage that is not a prefix");
    CurlTransfer t({.url = server.Url("/norange/bundle.bin"), .destination = file, .resume = true});
    t.Wait();
    ASSERT_TRUE(t.succeeded());
    // The server sends everything from the start, so the bytes on disk have to be replaced.
    // Appending would leave the old text in front.
    EXPECT_EQ(t.resumedFrom(), 0u);
    EXPECT_EQ(ReadFile(file), payload);
}

TEST_F(CurlTransferTest, HeadProbesAnswerWithoutABodyAndTimeOut) {
    TestHttpServer server(root.path());
    CurlTransfer ok({.url = server.Url("/files/bundle.bin"), .method = HttpRequest::Method::Head, .timeoutMs = 5000});
    ok.Wait();
    EXPECT_TRUE(ok.succeeded());
    EXPECT_EQ(ok.responseCode(), 200);
    EXPECT_TRUE(ok.body().empty());

    // This time limit covers the whole request, and a response code of 0 means that no answer came
    // at all.
    CurlTransfer slow({.url = server.Url("/slow"), .method = HttpRequest::Method::Head, .timeoutMs = 300});
    slow.Wait();
    EXPECT_EQ(slow.result(), HttpResult::ConnectionError);
    EXPECT_EQ(HttpResultName(slow.result()), "ConnectionError");
    EXPECT_EQ(slow.responseCode(), 0) << "the answer comes only after the time-out";
}

TEST_F(CurlTransferTest, AServerThatSendsNothingForTheStallTimeFailsTheTransfer) {
    TestHttpServer server(root.path());
    // The stall limit counts time without data and not total time. The second transfer below has
    // the same limit and succeeds because its data keeps coming.
    CurlTransfer stalled({.url = server.Url("/slow"), .stallTimeoutMs = 150, .destination = out / "x.bin"});
    stalled.Wait();
    EXPECT_EQ(stalled.result(), HttpResult::ConnectionError);
    EXPECT_EQ(stalled.responseCode(), 0);
    EXPECT_EQ(stalled.error(), "no data received for 150 ms");

    CurlTransfer moving({.url = server.Url("/files/bundle.bin"), .stallTimeoutMs = 150, .destination = out / "bundle.bin"});
    moving.Wait();
    EXPECT_TRUE(moving.succeeded()) << moving.error();
}

TEST_F(CurlTransferTest, HttpsVerifiesTheServerAgainstTheTrustedAuthorities) {
    // Declared before the server so that it is destroyed after it: the server runs on these files.
    Kalvo::Tests::TestCertificate certificate;
    TestHttpServer server(root.path(), &certificate);
    ASSERT_EQ(server.Url().rfind("https://", 0), 0u);
    CurlTransfer untrusted({.url = server.Url("/files/bundle.bin"), .destination = out / "x.bin"});
    untrusted.Wait();
    EXPECT_EQ(untrusted.result(), HttpResult::ConnectionError) << "a self-signed server is refused by default";
    // The refusal comes during the TLS handshake, before any HTTP answer, so there is no code and
    // no file.
    EXPECT_EQ(untrusted.responseCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(out / "x.bin"));

    // A self-signed certificate is its own authority, so naming it as the CA file is enough to
    // accept the server.
    CurlTransfer trusted({.url = server.Url("/files/bundle.bin"), .caFile = certificate.cert(), .destination = out / "x.bin"});
    trusted.Wait();
    ASSERT_TRUE(trusted.succeeded()) << trusted.error();
    EXPECT_EQ(ReadFile(out / "x.bin"), payload);
}

TEST(CurlTransfer, AnUnreachableServerIsAConnectionErrorWithoutResponseCode) {
    int port;
    {
        // Taking the port of a server that really ran gives a number that was usable a moment ago.
        // Its destructor waits for the child, so nothing listens there afterwards.
        ScratchDir root;
        TestHttpServer server(root.path());
        port = server.port();
    }  // the server is gone: its port now refuses connections
    CurlTransfer t({.url = "http://127.0.0.1:" + std::to_string(port) + "/x", .timeoutMs = 3000});
    t.Wait();
    EXPECT_EQ(t.result(), HttpResult::ConnectionError);
    EXPECT_EQ(t.responseCode(), 0);
}

TEST(CurlTransfer, RefusesAddressesThatAreNotHttp) {
    // The scheme is checked in the constructor, so a bad address throws before any transfer
    // exists. A missing scheme is refused just like a foreign one.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "127.0.0.1/x", ""}) {
        EXPECT_THROW(CurlTransfer({.url = url}), ArgumentError) << url;
    }
}

TEST(CurlTransfer, AbortingEndsARunningTransfer) {
    ScratchDir root;
    TestHttpServer server(root.path());
    CurlTransfer t({.url = server.Url("/slow")});
    // One Poll sets the request going. Abort then finishes it at once, with no further Poll needed
    // for isDone() to be true.
    t.Poll();
    t.Abort();
    EXPECT_TRUE(t.isDone());
    EXPECT_EQ(t.result(), HttpResult::ConnectionError);
    EXPECT_EQ(t.error(), "aborted");
}
