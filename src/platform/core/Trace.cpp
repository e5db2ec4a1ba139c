/*
 * Builds one JSON object per event and hands it first to the open trace file, then to the
 * listener. File, path, write error and listener are held per thread, so Open, Close and
 * SetListener affect only the thread that calls them.
 */
#include "platform/core/Trace.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
thread_local std::unique_ptr<std::ofstream> file;
thread_local std::string filePath;
thread_local std::string writeError;
thread_local Trace::Listener listener;
}  // namespace

bool Trace::Open(const std::string& path) {
    filePath = path;
    writeError.clear();
    file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) {
        file.reset();
        return false;
    }
    return true;
}

void Trace::Close() { file.reset(); }

const std::string& Trace::WriteError() { return writeError; }

void Trace::SetListener(Listener l) { listener = std::move(l); }

void Trace::Write(const std::string& event, nlohmann::json fields) {
    if (!file && !listener) return;
    nlohmann::json line = nlohmann::json::object();
    Engine* e = Engine::TryCurrent();
    line["frame"] = e ? e->clock().frameCount : 0;
    line["time"] = e ? e->clock().time : 0.0;
    line["event"] = event;
    // Copied last, so a field named frame, time or event replaces the standard value; anything but
    // a JSON object is ignored.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    if (file) {
        // Cleared so that a failure below does not report a cause left over from an earlier call.
        errno = 0;
        *file << line.dump() << '\n';
        file->flush();  // a killed run keeps every line it wrote
        if (!*file) {
            int cause = errno;
            file.reset();  // closed first: the error line below must not come back here
            writeError = "cannot write the trace file '" + filePath + "'" +
                         (cause ? std::string(": ") + std::strerror(cause) : std::string());
            Log::Error(writeError);
        }
    }
    if (listener) listener(line);
}

}  // namespace platform
