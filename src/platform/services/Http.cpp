/*
 * Performs blocking GET and JSON POST requests with libcurl, both through Perform, which uses a
 * fresh handle for each request. The answer's body is gathered by Collect while Progress watches
 * the caller's abort flag. Failures come back in the HttpResponse rather than as exceptions.
 */
#include "platform/services/Http.h"

#include <mutex>

#include <curl/curl.h>

namespace platform {
namespace {

void InitOnce() {
    // Requests may start on several threads at once, and the global set-up must run only once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // Any other count would make libcurl end the transfer with a write error.
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* abort = static_cast<const std::atomic<bool>*>(user);
    // A non-zero result makes libcurl abort the transfer, which Perform then reports as an error.
    return abort && abort->load() ? 1 : 0;
}

HttpResponse Perform(const std::string& url, const std::string* postBody, std::chrono::milliseconds timeout,
                     const std::atomic<bool>* abort) {
    InitOnce();
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "could not start a request";
        return response;
    }
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    // Keeps libcurl from using signals for time-outs, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Only web addresses: a configured link never reaches local files or other schemes.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (timeout.count() > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    if (abort) {
        // libcurl calls the progress function only when this is switched off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort);
    }
    if (postBody) {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // libcurl keeps the pointer without copying, so the body must live until the transfer
        // ends. Setting it also makes the request a POST.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
    }
    CURLcode code = curl_easy_perform(curl);
    // A 404 is still CURLE_OK here: error stays empty and status is 404. Without an answer, status
    // stays 0.
    if (code != CURLE_OK)
        response.error = curl_easy_strerror(code);
    else
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace

HttpResponse Http::Get(const std::string& url, std::chrono::milliseconds timeout, const std::atomic<bool>* abort) {
    return Perform(url, nullptr, timeout, abort);
}

HttpResponse Http::PostJson(const std::string& url, const std::string& body, std::chrono::milliseconds timeout,
                            const std::atomic<bool>* abort) {
    return Perform(url, &body, timeout, abort);
}

}  // namespace platform
