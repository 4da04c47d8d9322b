/*
 * Exercises the asset catalog with real files in scratch folders and a local HTTP server, covering
 * loading, reference counts, bundle downloads, caching and error reporting. The fixture keeps a
 * catalog description in memory; a test adjusts it first, then Configure writes it out as
 * catalog.json and points the shared Catalog() at it, so later edits have no effect until the next
 * Configure. Local files and bundled files hold different values under the same addresses, which
 * is how a test tells where an asset came from. Tests move downloads along with Update or
 * WaitForCompletion and then inspect the handle, including the chain of errors inside a failed
 * one.
 */
#include "engine/assets/AssetCatalog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/CatalogAwait.h"
#include "engine/async/Dispatcher.h"
#include "engine/assets/BundleFile.h"
#include "engine/serialize/JsonWriter.h"
#include "tests/engine/net/TestHttpServer.h"

using namespace Engine;
using Kalvo::Tests::ScratchDir;
using Kalvo::Tests::TestHttpServer;

namespace {

// Fields lists name and value but not afterLoad, so the JSON cannot set that flag; it turns true
// only if the loader calls OnAfterLoad.
struct Sample {
    std::string name;
    int value = 0;
    bool afterLoad = false;
    void Fields(Visitor& v) { v("name", name)("value", value); }
    void OnAfterLoad() { afterLoad = true; }
};

// The error of a failed handle, rethrown so its type and inner chain can be checked.
template <class F>
void WithError(const AsyncOperationHandle& h, F check) {
    // A failed ASSERT leaves this helper, not the test that called it, so the statements after a
    // WithError call still run.
    ASSERT_EQ(h.Status(), AsyncOperationStatus::Failed);
    ASSERT_TRUE(h.OperationException());
    try {
        // An error of another type is not caught here and escapes to the test framework, which
        // reports it as a failure.
        std::rethrow_exception(h.OperationException());
    } catch (const AssetOperationError& e) {
        check(e);
    }
}

// The test framework builds a new fixture for each test, so folders and catalog description start
// fresh; Catalog() itself outlives the fixture and has to be reset.
struct AssetCatalogTest : ::testing::Test {
    ScratchDir content, cache, server;
    CatalogFile file;

    void SetUp() override {
        content.Write("Data/sample.json", R"({"name":"local","value":7})");
        content.Write("Data/other.json", R"({"name":"other","value":8})");
        content.Write("Data/prices.txt", "item 150\n");
        content.Write("Data/broken.json", "{not json");
        content.Write("Scenes/Street.scene", R"({"objects":[]})");
        // The order matters: WithRemoteBundles picks entries by index 0, 1 and 2, and
        // AddressesWithLabel is expected to answer in this order. data/broken has no label and
        // Street has one, yet neither goes into a bundle.
        file.entries = {{"data/sample", "Data/sample.json", {"demo"}},
                        {"data/other", "Data/other.json", {"extra"}},
                        {"data/prices", "Data/prices.txt", {"demo"}},
                        {"data/broken", "Data/broken.json", {}},
                        {"Street", "Scenes/Street.scene", {"demo"}}};
    }
    // Runs before the fixture's members are destroyed, so the catalog lets go of its state while
    // the scratch folders still exist.
    void TearDown() override { Catalog().Reset(); }

    // Packs addresses into server/<name>.bundle from a copy whose sample says "remote".
    BundleInfo Pack(const std::string& name, const std::string& label, std::vector<CatalogEntry> entries) {
        // Needed only while the bundle is written; the finished file lies in the server folder,
        // which lives as long as the fixture.
        ScratchDir remote;
        remote.Write("Data/sample.json", R"({"name":"remote","value":9})");
        remote.Write("Data/other.json", R"({"name":"remote-other","value":10})");
        remote.Write("Data/prices.txt", "item 90\n");
        // WriteBundle fills in the size, checksum and addresses from what it packed, so the
        // catalog entry matches the file that is served.
        auto info = WriteBundle(server / (name + ".bundle"), remote.path(), entries, name);
        // The label is not passed to WriteBundle, so it is added here; without it the bundle could
        // not be found through "demo" or "extra".
        info.label = label;
        return info;
    }
    // Without arguments this gives a catalog with no remote. The stall limit is a parameter so
    // that a test can shorten the 30 second default.
    void Configure(std::string remote = "", long stallTimeoutMs = 30000) {
        content.Write("catalog.json", ToJson(file));
        Catalog().Configure({.contentDir = content.path(), .remoteBaseUrl = std::move(remote), .cacheDir = cache.path(),
                             .stallTimeoutMs = stallTimeoutMs});
    }
    // Only edits the description, so it must come before Configure. Bundle 0 holds data/sample and
    // data/prices, bundle 1 holds data/other.
    void WithRemoteBundles() {
        file.bundles = {Pack("demo-story", "demo", {file.entries[0], file.entries[2]}),
                        Pack("extras", "extra", {file.entries[1]})};
    }
};

}  // namespace

TEST_F(AssetCatalogTest, LoadsOneSharedInstancePerAddressUntilEveryHandleIsReleased) {
    Configure();
    auto a = Catalog().LoadAssetAsync<Sample>("data/sample");
    auto b = Catalog().LoadAssetAsync<Sample>("data/sample");
    // No Update is needed in between: a load from local files has already finished when the call
    // returns.
    ASSERT_EQ(a.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(a.Result()->name, "local");
    EXPECT_EQ(a.Result()->value, 7);
    EXPECT_TRUE(a.Result()->afterLoad);
    // Compares the results themselves, not their fields: both handles lead to one instance.
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_FLOAT_EQ(a.PercentComplete(), 1.f);
    EXPECT_EQ(Catalog().ReferenceCount("data/sample"), 2);

    // Taken before Release, because the handle is no longer valid afterwards.
    auto first = a.Result();
    a.Release();
    EXPECT_FALSE(a.IsValid());
    // A second Release throws and must not count again. The count goes from 2 to 1 with the first
    // call and stays 1, so b keeps its asset.
    EXPECT_THROW(a.Release(), InvalidOperationError);
    EXPECT_THROW(a.Status(), InvalidOperationError);
    EXPECT_EQ(Catalog().ReferenceCount("data/sample"), 1);
    b.Release();
    EXPECT_EQ(Catalog().ReferenceCount("data/sample"), 0);

    auto c = Catalog().LoadAssetAsync<Sample>("data/sample");
    EXPECT_NE(c.Result(), first) << "a fully released asset is loaded afresh";
}

// The same catalog serves both kinds of asset: CatalogText gets the file's text unchanged, with
// its final newline, where Sample would have it parsed as JSON.
TEST_F(AssetCatalogTest, ReadsTextFilesForTextAssets) {
    Configure();
    auto h = Catalog().LoadAssetAsync<CatalogText>("data/prices");
    ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(h.Result()->text, "item 150\n");
}

// The outer error names the address and the inner one tells the cause: an unknown address gives
// KeyNotFoundError, a scene asked for as an asset gives InvalidOperationError, and content that is
// not valid JSON gives ArgumentError.
TEST_F(AssetCatalogTest, FailedLoadsCarryTheCauseAsInnerException) {
    Configure();
    WithError(Catalog().LoadAssetAsync<Sample>("no/such"), [](const AssetOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "Failed to load 'no/such'");
        EXPECT_TRUE(FindInnerException<KeyNotFoundError>(e));
        // An unknown address must not look like a network failure to code that searches the chain
        // for a RemoteProviderError.
        EXPECT_FALSE(FindInnerException<RemoteProviderError>(e));
    });
    WithError(Catalog().LoadAssetAsync<Sample>("Street"),
              [](const AssetOperationError& e) { EXPECT_TRUE(FindInnerException<InvalidOperationError>(e)); });
    WithError(Catalog().LoadAssetAsync<Sample>("data/broken"),
              [](const AssetOperationError& e) { EXPECT_TRUE(FindInnerException<ArgumentError>(e)); });
    WithError(Catalog().LoadAssetAsync<Sample>("data/prices"),
              [](const AssetOperationError& e) { EXPECT_TRUE(FindInnerException<ArgumentError>(e)); });
    // The failed load leaves no reference behind, although its handle was not released explicitly.
    EXPECT_EQ(Catalog().ReferenceCount("no/such"), 0);
}

TEST_F(AssetCatalogTest, WithoutARemoteEverythingIsLocalAndNothingIsToDownload) {
    WithRemoteBundles();
    Configure();  // bundles listed, but no base address
    EXPECT_FALSE(Catalog().HasRemote());
    // Even a label that no entry carries succeeds here with size 0; with a remote the same
    // question fails, as AnUnknownLabelIsAnErrorOnlyWithARemote shows.
    for (const char* label : {"demo", "extra", "unknown"}) {
        auto size = Catalog().GetDownloadSizeAsync(label);
        EXPECT_EQ(size.Status(), AsyncOperationStatus::Succeeded);
        EXPECT_EQ(size.Result(), 0);
        auto dl = Catalog().DownloadDependenciesAsync(label);
        EXPECT_EQ(dl.Status(), AsyncOperationStatus::Succeeded);
        // With nothing to fetch the status counts as complete, so a progress bar shows 1 and not 0
        // or the result of dividing by zero.
        EXPECT_FLOAT_EQ(dl.GetDownloadStatus().Percent(), 1.f);
    }
    EXPECT_EQ(Catalog().LoadAssetAsync<Sample>("data/sample").Result()->name, "local");
    // Labels come from the entries, not the bundles, so Street is included although no bundle
    // contains it.
    EXPECT_EQ(Catalog().AddressesWithLabel("demo"), (std::vector<std::string>{"data/sample", "data/prices", "Street"}));
}

TEST_F(AssetCatalogTest, DownloadsALabelsBundlesWithProgressThenLoadsFromThem) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    // This base address ends in a slash while other tests leave it out; both forms have to lead to
    // the same bundle files.
    Configure(http.Url("/files/"));
    ASSERT_TRUE(Catalog().HasRemote());
    const auto demo = file.bundles[0];
    EXPECT_EQ(Catalog().GetDownloadSizeAsync("demo").Result(), demo.size);
    EXPECT_EQ(Catalog().GetDownloadSizeAsync("extra").Result(), file.bundles[1].size);

    auto dl = Catalog().DownloadDependenciesAsync("demo");
    // The total is known before the first Update, since it comes from the sizes listed in the
    // catalog.
    EXPECT_EQ(dl.GetDownloadStatus().totalBytes, demo.size);
    float last = 0;
    // Each Update lets the download move on, and the progress it reports may stand still but must
    // not fall.
    while (!dl.IsDone()) {
        Catalog().Update();
        EXPECT_GE(dl.PercentComplete(), last);
        last = dl.PercentComplete();
    }
    ASSERT_EQ(dl.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(dl.GetDownloadStatus().downloadedBytes, demo.size);
    EXPECT_TRUE(std::filesystem::exists(Catalog().CachedBundlePath(Catalog().file().bundles[0])));
    // A bundle in the cache no longer counts towards the download size, so the label drops from
    // demo.size to 0.
    EXPECT_EQ(Catalog().GetDownloadSizeAsync("demo").Result(), 0);
    // Gives up the download handle before loading, which shows that the cached bundle does not
    // depend on it.
    dl.Release();

    auto sample = Catalog().LoadAssetAsync<Sample>("data/sample");
    ASSERT_EQ(sample.Status(), AsyncOperationStatus::Succeeded) << "cached: no waiting";
    EXPECT_EQ(sample.Result()->name, "remote");
    EXPECT_EQ(Catalog().LoadAssetAsync<CatalogText>("data/prices").Result()->text, "item 90\n");
    // data/broken is in no bundle, so the malformed local file is read, the load fails, and Result
    // gives null instead of throwing.
    EXPECT_EQ(Catalog().LoadAssetAsync<Sample>("data/broken").Result(), nullptr) << "unbundled addresses stay local";
}

// A caller need not download first: the load fetches the bundle that holds its address and then
// reads the asset from it.
TEST_F(AssetCatalogTest, LoadingAnAddressOfAMissingBundleDownloadsItFirst) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    Configure(http.Url("/files"));
    auto h = Catalog().LoadAssetAsync<Sample>("data/other");
    EXPECT_FALSE(h.IsDone());
    // The load and the download it waits for count as one running operation, and the count returns
    // to 0 once it is done.
    EXPECT_EQ(Catalog().RunningCount(), 1u);
    Catalog().WaitForCompletion(h);
    ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(h.Result()->name, "remote-other");
    EXPECT_FLOAT_EQ(h.PercentComplete(), 1.f);
    EXPECT_EQ(Catalog().RunningCount(), 0u);
}

TEST_F(AssetCatalogTest, ServerErrorsFailWithARemoteProviderErrorCarryingTheResponseCode) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    // The first two routes answer with a fixed status; the third is the ordinary file route with a
    // folder that does not exist, so its 404 comes from a real lookup.
    for (auto [base, code] : {std::pair{"/status/404", 404L}, {"/status/500", 500L}, {"/files/missing-folder", 404L}}) {
        SCOPED_TRACE(base);
        // Configuring in each round starts over with the new address, so a failure from the round
        // before is not carried along.
        Configure(http.Url(base));
        auto dl = Catalog().DownloadDependenciesAsync("demo");
        Catalog().WaitForCompletion(dl);
        WithError(dl, [&](const AssetOperationError& e) {
            const auto* remote = FindInnerException<RemoteProviderError>(e);
            ASSERT_TRUE(remote);
            EXPECT_EQ(remote->responseCode(), code);
            EXPECT_EQ(remote->result(), HttpResult::ProtocolError);
            // The message has to name the bundle, because the address the caller asked for does
            // not tell which download failed.
            EXPECT_NE(std::string(remote->what()).find("demo-story"), std::string::npos);
        });
        // A failed download must not be taken for a cached one, so the label still has bytes to
        // fetch.
        EXPECT_GT(Catalog().GetDownloadSizeAsync("demo").Result(), 0);
    }
}

TEST_F(AssetCatalogTest, AServerThatStallsFailsTheDownloadWithoutAResponseCode) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    // The limit of 150 ms replaces the default 30000 ms, so the test need not wait half a minute
    // for the stall to be noticed.
    Configure(http.Url("/slow"), 150);
    auto load = Catalog().LoadAssetAsync<Sample>("data/sample");
    Catalog().WaitForCompletion(load);
    WithError(load, [](const AssetOperationError& e) {
        const auto* remote = FindInnerException<RemoteProviderError>(e);
        ASSERT_TRUE(remote);
        EXPECT_EQ(remote->result(), HttpResult::ConnectionError);
        // Code 0 stands for no usable HTTP answer, which sets a stall apart from the protocol
        // errors with 404 or 500.
        EXPECT_EQ(remote->responseCode(), 0);
    });
}

TEST_F(AssetCatalogTest, ConfiguringAgainFailsTheOperationsStillRunning) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    Configure(http.Url("/slow"));
    auto load = Catalog().LoadAssetAsync<Sample>("data/sample");
    // One Update gets the load under way, and the check after it makes sure there is still
    // something running for Configure to cancel.
    Catalog().Update();
    ASSERT_FALSE(load.IsDone());
    // The old handle stays readable after the catalog was configured again; it reports failure
    // instead of waiting for a download nobody continues.
    Configure();
    WithError(load, [](const AssetOperationError& e) { EXPECT_TRUE(FindInnerException<InvalidOperationError>(e)); });
    EXPECT_EQ(Catalog().RunningCount(), 0u);
    // The refused scheme throws before any setting is taken over, so the catalog keeps the state
    // of the previous Configure, which had no remote.
    EXPECT_THROW(Configure("ftp://cdn.example"), ArgumentError);
    EXPECT_FALSE(Catalog().HasRemote()) << "a refused address changes nothing";
}

TEST_F(AssetCatalogTest, ABundleThatFailsItsChecksumOrSizeIsDiscardedAndNeverLoaded) {
    WithRemoteBundles();
    const auto good = file.bundles[0];
    TestHttpServer http(server.path());
    struct Case {
        const char* what;
        std::string sha256;
        std::int64_t size;
        const char* message;
    };
    // The checksum of 64 letters has a valid form, so the catalog parses and the mismatch shows
    // only after the download. In the second case the checksum is right but the listed size is 10
    // bytes too small, so the file runs past it.
    for (const Case& c : {Case{"checksum", std::string(64, 'a'), good.size, "failed its checksum"},
                          Case{"longer than listed", good.sha256, good.size - 10, "larger than the expected"}}) {
        SCOPED_TRACE(c.what);
        // Both fields are set in each round; otherwise the wrong checksum of the first case would
        // remain in the second and hide what it tests.
        file.bundles[0].sha256 = c.sha256;
        file.bundles[0].size = c.size;
        Configure(http.Url("/files"));
        auto load = Catalog().LoadAssetAsync<Sample>("data/sample");
        Catalog().WaitForCompletion(load);
        WithError(load, [&](const AssetOperationError& e) {
            const auto* remote = FindInnerException<RemoteProviderError>(e);
            ASSERT_TRUE(remote);
            // The server answered properly with 200; the fault lies in the data, hence
            // DataProcessingError and not a protocol or connection error.
            EXPECT_EQ(remote->responseCode(), 200);
            EXPECT_EQ(remote->result(), HttpResult::DataProcessingError);
            EXPECT_NE(std::string(remote->what()).find(c.message), std::string::npos) << remote->what();
        });
        EXPECT_EQ(load.Result(), nullptr);
        // A leftover partial file would matter, because a later attempt could resume from it and
        // build on bad data.
        EXPECT_TRUE(std::filesystem::is_empty(cache.path())) << "neither the bundle nor its part is kept";
    }
}

TEST_F(AssetCatalogTest, ADownloadCutShortResumesOnTheNextAttempt) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    // This route breaks off the first transfer halfway, after a 200 answer, which is why the error
    // has a response code and is still a ConnectionError.
    Configure(http.Url("/flaky"));
    auto first = Catalog().DownloadDependenciesAsync("demo");
    Catalog().WaitForCompletion(first);
    WithError(first, [](const AssetOperationError& e) {
        const auto* remote = FindInnerException<RemoteProviderError>(e);
        ASSERT_TRUE(remote);
        EXPECT_EQ(remote->result(), HttpResult::ConnectionError);
        EXPECT_EQ(remote->responseCode(), 200);
    });
    const auto demo = file.bundles[0];
    // Asking again after a failure starts a new attempt, although the first handle has not been
    // released.
    auto second = Catalog().DownloadDependenciesAsync("demo");
    Catalog().WaitForCompletion(second);
    ASSERT_EQ(second.Status(), AsyncOperationStatus::Succeeded);
    // The second request must ask for the rest only. For a bundle of 401 bytes the integer
    // division gives 200, so the range sent would begin with "bytes=200-".
    EXPECT_NE(http.Stats().find("bytes=" + std::to_string(demo.size / 2) + "-"), std::string::npos);
    EXPECT_EQ(Catalog().LoadAssetAsync<Sample>("data/sample").Result()->name, "remote");
}

TEST_F(AssetCatalogTest, ACachedBundleDamagedOnDiskIsFetchedAgain) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    Configure(http.Url("/files"));
    auto dl = Catalog().DownloadDependenciesAsync("demo");
    Catalog().WaitForCompletion(dl);
    const auto cached = Catalog().CachedBundlePath(Catalog().file().bundles[0]);
    const auto size = std::filesystem::file_size(cached);
    // Must come after the download and before the load: a bundle already verified by this
    // configuration might not be checked again.
    Configure(http.Url("/files"));  // a new run: nothing verified yet
    {
        // The junk has exactly the size of the bundle, so comparing sizes would not reveal the
        // damage; the checksum has to.
        std::string junk(size, 'x');
        std::ofstream(cached, std::ios::binary | std::ios::trunc).write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    auto load = Catalog().LoadAssetAsync<Sample>("data/sample");
    Catalog().WaitForCompletion(load);
    ASSERT_EQ(load.Status(), AsyncOperationStatus::Succeeded);
    // "remote" shows that the bundle was fetched again and that the load did not fall back to the
    // local file.
    EXPECT_EQ(load.Result()->name, "remote");
}

TEST_F(AssetCatalogTest, ADownloadThatCouldNotStartIsTriedAgainNextTime) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    // A plain file stands where the cache folder's parent should be, so the folder cannot be
    // created and the download fails before any request.
    const auto blocker = cache.Write("file", "not a folder");
    content.Write("catalog.json", ToJson(file));
    // Configure of the fixture always uses the cache folder, so this test writes catalog.json and
    // sets the options itself.
    Catalog().Configure({.contentDir = content.path(), .remoteBaseUrl = http.Url("/files"), .cacheDir = blocker / "bundles"});
    auto first = Catalog().DownloadDependenciesAsync("demo");
    Catalog().WaitForCompletion(first);
    WithError(first, [](const AssetOperationError& e) {
        const auto* remote = FindInnerException<RemoteProviderError>(e);
        ASSERT_TRUE(remote);
        EXPECT_NE(std::string(remote->what()).find("cannot start the download of bundle 'demo-story'"), std::string::npos);
    });
    // Once the obstacle is gone the same configuration must work; an early failure may not leave
    // the bundle marked as running or failed for good.
    std::filesystem::remove(blocker);
    auto second = Catalog().DownloadDependenciesAsync("demo");
    Catalog().WaitForCompletion(second);
    EXPECT_EQ(second.Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AssetCatalogTest, ClearingTheCacheMakesTheLabelDownloadableAgain) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    Configure(http.Url("/files"));
    // Goes through a full download first, since clearing an empty cache would prove nothing.
    Catalog().WaitForCompletion(Catalog().DownloadDependenciesAsync("demo"));
    EXPECT_EQ(Catalog().GetDownloadSizeAsync("demo").Result(), 0);
    EXPECT_TRUE(Catalog().ClearCache());
    EXPECT_EQ(Catalog().GetDownloadSizeAsync("demo").Result(), file.bundles[0].size);
}

TEST_F(AssetCatalogTest, AnUnknownLabelIsAnErrorOnlyWithARemote) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    Configure(http.Url("/files"));
    WithError(Catalog().GetDownloadSizeAsync("nope"),
              [](const AssetOperationError& e) { EXPECT_TRUE(FindInnerException<KeyNotFoundError>(e)); });
    // Result of the failed handle is also 0, the same as "nothing to download", so a caller has to
    // look at Status to tell the two apart.
    EXPECT_EQ(Catalog().GetDownloadSizeAsync("nope").Result(), 0);
}

TEST(CatalogFile, RejectsUnsafeOrInconsistentCatalogs) {
    // The checksum has a valid form, so each bundle case below fails for its own fault and not for
    // this field.
    const std::string sha(64, 'a');
    const std::string ok = R"({"address":"a","path":"A/a.json"})";
    // In order: paths that climb out, are absolute or empty, an empty address, a duplicate
    // address, a bundle name that climbs out, a malformed checksum, a bundle listing an address no
    // entry has, two bundles claiming one address, and text that is not JSON.
    for (const std::string& bad : std::vector<std::string>{
             R"({"entries":[{"address":"a","path":"../a.json"}]})",
             R"({"entries":[{"address":"a","path":"/etc/passwd"}]})",
             R"({"entries":[{"address":"a","path":""}]})",
             R"({"entries":[{"address":"","path":"a.json"}]})",
             R"({"entries":[)" + ok + "," + ok + "]}",
             R"({"entries":[)" + ok + R"(],"bundles":[{"name":"../b","size":1,"sha256":")" + sha + R"(","addresses":["a"]}]})",
             R"({"entries":[)" + ok + R"(],"bundles":[{"name":"b","size":1,"sha256":"xyz","addresses":["a"]}]})",
             R"({"entries":[)" + ok + R"(],"bundles":[{"name":"b","size":1,"sha256":")" + sha + R"(","addresses":["zz"]}]})",
             R"({"entries":[)" + ok + R"(],"bundles":[{"name":"b","size":1,"sha256":")" + sha + R"(","addresses":["a"]},{"name":"c","size":1,"sha256":")" + sha + R"(","addresses":["a"]}]})",
             std::string("not json")}) {
        EXPECT_THROW(CatalogFile::Parse(bad, "test"), ArgumentError) << bad;
    }
    // The entry used in the cases above parses on its own, so their rejection comes from what was
    // added to it.
    EXPECT_EQ(CatalogFile::Parse(R"({"entries":[)" + ok + "]}", "test").entries.size(), 1u);
}

TEST(FindInnerException, FollowsTheChainFromTheFirstInnerException) {
    // Builds a chain of three, outer around middle around remote, so the search has to pass over
    // an error of another type.
    auto remote = std::make_exception_ptr(RemoteProviderError("gone", HttpResult::ProtocolError, 503, "http://x"));
    auto middle = AssetOperationError::Wrap("middle", remote);
    try {
        std::rethrow_exception(AssetOperationError::Wrap("outer", middle));
    } catch (const AssetOperationError& outer) {
        const auto* found = FindInnerException<RemoteProviderError>(outer);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->responseCode(), 503);
        EXPECT_EQ(RemoteResponseCode(*found), 503);
        // RemoteResponseCode looks only at the error it is given, so the wrapper yields -1
        // although a 503 lies deeper in its chain; callers have to find the inner error first.
        EXPECT_EQ(RemoteResponseCode(outer), -1);
        EXPECT_THROW(std::rethrow_if_nested(outer), AssetOperationError) << "a standard nested exception";
    }
    RemoteProviderError alone("alone", HttpResult::ProtocolError, 404, "http://x");
    EXPECT_FALSE(FindInnerException<RemoteProviderError>(alone)) << "the outer exception itself is not examined";
}

TEST_F(AssetCatalogTest, TasksAwaitDownloadsAndResumeOnTheMainLoop) {
    WithRemoteBundles();
    TestHttpServer http(server.path());
    Configure(http.Url("/files"));
    std::string seen;
    // The coroutine uses the lambda's captures after it suspends, so the lambda is kept in a named
    // variable that outlives the task.
    auto load = [&]() -> Task<> {
        auto h = Catalog().LoadAssetAsync<Sample>("data/sample");
        co_await WaitAsync(h);
        seen = h.Result() ? h.Result()->name : "failed";
    };
    auto task = load();
    EXPECT_FALSE(task.IsCompleted());
    // Both calls are needed: Update moves the download and Drain runs the continuation queued for
    // the main loop. The limit of 20000 rounds of at least 1 ms ends the test after some 20
    // seconds or more instead of hanging.
    for (int i = 0; i < 20000 && !task.IsCompleted(); ++i) {
        Catalog().Update();
        Dispatcher::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(seen, "remote");
    task.Result();
}
