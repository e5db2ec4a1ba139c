// Values on the command line: numbers out of range are refused with a message naming the flag,
// never wrapped into something else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
// Parses args as if typed after the program name. They are taken by value, so the inserted name
// and the writable pointers touch only this copy.
std::optional<CommandLine> ParseArgs(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "pincut");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
}
}  // namespace

TEST(CommandLineTest, OutOfRangeValuesAreRefusedNamingTheFlag) {
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, a valid side or count, so it has
    // to be refused before any narrowing. In the same way 4294967296 would become level 0.
    const std::vector<std::vector<std::string>> refused = {
        {"--level", "-1"},
        {"--level", "999"},
        {"--level", "99999"},
        {"--level", "2147483647"},
        {"--level", "4294967296"},
        {"--level", "99999999999999999999999"},
        {"--level", "3.5"},
        {"--size", "4294967297x1920"},
        {"--size", "1080x4294967297"},
        {"--size", "0x1920"},
        {"--size", "16385x1920"},
        {"--size", "1080"},
        {"--frames", "-5"},
        {"--frames", "-1"},
        {"--frames", "99999999999999999999999"},
        {"--at", "0"},
        {"--at", "-3"},
        {"--exit-on", "level_clear:0"},
        {"--exit-on", "level_clear:4294967297"},
    };
    for (const auto& args : refused) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ParseArgs(args, error)) << args[0] << " " << args[1];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(CommandLineTest, ValuesAtTheEdgesOfTheirRangesAreKept) {
    std::string error;
    // The neighbours 999, 16385 and -1 are refused above; 2147483647 is the largest 32-bit int.
    auto c = ParseArgs({"--level", "998", "--size", "16384x1", "--frames", "0", "--exit-on", "payout:2147483647"},
                       error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->level, 998);
    EXPECT_EQ(c->width, 16384);
    EXPECT_EQ(c->height, 1);
    EXPECT_EQ(c->frames, 0);
    EXPECT_EQ(c->exitOnCount, 2147483647);
    c = ParseArgs({"--level", "0"}, error);
    ASSERT_TRUE(c) << error;
    // An empty optional does not equal 0, so this also proves that level 0 counts as given.
    EXPECT_EQ(c->level, 0);
}
