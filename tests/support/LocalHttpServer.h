#pragma once
// A web server on 127.0.0.1 (cpp-httplib) for tests of the game's network services: an ephemeral port (or a
// given one, to come back on after a stop), handlers set before Start, and every request recorded.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class LocalHttpServer {
  public:
    struct Recorded {
        std::string method, path, query, body;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LocalHttpServer();
    ~LocalHttpServer();

    void Get(const std::string& path, Handler handler);
    void Post(const std::string& path, Handler handler);
    // Listens on `port`, or an ephemeral one when 0; returns the port.
    int Start(int port = 0);
    void Stop();
    std::string Url(const std::string& path) const;
    int Port() const { return port_; }
    std::vector<Recorded> Requests() const;

  private:
    struct Route {
        std::string method, path;
        Handler handler;
    };
    std::vector<Route> routes_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Recorded> requests_;
};
