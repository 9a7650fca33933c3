// A local collector of the game's analytics posts, for developers: accepts the poster's form-encoded
// POSTs, splits each body into its back-to-back JSON records, checks every record is a well-formed JSON
// object, appends them to a JSON-lines file (one record per line) and prints one line per record.
// A body with any malformed record is refused whole (400), so a retry cannot duplicate its good ones.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/net/FormEncoding.h"
#include "tools/collector/RecordStream.h"

namespace {

std::atomic<bool> g_stop{false};

extern "C" void OnSignal(int) {
    g_stop.store(true);
}

// "currency_transaction game_currency_adjustment=25 game_currency_balance=125 ..." without the keys
// every record carries, so that a line shows what is particular to it.
std::string Summary(const std::string& record) {
    static const char* const COMMON[] = {"event_info_created", "event_info_timezone_offset",
                                         "app_session_id",     "game_session_id",
                                         "game_info_id",       "game_vendor_id",
                                         "event_info_type",    "event_info_submitted",
                                         "event_join_id"};
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(record);
    std::string line = json.value("event_info_type", std::string("(no type)"));
    for (const auto& [key, value] : json.items()) {
        if (std::find(std::begin(COMMON), std::end(COMMON), key) == std::end(COMMON)) {
            line += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Patrol Day's local analytics collector: receives the game's analytics posts and keeps "
                 "every record in a JSON-lines file."};
    std::string bind = "127.0.0.1";
    int port = 8787;
    std::string out = "analytics-records.jsonl";
    std::string cert;
    std::string key;
    cli.add_option("--bind", bind, "Address to listen on (default 127.0.0.1: this machine only)");
    cli.add_option("--port", port, "Port (default 8787; 0 picks a free one)")->check(CLI::Range(0, 65535));
    cli.add_option("--out", out, "JSON-lines file the records are appended to (default analytics-records.jsonl)");
    auto* certOption =
        cli.add_option("--cert", cert, "Serve HTTPS with this certificate (PEM)")->check(CLI::ExistingFile);
    cli.add_option("--key", key, "... and this private key (PEM)")->check(CLI::ExistingFile)->needs(certOption);
    certOption->needs(cli.get_option("--key"));
    CLI11_PARSE(cli, argc, argv);

    std::unique_ptr<httplib::Server> server = cert.empty()
                                                  ? std::make_unique<httplib::Server>()
                                                  : std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    if (!server->is_valid()) {
        std::fprintf(stderr, "collector: cannot use the certificate %s with the key %s\n", cert.c_str(), key.c_str());
        return 2;
    }
    std::ofstream file(out, std::ios::app);
    if (!file) {
        std::fprintf(stderr, "collector: cannot open %s for appending\n", out.c_str());
        return 2;
    }
    server->set_payload_max_length(16 * 1024 * 1024);
    // The answer's headers and body are two writes; the body must not wait for the game's delayed ACK.
    server->set_tcp_nodelay(true);

    std::mutex mutex;
    size_t total = 0;
    server->Post(R"(/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        const std::optional<std::string> text = engine::net::FormDecode(request.body);
        const collector::SplitResult split =
            text ? collector::SplitRecords(*text) : collector::SplitResult{{}, "not form-encoded"};
        std::lock_guard lock(mutex);
        if (!split.error.empty() || split.records.empty()) {
            const std::string why = split.records.empty() && split.error.empty() ? "no records" : split.error;
            std::printf("refused a post of %zu bytes: %s\n", request.body.size(), why.c_str());
            std::fflush(stdout);
            response.status = 400;
            response.set_content(why + "\n", "text/plain");
            return;
        }
        for (const std::string& record : split.records) {
            file << record << '\n';
            ++total;
            std::printf("#%zu %s\n", total, Summary(record).c_str());
        }
        file.flush();
        std::fflush(stdout);
        response.set_content("ok " + std::to_string(split.records.size()) + "\n", "text/plain");
    });

    const int bound = port == 0 ? server->bind_to_any_port(bind) : (server->bind_to_port(bind, port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "collector: cannot listen on %s:%d\n", bind.c_str(), port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::thread watcher([&] {
        while (!g_stop.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        server->stop();
    });
    std::printf("collector: listening on %s://%s:%d/, appending records to %s\n", cert.empty() ? "http" : "https",
                bind.c_str(), bound, out.c_str());
    std::fflush(stdout);
    server->listen_after_bind();
    g_stop.store(true);
    watcher.join();
    std::printf("collector: stopped after %zu records\n", total);
    return 0;
}
