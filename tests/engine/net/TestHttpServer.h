/*
 * Lets network tests run against a real server without leaving processes or folders behind.
 * TestHttpServer forks a Python child, reads the port it chose from a pipe, and builds addresses
 * from that port until its destructor ends the child. For https it takes a TestCertificate, whose
 * files live in a ScratchDir of their own. The certificate must therefore outlive the server and
 * any transfer that uses its files.
 */
#pragma once
// Test helpers (header-only, shared by the test programs): a scratch folder removed afterwards, the
// local HTTP server of http_test_server.py serving the files of a folder on 127.0.0.1 (plain or
// https), and a throw-away self-signed certificate for it.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/net/HttpTransfer.h"

namespace Kalvo::Tests {

// Owns its folder. Copying is ruled out because the first copy destroyed would delete the folder
// under the other.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }
    // Writes `bytes` to path()/name (creating folders) and returns the full path.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path _path;
};

// A self-signed certificate for 127.0.0.1 made with the openssl tool: cert() is also its own CA file.
class TestCertificate {
public:
    TestCertificate();
    std::filesystem::path cert() const { return _dir / "cert.pem"; }
    std::filesystem::path key() const { return _dir / "key.pem"; }

private:
    ScratchDir _dir;
};

// Owns one child process, so it cannot be copied: two owners would signal and reap the same
// process id.
class TestHttpServer {
public:
    // With a certificate the server speaks https.
    explicit TestHttpServer(const std::filesystem::path& root, const TestCertificate* tls = nullptr);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return _port; }
    // "http://127.0.0.1:<port>" + path (https with a certificate)
    std::string Url(std::string_view path = "") const;
    // The server's /stats answer (requests seen, body bytes sent) as JSON text.
    std::string Stats() const;

private:
    // Stays -1 until the fork. The destructor acts only on positive values, since kill with -1
    // would signal every process the user may signal.
    pid_t _pid = -1;
    int _port = 0;
    std::string _scheme = "http";
    // Empty for plain http. Stats passes it on so that its own https request accepts the
    // certificate.
    std::filesystem::path _caFile;
};

inline ScratchDir::ScratchDir() {
    // The counter separates folders within one process and the process id separates programs
    // running side by side. The random number covers ids used again after a crash.
    static std::atomic<int> counter{0};
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() /
            ("kalvo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(_path);
}

inline ScratchDir::~ScratchDir() {
    // With an error code, a failed removal is not thrown as a filesystem error out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

inline std::filesystem::path ScratchDir::Write(std::string_view name, std::string_view bytes) const {
    // The name must be relative, because joining an absolute path would replace _path altogether.
    auto full = _path / name;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream closes as the function returns, so the caller can read the file at once.
    return full;
}

inline TestCertificate::TestCertificate() {
    // The key is left unencrypted so that the server can start without a passphrase. The address
    // is also given as subjectAltName, which is where clients look when they verify it. The quotes
    // keep paths with spaces whole in the shell.
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                                " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" + key().string() +
                                "' -out '" + cert().string() + "' >/dev/null 2>&1";
    // Throwing here still removes the folder, as _dir is already built.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a test certificate");
}

inline TestHttpServer::TestHttpServer(const std::filesystem::path& root, const TestCertificate* tls) {
    if (tls) {
        _scheme = "https";
        _caFile = tls->cert();
    }
    const std::string script = std::string(KALVO_SOURCE_DIR) + "/tests/engine/net/http_test_server.py";
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    _pid = ::fork();
    if (_pid < 0) throw std::runtime_error("fork failed");
    // The child makes the pipe its standard output, so what the script prints reaches the parent.
    // execlp returns only on failure. _exit then ends the child without running the destructors
    // and exit handlers that belong to the parent.
    if (_pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        // These strings must stay alive until execlp has read their pointers.
        const std::string rootText = root.string();
        if (tls) {
            const std::string cert = tls->cert().string(), key = tls->key().string();
            ::execlp("python3", "python3", script.c_str(), "--root", rootText.c_str(), "--cert", cert.c_str(), "--key",
                     key.c_str(), static_cast<char*>(nullptr));
        }
        ::execlp("python3", "python3", script.c_str(), "--root", rootText.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent has closed its own write end. If the child dies before printing, fgets therefore
    // sees the end of the pipe and does not wait for ever.
    std::FILE* out = ::fdopen(fds[0], "r");
    char line[64] = {};
    // The script must announce itself in its first line, for example "PORT 40123".
    if (!out || !std::fgets(line, sizeof line, out) || std::sscanf(line, "PORT %d", &_port) != 1) {
        // A constructor that throws gets no destructor call, so the child has to be ended and
        // reaped here.
        if (out) std::fclose(out);
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
        throw std::runtime_error("test HTTP server did not start (is python3 installed?)");
    }
    // Nobody reads the pipe from here on, so the script must not depend on writing more to
    // standard output.
    std::fclose(out);
}

inline TestHttpServer::~TestHttpServer() {
    // Waiting after the signal leaves no zombie, and the port is free once the destructor returns.
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
}

// The path is appended as it is and must bring its own leading slash.
inline std::string TestHttpServer::Url(std::string_view path) const {
    return _scheme + "://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

inline std::string TestHttpServer::Stats() const {
    const auto t = Engine::HttpTransfer::Start({.url = Url("/stats"), .caFile = _caFile});
    t->Wait();
    return t->body();
}

}  // namespace Kalvo::Tests
