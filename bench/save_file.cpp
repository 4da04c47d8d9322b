// Writing and reading a restore-point-sized save (about 60 KB of JSON with an ink state inside),
// split into JSON, cipher and file-system time, beside a plain memcpy + AES pass over the same bytes.
// Arg 0: the temporary folder (a disk); arg 1: /dev/shm (memory), to show the disk's share.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/crypto/Aes256Cbc.h"
#include "engine/serialize/JsonDocumentReader.h"
#include "engine/serialize/JsonParser.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"
#include "game/core/SHash.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/SaveKey.h"
#include "tests/support/RestorePoint.h"

using Kalvo::Managers::FileManager;
using Engine::AtomicFile;
using Kalvo::Utils::SHash;
using KalvoTest::RestorePoint;
namespace fs = std::filesystem;

namespace {

// An ink story state: call stack, output stream, visit counts and variables, as ink writes them.
std::string InkState() {
    // The text is assembled by hand from raw string literals, so a backslash before a quote or an
    // n stays in the text as a JSON escape that the parsers have to undo.
    std::string s = R"({"flows":{"DEFAULT_FLOW":{"callstack":{"threads":[{"callstack":[{"exp":false,"type":0,)"
                    R"("temp":{"$r":{"^->":"ep1.garage.0.c-2.$r2"}},"cPtr":{"ci":3,"c":"ep1.garage.0"}}],)"
                    R"("threadIndex":0}],"threadCounter":0},"outputStream":[)";
    // Each pass appends three array elements (a line of text, a newline, a tag object) and ends
    // with a comma. The lone newline element after the loop takes no comma and keeps the array
    // valid: 240 * 3 + 1 = 721 elements.
    for (int i = 0; i < 240; ++i)
        s += R"("^Line )" + std::to_string(i) + R"( of the night race, \"quoted\" and long enough to matter.",)"
             R"("\n",{"#":"person:hero smile"},)";
    s += R"("\n"],"choiceThreads":{}}},"currentFlowName":"DEFAULT_FLOW","variablesState":{)";
    // Every pair here ends with a comma, so the fixed "episodename" pair has to follow as the last
    // one. The values run from 0 for var_0 to 499 * 37 = 18463 for var_499.
    for (int i = 0; i < 500; ++i) s += "\"var_" + std::to_string(i) + "\":" + std::to_string(i * 37) + ",";
    s += R"("episodename":"Ep. 1"},"evalStack":[],"visitCounts":{)";
    // The counts cycle through 0 to 4, so ep1.knot_7 gets 2. The "end" pair closes the object
    // without a trailing comma.
    for (int i = 0; i < 1000; ++i) s += "\"ep1.knot_" + std::to_string(i) + "\":" + std::to_string(i % 5) + ",";
    s += R"("end":1},"turnIndices":{},"turnIdx":412,"storySeed":77,"previousRandom":0,"inkSaveVersion":10,)"
         R"("inkFormatVersion":21})";
    return s;
}

RestorePoint Record() {
    RestorePoint r;
    r.audio.mus = {{"theme_night", 12.5f}};
    r.audio.amb = {{"rain", 3.25f}, {"city", 40.f}};
    r.ink.state = InkState();
    r.ink.warmup.scn = {"scene garage_day", {"env:city", "time:night"}};
    // Eight people with six selectors each give 48 hashed pairs. The "_0" prefix yields two-digit
    // suffixes only while p stays below 10: person_3 gets hair_03.
    for (int p = 0; p < 8; ++p) {
        RestorePoint::State st{SHash("person_" + std::to_string(p)), {}};
        for (const char* g : {"emotion", "body", "hair", "clothes", "shoes", "acc"})
            st._selectors.push_back({SHash(g), SHash(std::string(g) + "_0" + std::to_string(p))});
        r.outfit.states.push_back(st);
    }
    r.episodeName = "Ep. 1";
    return r;
}

// Makes the folder for one run, which the caller removes when done. Where there is no /dev/shm,
// argument 1 falls back to the temporary folder as well. The process id and the argument in the
// name keep the two cases and parallel runs apart: process 4242 with argument 1 uses
// kalvo-bench-4242-1.
fs::path Folder(int where) {
    fs::path base = where == 1 && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("kalvo-bench-" + std::to_string(::getpid()) + "-" + std::to_string(where));
    fs::create_directories(dir);
    return dir;
}

// Members are initialised in the order they are declared, and the order matters: json is made from
// record, and cipher from json and key. Moving one above what it reads would use an object that is
// not constructed yet.
struct Fixture {
    RestorePoint record = Record();
    std::string json = Engine::ToJson(record);
    std::string key = Kalvo::Persistence::SaveKey();
    std::string cipher = FileManager::PackString(json, key);
    // The sink drops its messages, so logging during the benchmarks produces no output through it.
    Fixture() { Engine::Log::SetSink([](Engine::LogLevel, std::string_view, const Engine::GameObject*) {}); }
};

// Built on the first call and shared by all the benchmarks after that, so a benchmark must leave
// its contents as it found them.
Fixture& F() {
    static Fixture f;
    return f;
}

// Call this after the timing loop, when iterations() holds the final count. Callers pass the JSON
// size even when they handle cipher text, so the byte rates of the stages compare directly. With n
// = 61440 and 1000 iterations the total is 61440000 bytes.
void Bytes(benchmark::State& state, std::size_t n) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.counters["json_KB"] = static_cast<double>(F().json.size()) / 1024.0;
}

void WriteJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Engine::ToJson(F().record));
    Bytes(state, F().json.size());
}

void WriteCipher(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FileManager::PackString(F().json, F().key));
    Bytes(state, F().json.size());
}

// The part compared against the floor below: the record to cipher text, in memory.
void WriteJsonAndCipher(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FileManager::PackString(Engine::ToJson(F().record), F().key));
    Bytes(state, F().json.size());
}

// Temporary file, flush and rename (with the backup link and the folder sync) reported apart.
void WriteFileSystem(benchmark::State& state) {
    // Folder makes a directory for this run alone, so removing the file's parent at the end also
    // clears whatever else the writes left there.
    const fs::path file = Folder(static_cast<int>(state.range(0))) / "current.dt";
    double temp = 0, flush = 0, rename = 0;
    for (auto _ : state) {
        AtomicFile::Timings t;
        AtomicFile::Write(file, F().cipher, true, &t);
        temp += static_cast<double>(t.temp);
        flush += static_cast<double>(t.flush);
        rename += static_cast<double>(t.rename);
    }
    // The factor of 1000 turns summed nanoseconds into microseconds per write: 10 writes with a
    // temp sum of 500000 give 500000 / 10000 = 50.
    const double n = static_cast<double>(state.iterations()) * 1000.0;
    state.counters["temp_us"] = temp / n;
    state.counters["flush_us"] = flush / n;
    state.counters["rename_us"] = rename / n;
    fs::remove_all(file.parent_path());
}

void WriteTotal(benchmark::State& state) {
    const fs::path dir = Folder(static_cast<int>(state.range(0)));
    {
        // The inner block destroys the store before its folder is removed, so nothing its
        // destructor does can come after the removal.
        FileManager files(dir);
        files.SetStory("bench");
        for (auto _ : state) files.Write(F().record, FileManager::EType::Current);
    }
    fs::remove_all(dir);
    Bytes(state, F().json.size());
}

void ReadFile(benchmark::State& state) {
    const fs::path file = Folder(static_cast<int>(state.range(0))) / "current.dt";
    // Written once, outside the timing. The repeated reads are then normally served from the page
    // cache, so argument 0 says little about the disk's own read speed.
    AtomicFile::Write(file, F().cipher, false);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::ReadFile(file));
    fs::remove_all(file.parent_path());
}

void ReadCipher(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FileManager::UnpackString(F().cipher, F().key));
    Bytes(state, F().json.size());
}

// JSON alone: the strict parser into a flat document (over a copy of the text), then the record's
// field declaration.
void ReadJson(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh record each time keeps one pass from reusing the last one's storage. Its
        // construction and destruction are therefore part of the measured time.
        RestorePoint r;
        Engine::ParseJsonInto(F().json, r);
        benchmark::DoNotOptimize(r);
    }
    Bytes(state, F().json.size());
}

// Cipher text to the record, in memory, as the store does it: the document takes the deciphered
// text over.
void ReadCipherAndJson(benchmark::State& state) {
    for (auto _ : state) {
        // The document is a named local declared before the reader, so it outlives the reader that
        // walks it.
        const auto doc = Engine::JsonDocument::ParseObjectOwned(FileManager::UnpackString(F().cipher, F().key));
        Engine::JsonDocumentReader reader(doc);
        RestorePoint r;
        r.Fields(reader);
        benchmark::DoNotOptimize(r);
    }
    Bytes(state, F().json.size());
}

void ReadJsonParseOnly(benchmark::State& state) {
    // Stops at the document. The gap between this and ReadJson is roughly the cost of filling the
    // record.
    for (auto _ : state) benchmark::DoNotOptimize(Engine::JsonDocument::Parse(F().json));
    Bytes(state, F().json.size());
}

// The same parser building an nlohmann DOM, read by JsonReader, for comparison.
void ReadJsonThroughDom(benchmark::State& state) {
    for (auto _ : state) {
        const nlohmann::json root = Engine::ParseJsonObject(F().json);
        Engine::JsonReader reader(root);
        RestorePoint r;
        // The same Fields declaration as in ReadCipherAndJson, driven by another reader type, so
        // both fill the same record.
        r.Fields(reader);
        benchmark::DoNotOptimize(r);
    }
    Bytes(state, F().json.size());
}

// The general reader (nlohmann's parser) on the same text, for comparison.
void ReadJsonGeneralReader(benchmark::State& state) {
    for (auto _ : state) {
        RestorePoint r;
        Engine::FromJson(F().json, r);
        benchmark::DoNotOptimize(r);
    }
    Bytes(state, F().json.size());
}

void ReadTotal(benchmark::State& state) {
    const fs::path dir = Folder(static_cast<int>(state.range(0)));
    {
        FileManager files(dir);
        files.SetStory("bench");
        // One untimed write through the same store gives the loop its file to read.
        files.Write(F().record, FileManager::EType::Current);
        for (auto _ : state) {
            RestorePoint r;
            // A failed read marks the run as an error, so a quick miss is not reported as a read
            // time.
            if (!files.TryRead(FileManager::EType::Current, r)) state.SkipWithError("no file");
            benchmark::DoNotOptimize(r);
        }
    }
    fs::remove_all(dir);
    Bytes(state, F().json.size());
}

// The floor: copy the JSON bytes and encipher (or decipher) them, nothing else.
void MemcpyAesEncrypt(benchmark::State& state) {
    // Allocated once before the loop, so the timed copy writes into existing memory.
    std::string copy(F().json.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), F().json.data(), copy.size());
        benchmark::DoNotOptimize(Engine::Aes256Cbc::Encrypt(copy, F().key));
    }
    Bytes(state, F().json.size());
}

void MemcpyAesDecrypt(benchmark::State& state) {
    // Sized by the cipher text, which is what gets copied here, while the rate below is still
    // reported per JSON byte.
    std::string copy(F().cipher.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), F().cipher.data(), copy.size());
        benchmark::DoNotOptimize(Engine::Aes256Cbc::Decrypt(copy, F().key));
    }
    Bytes(state, F().json.size());
}

}  // namespace

// Benchmarks run in the order of registration by default. This one goes first and calls F() before
// its loop, which keeps the building of the fixture out of the timings.
BENCHMARK(MemcpyAesEncrypt)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteCipher)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteJsonAndCipher)->Unit(benchmark::kMicrosecond);
// Each Arg adds a separate run, and its value reaches Folder through state.range(0).
BENCHMARK(WriteFileSystem)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteTotal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemcpyAesDecrypt)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadCipher)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadCipherAndJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadJsonParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadJsonThroughDom)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadJsonGeneralReader)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadTotal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
