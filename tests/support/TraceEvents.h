#pragma once
// Keeps the trace lines written while it lives (the trace listener of this thread).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"

class TraceEvents {
  public:
    TraceEvents() {
        platform::Trace::SetListener([this](const nlohmann::json& j) { lines.push_back(j); });
    }
    ~TraceEvents() { platform::Trace::SetListener(nullptr); }
    TraceEvents(const TraceEvents&) = delete;
    TraceEvents& operator=(const TraceEvents&) = delete;

    // Lines of that event whose fields include every given field.
    std::vector<nlohmann::json> Of(const std::string& event,
                                   const nlohmann::json& with = nlohmann::json::object()) const {
        std::vector<nlohmann::json> out;
        for (const auto& j : lines) {
            if (j.value("event", "") != event) continue;
            bool match = true;
            for (auto& [k, v] : with.items())
                if (!j.contains(k) || j[k] != v) match = false;
            if (match) out.push_back(j);
        }
        return out;
    }
    int Count(const std::string& event, const nlohmann::json& with = nlohmann::json::object()) const {
        return static_cast<int>(Of(event, with).size());
    }

    std::vector<nlohmann::json> lines;
};
