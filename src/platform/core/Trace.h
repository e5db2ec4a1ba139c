#pragma once
// The trace: one JSON object per line with frame, time (game seconds) and event.
// Written by the engine of this thread when a trace file is open; listeners see every line
// (the command line's --exit-on uses one).
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Trace {
public:
    static bool Open(const std::string& path);
    static void Close();
    // Writes {"frame", "time", "event", ...fields}.
    static void Write(const std::string& event, nlohmann::json fields = nlohmann::json::object());
    // Called for every line, file open or not.
    using Listener = std::function<void(const nlohmann::json&)>;
    static void SetListener(Listener l);
};

}  // namespace platform
