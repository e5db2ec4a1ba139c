#pragma once
// Plain HTTP requests over libcurl. These calls block: the services run them on their own worker
// threads (WorkerThread), never on the game's thread.
#include <atomic>
#include <chrono>
#include <string>

namespace platform {

struct HttpResponse {
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string body;
    std::string error;  // why no answer came (connection refused, time-out...); empty otherwise

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

class Http {
  public:
    // A timeout of zero waits as long as the connection lives. A request ends early (with an error)
    // once `abort` is set: a worker that is stopping does not wait for a server that never answers.
    static HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout,
                            const std::atomic<bool>* abort = nullptr);
    static HttpResponse PostJson(const std::string& url, const std::string& body, std::chrono::milliseconds timeout,
                                 const std::atomic<bool>* abort = nullptr);
};

}  // namespace platform
