/*
 * Gives tests local endpoints: an httplib server on its own thread, with TLS when built from a
 * certificate, and a bare listening socket. For HTTPS, TestCertificate::Make comes first; routes
 * are then added through http(), and Start stores the port that Url needs. Stop ends and joins the
 * thread, and the destructor calls it so that the server outlives its thread.
 */
#include "tests/common/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>

#include "tests/common/GameProcess.h"

namespace testing_common {

bool TestCertificate::Make(const std::filesystem::path& prefix, const std::string& san) {
    certificate = prefix.string() + ".crt";
    key = prefix.string() + ".key";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=patrolday-test -keyout " +
                                Quote(key.string()) + " -out " + Quote(certificate.string()) + " -addext " +
                                Quote("subjectAltName=" + san);
    std::string output;
    // Both the exit code and the certificate file are checked; `error` falls back to a fixed text
    // when the command printed nothing.
    if (RunCommand(command, output) != 0 || !std::filesystem::exists(certificate)) {
        error = output.empty() ? "openssl did not run" : output;
        return false;
    }
    return true;
}

LoopbackServer::LoopbackServer() : m_server(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(const TestCertificate& certificate)
    : m_server(std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(), certificate.key.c_str())),
      m_tls(true) {}

LoopbackServer::~LoopbackServer() {
    Stop();
}

bool LoopbackServer::Start(int port) {
    // A TLS server whose certificate or key could not be loaded is caught here.
    if (!m_server->is_valid()) {
        return false;
    }
    // Headers and body are two writes: without this the body waits for the client's delayed ACK.
    m_server->set_tcp_nodelay(true);
    // Binding happens on the calling thread, so the port is known before serving starts. A
    // requested port yields itself or -1, never a substitute.
    m_port =
        port > 0 ? (m_server->bind_to_port("127.0.0.1", port) ? port : -1) : m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        return false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Bound already, so connections queue in the backlog even before the thread serves them; wait a
    // little for it anyway so the first request does not sit in that queue.
    for (int i = 0; i < 2000 && !m_server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void LoopbackServer::Stop() {
    // Not joinable means never started or already stopped, so repeated calls do nothing. stop()
    // must precede join(), as the thread returns only when listening ends.
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

std::string LoopbackServer::Url(const std::string& path) const {
    return (m_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_port) + path;
}

SilentListener::SilentListener() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then writes the choice back into `address`. If a
    // step of the chain below fails, m_port stays 0.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(m_fd, 64) == 0 && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        m_port = ntohs(address.sin_port);
    }
}

SilentListener::~SilentListener() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

} // namespace testing_common
