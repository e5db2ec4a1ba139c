#pragma once
// The command line of pincut (see README, "Command line").
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    bool help = false;
    long frames = -1;           // stop after N frames; -1 runs until quit
    std::string exitOnEvent;    // stop after the K-th trace line of this event
    int exitOnCount = 1;
    std::string dataDir;
    std::optional<int> level;   // stored as the current level before the first scene
    std::string stage;          // a stage template played alone, as a level of its own
    std::optional<int> bonus;   // stored as the bonus level to play next, before the first scene
    std::optional<int> coins;   // added to the wallet before the first scene
    bool frameStats = false;    // print frame-time statistics at the end
    std::string inputFile;      // pointer script
    std::string traceFile;
    std::string screenshotFile;
    long screenshotAt = -1;
    long screenshotEvery = 0;   // also every K frames after screenshotAt, numbered files
    int width = 1080, height = 1920;
    std::string analyticsUrl;     // the analytics collector; empty keeps events on the device
    std::string remoteConfigUrl;  // the remote configuration document; empty keeps the defaults
    std::optional<std::string> region;  // the device region, instead of the locale's

    // Parses argv; on a bad argument returns nullopt and sets `error`.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
