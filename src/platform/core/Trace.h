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
    // Why the open file stopped taking lines (a full disk, a closed pipe); empty while it takes them.
    // The failure is also logged as an error once, and the file is closed.
    static const std::string& WriteError();
    // Writes {"frame", "time", "event", ...fields}.
    static void Write(const std::string& event, nlohmann::json fields = nlohmann::json::object());
    // Called for every line, file open or not.
    using Listener = std::function<void(const nlohmann::json&)>;
    static void SetListener(Listener l);
};

}  // namespace platform
