// Mutated command lines: every one either parses into values inside their flags' ranges or is
// refused with a message. Nothing else happens, whatever the words (the sanitizers watch).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"

// Builds each line from the two tables below and holds the parser to one of two contracts: a
// refusal leaves a text in error, a success has its numbers in range.
TEST(CommandLineFuzzTest, TwentyThousandMutatedCommandLinesParseOrAreRefusedWithAMessage) {
    // Flags are mixed with words shaped almost like them: bare dashes, an empty word, a name
    // joined to its value by =, and a name without dashes.
    const std::vector<std::string> flags = {"--headless", "--help",  "--frames", "--exit-on", "--data-dir",
                                            "--level",    "--stage", "--input",  "--trace",   "--screenshot",
                                            "--at",       "--size",  "--no-such", "-h",       "--",
                                            "-",          "",        "--frames=5", "headless"};
    // Several numbers sit on or just past a limit: 998 and 999 around the highest level,
    // 2147483648 one over a 32-bit int, 4294967296 which would wrap to 0, and 16385 one over the
    // largest side. Values are drawn for any flag, so a flag often meets one meant for another.
    const std::vector<std::string> values = {"0",
                                             "1",
                                             "-1",
                                             "-5",
                                             "998",
                                             "999",
                                             "2147483647",
                                             "2147483648",
                                             "4294967296",
                                             "-9223372036854775808",
                                             "99999999999999999999999",
                                             "3.5",
                                             "1e9",
                                             "0x10",
                                             "abc",
                                             "",
                                             " 5",
                                             "5 ",
                                             "1080x1920",
                                             "0x0",
                                             "16385x1",
                                             "x",
                                             "1x",
                                             "x1920",
                                             "1080x1920x3",
                                             "level_clear",
                                             "level_clear:0",
                                             "level_clear:-1",
                                             "level_clear:",
                                             ":",
                                             ":3",
                                             "payout:2",
                                             "/dev/null",
                                             "/nonexistent/dir/x",
                                             "a file with spaces.json",
                                             "\xff\xfe\x01",
                                             std::string(5000, '9')};
    // The seed is fixed and the standard defines mt19937's sequence, so a failing line comes back
    // on the next run.
    std::mt19937 rng(4321);
    auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    int parsed = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<std::string> args = {"pincut"};
        // Draws 0 to 6 flags, so the bare program name is tried too, and a flag may repeat.
        for (int n = static_cast<int>(rng() % 7); n > 0; --n) {
            args.push_back(pick(flags));
            // Where the value is left out, the next flag falls into its place or the line ends
            // there.
            if (rng() % 5 != 0) args.push_back(pick(values));  // now and then a flag without its value
        }
        // The pointers reach into the strings of args, which must stay unchanged until Parse
        // returns. No null pointer closes the list, so Parse has to stop at the count.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        std::string error;
        auto line = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
        std::string said;
        // Cut to 40 characters because one value has 5000 digits; the quotes make empty words and
        // stray spaces visible.
        for (auto& a : args) said += "'" + a.substr(0, 40) + "' ";
        if (!line) {
            EXPECT_FALSE(error.empty()) << said;
            ++refused;
            continue;
        }
        ++parsed;
        // The bound is -1 and not 0, although a typed "--frames -1" is refused.
        EXPECT_GE(line->frames, -1) << said;
        EXPECT_GE(line->exitOnCount, 1) << said;
        EXPECT_GE(line->width, 1) << said;
        EXPECT_GE(line->height, 1) << said;
        EXPECT_LE(line->width, 16384) << said;
        EXPECT_LE(line->height, 16384) << said;
        if (line->level) {
            EXPECT_GE(*line->level, 0) << said;
        }
        // EXPECT does not end the loop, so this keeps one bad line from being followed by
        // thousands more.
        if (HasFailure()) break;
    }
    // Each outcome must exceed a twentieth of the 20000 lines, so a parser that accepts or refuses
    // nearly everything fails. After an early break these may fail as well.
    EXPECT_GT(parsed, 1000);
    EXPECT_GT(refused, 1000);
}
