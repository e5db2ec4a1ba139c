/*
 * Serves HTTP on the loopback address from a thread of its own. Get and Post only store routes;
 * Start copies them into a new server, so a route added while it runs waits for the next Start.
 * Requests are recorded under a mutex and stay recorded across restarts.
 */
#include "support/LocalHttpServer.h"

#include <httplib.h>

#include <chrono>

LocalHttpServer::LocalHttpServer() = default;

LocalHttpServer::~LocalHttpServer() { Stop(); }

void LocalHttpServer::Get(const std::string& path, Handler handler) { routes_.push_back({"GET", path, std::move(handler)}); }
void LocalHttpServer::Post(const std::string& path, Handler handler) { routes_.push_back({"POST", path, std::move(handler)}); }

int LocalHttpServer::Start(int port) {
    Stop();
    // A fresh server each time, so a stopped one can come back on its port.
    server_ = std::make_unique<httplib::Server>();
    for (const auto& route : routes_) {
        if (route.method == "GET")
            server_->Get(route.path, route.handler);
        else
            server_->Post(route.path, route.handler);
    }
    server_->set_logger([this](const httplib::Request& req, const httplib::Response&) {
        std::string query;
        // Rebuilt from the parsed parameters, so escaping and order may differ from the text that
        // was sent.
        for (const auto& [key, value] : req.params) query += (query.empty() ? "" : "&") + key + "=" + value;
        std::lock_guard lock(mutex_);
        requests_.push_back({req.method, req.path, query, req.body});
    });
    // Binding happens before the thread starts, so the port is known on return and a taken port
    // gives 0 with no thread left behind.
    if (port == 0)
        port_ = server_->bind_to_any_port("127.0.0.1");
    else if (server_->bind_to_port("127.0.0.1", port))
        port_ = port;
    else
        return 0;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the loop runs would be missed: wait until it listens.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void LocalHttpServer::Stop() {
    // Makes repeated stops harmless, including the destructor's after an explicit one.
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LocalHttpServer::Recorded> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}
