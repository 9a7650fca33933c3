#pragma once
// Servers on 127.0.0.1 for tests that talk HTTP: a cpp-httplib server (plain or TLS) on a free port
// in a thread of its own, a listener that accepts connections and never answers, and a throwaway
// self-signed certificate made by the openssl tool in a test folder (never a checked-in key).

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testing_common {

struct TestCertificate {
    std::filesystem::path certificate; // PEM
    std::filesystem::path key;         // PEM, unencrypted
    std::string error;                 // what openssl said when Make failed
    // Writes `<prefix>.crt` and `<prefix>.key` for the subject alternative names `san`
    // ("IP:127.0.0.1,DNS:localhost"), valid for a day.
    bool Make(const std::filesystem::path& prefix, const std::string& san);
};

class LoopbackServer {
public:
    LoopbackServer();                                            // plain HTTP
    explicit LoopbackServer(const TestCertificate& certificate); // HTTPS with that certificate
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Add routes before Start.
    httplib::Server& http() { return *m_server; }
    // Binds a free port on 127.0.0.1 and serves in a thread; false when it cannot. `port` > 0 asks for
    // that port (a collector that comes back where it was).
    bool Start(int port = 0);
    void Stop();
    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" + path (https for a TLS server).
    std::string Url(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    bool m_tls = false;
};

// A socket on 127.0.0.1 that is listening but never accepts: connections complete in its backlog and
// no byte ever comes back.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace testing_common
