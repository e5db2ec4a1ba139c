#include "platform/core/Trace.h"

#include <memory>

#include "platform/core/Engine.h"

namespace platform {
namespace {
thread_local std::unique_ptr<std::ofstream> file;
thread_local Trace::Listener listener;
}  // namespace

bool Trace::Open(const std::string& path) {
    file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) {
        file.reset();
        return false;
    }
    return true;
}

void Trace::Close() { file.reset(); }

void Trace::SetListener(Listener l) { listener = std::move(l); }

void Trace::Write(const std::string& event, nlohmann::json fields) {
    if (!file && !listener) return;
    nlohmann::json line = nlohmann::json::object();
    Engine* e = Engine::TryCurrent();
    line["frame"] = e ? e->clock().frameCount : 0;
    line["time"] = e ? e->clock().time : 0.0;
    line["event"] = event;
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    if (file) {
        *file << line.dump() << '\n';
        file->flush();  // a killed run keeps every line it wrote
    }
    if (listener) listener(line);
}

}  // namespace platform
