/*
 * Sends each line to the calling thread's current capture, to a spdlog logger shared by the
 * process and, for errors, to the trace. The capture pointer and the quiet flag are thread-local,
 * so one thread's settings leave the others alone. The logger is built on first use with the
 * console as its first sink.
 */
#include "platform/core/Log.h"

#include <algorithm>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/core/Trace.h"

namespace platform {
namespace {
thread_local Log::Capture* capture = nullptr;
thread_local bool quiet = false;

std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("pincut", sink);
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}
}  // namespace

void Log::Write(Level level, const std::string& text) {
    if (capture) capture->lines_.push_back({level, text});
    switch (level) {
        case Level::Info:
            if (!quiet) Logger()->info(text);
            break;
        case Level::Warning:
            if (!quiet) Logger()->warn(text);
            break;
        case Level::Error:
            if (!quiet) Logger()->error(text);
            Trace::Write("error", {{"message", text}});
            break;
    }
}

void Log::SetThreadQuiet(bool on) { quiet = on; }

void Log::Info(const std::string& text) { Write(Level::Info, text); }
void Log::Warning(const std::string& text) { Write(Level::Warning, text); }
void Log::Error(const std::string& text) { Write(Level::Error, text); }

void Log::AddFileSink(const std::string& path) {
    // The `true` empties a file that is already there. Sinks are added behind the console's, which
    // SetConsoleLevel expects at index 0.
    Logger()->sinks().push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
}

void Log::SetConsoleLevel(Level level) {
    auto& sinks = Logger()->sinks();
    if (sinks.empty()) return;
    // Changes the console sink's own level and not the logger's, so log files still get info lines
    // when the console shows errors alone.
    sinks[0]->set_level(level == Level::Info ? spdlog::level::info
                        : level == Level::Warning ? spdlog::level::warn
                                                  : spdlog::level::err);
}

// Captures nest like a stack: the newest takes the lines, and its end brings back the one before.
// Destroy them in reverse order on the thread that made them, or `capture` would point at a dead
// one.
Log::Capture::Capture() : previous_(capture) { capture = this; }
Log::Capture::~Capture() { capture = previous_; }

bool Log::Capture::Contains(const std::string& fragment, Level level) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}
bool Log::Capture::Contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}
size_t Log::Capture::Count(Level level) const {
    return std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; });
}

}  // namespace platform
