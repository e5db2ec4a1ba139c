/*
 * Turns the argument list into a CommandLine value and holds the help text that describes it.
 * Parsing is one pass from left to right, in which an option that takes a value also consumes the
 * argument after it. Two small helpers inside the pass fetch that value and check its range, and
 * they write the error message themselves, so a branch only has to give up when one of them fails.
 * Defaults come from the struct, and the one default that depends on another option is filled in
 * after the pass.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "framework/manager/LevelManager.h"
#include "framework/manager/MoneyManager.h"

namespace {
// Whole decimal numbers only; out-of-range values fail here rather than wrap later.
bool ToLong(const std::string& s, long& out) {
    // from_chars takes no leading blanks or plus sign and reports an empty string as an error. It
    // stops at the first character that is not a digit, so "30x" yields 30 with the end pointer on
    // the x; the second test below refuses that.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Big enough for any screen, small enough that pixel counts stay well inside an int.
constexpr long kMaxScreenSide = 16384;
}  // namespace

// Parse does not read this text, so an option added there appears in the help only when its line
// is added here too.
const char* CommandLine::Usage() {
    return "usage: pincut [options]\n"
           "  --headless             run without window, GL or audio device\n"
           "  --size WxH             screen size in pixels (default 1080x1920)\n"
           "  --frames N             stop after N frames (1/60 s each in a headless run)\n"
           "  --exit-on EVENT[:K]    stop after the K-th trace line of EVENT (default K = 1), exit 0\n"
           "  --data-dir DIR         keep the preference store and object files in DIR\n"
           "  --level N              store N as the current level number before the first scene\n"
           "  --stage TEMPLATE       play this stage template (an asset path) alone, as a level\n"
           "  --bonus N              play bonus level N first (stored as the next bonus level)\n"
           "  --coins N              add N coins to the wallet before the first scene\n"
           "  --input FILE           play a pointer script (JSON array of pointer entries)\n"
           "  --trace FILE           write the trace (one JSON object per line)\n"
           "  --screenshot FILE      save a frame as PNG (window runs), with --at N\n"
           "  --at N                 the frame to save\n"
           "  --screenshot-every K   and every K frames after it, to FILE-<frame>.png\n"
           "  --frame-stats          print frame times (start-up, mean, 99th percentile) at the end\n"
           "  --analytics-url URL    send analytics events to this collector (HTTP POST)\n"
           "  --remote-config-url URL  fetch the remote configuration from this address\n"
           "  --region CODE          the device's region code (e.g. DE) instead of the locale's\n"
           "  --help                 show this help\n";
}

// Starts at index 1 because argv[0] is the program name. A repeated option overwrites its earlier
// value. On a bad argument the half-filled result is dropped, and on success `error` is left as it
// was.
std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            // Moves the loop's own index on, so the value is not read again as an option in the
            // next turn.
            out = argv[++i];
            return true;
        };
        // A whole number in [lo, hi].
        auto number = [&](long& out, long lo, long hi) {
            // A missing value is reported by value() and a bad one below, so callers return
            // without touching `error`. `out` may already hold an out-of-range number on failure,
            // which does no harm because Parse then returns nothing.
            std::string v;
            if (!value(v)) return false;
            if (!ToLong(v, out) || out < lo || out > hi) {
                error = a + ": '" + v + "' is not a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi);
                return false;
            }
            return true;
        };
        constexpr long kAny = std::numeric_limits<long>::max();
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--frames") {
            // Zero is accepted and means no frames at all; only the default of -1 leaves the run
            // without a limit.
            if (!number(c.frames, 0, kAny)) return std::nullopt;
        } else if (a == "--exit-on") {
            std::string v;
            if (!value(v)) return std::nullopt;
            // The first colon splits event from count: "win:3" waits for the third "win" line.
            // Without a colon substr(0, npos) takes the whole text and the count stays 1. "win:"
            // is refused, because the empty count does not parse.
            auto colon = v.find(':');
            c.exitOnEvent = v.substr(0, colon);
            if (colon != std::string::npos) {
                long k;
                // The upper limit is that of int, so the cast below cannot change the count.
                if (!ToLong(v.substr(colon + 1), k) || k < 1 || k > std::numeric_limits<int>::max()) {
                    error = "--exit-on: bad count in '" + v + "'";
                    return std::nullopt;
                }
                c.exitOnCount = static_cast<int>(k);
            }
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return std::nullopt;
        } else if (a == "--level") {
            long n;
            if (!number(n, 0, Vornik::LevelManager::maxLevel)) return std::nullopt;
            c.level = static_cast<int>(n);
        } else if (a == "--stage") {
            if (!value(c.stage)) return std::nullopt;
        } else if (a == "--bonus") {
            long n;
            if (!number(n, 0, std::numeric_limits<int>::max())) return std::nullopt;
            c.bonus = static_cast<int>(n);
        } else if (a == "--coins") {
            long n;
            if (!number(n, 0, Vornik::MoneyManager::MoneyLimit)) return std::nullopt;
            c.coins = static_cast<int>(n);
        } else if (a == "--screenshot-every") {
            // At least 1, because 0 is the value for no repeats and the frame loop divides by this
            // number.
            if (!number(c.screenshotEvery, 1, kAny)) return std::nullopt;
        } else if (a == "--analytics-url") {
            if (!value(c.analyticsUrl)) return std::nullopt;
        } else if (a == "--remote-config-url") {
            if (!value(c.remoteConfigUrl)) return std::nullopt;
        } else if (a == "--region") {
            std::string code;
            if (!value(code)) return std::nullopt;
            c.region = code;
        } else if (a == "--frame-stats") {
            c.frameStats = true;
        } else if (a == "--input") {
            if (!value(c.inputFile)) return std::nullopt;
        } else if (a == "--trace") {
            if (!value(c.traceFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(c.screenshotFile)) return std::nullopt;
        } else if (a == "--at") {
            // The game loop numbers its frames from 1, so 0 would never come up.
            if (!number(c.screenshotAt, 1, kAny)) return std::nullopt;
        } else if (a == "--size") {
            std::string v;
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long w, h;
            // The order of the tests matters: w and h have no value until ToLong has succeeded for
            // both, and the short-circuit keeps them from being compared before that. "1080x1920"
            // splits into 1080 and 1920, while "1080x19x2" fails because "19x2" is not a whole
            // number.
            if (x == std::string::npos || !ToLong(v.substr(0, x), w) || !ToLong(v.substr(x + 1), h) || w <= 0 ||
                h <= 0 || w > kMaxScreenSide || h > kMaxScreenSide) {
                error = "--size: expected WxH with sides from 1 to " + std::to_string(kMaxScreenSide) + ", got '" +
                        v + "'";
                return std::nullopt;
            }
            c.width = static_cast<int>(w);
            c.height = static_cast<int>(h);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Done after the loop so that --at and --screenshot may come in either order. A negative frame
    // means --at was not given, and frame 30 is saved then.
    if (!c.screenshotFile.empty() && c.screenshotAt < 0) c.screenshotAt = 30;
    return c;
}
