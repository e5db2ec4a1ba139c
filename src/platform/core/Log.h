#pragma once
// Logging at three levels on spdlog. Error lines are also written to the trace as `error` events.
// Tests capture lines with Log::Capture.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace platform {

class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    // Adds a log file beside the console.
    static void AddFileSink(const std::string& path);
    static void SetConsoleLevel(Level level);
    // Keeps this thread's lines off the console and the log files (captures and the trace still get
    // them): for games played in worker threads.
    static void SetThreadQuiet(bool quiet);

    // Collects the lines logged on this thread while it lives.
    class Capture {
    public:
        Capture();
        ~Capture();
        const std::vector<Line>& lines() const { return lines_; }
        bool Contains(const std::string& fragment, Level level) const;
        bool Contains(const std::string& fragment) const;
        size_t Count(Level level) const;
        void Clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<Line> lines_;
        Capture* previous_;
    };

private:
    static void Write(Level level, const std::string& text);
};

}  // namespace platform
