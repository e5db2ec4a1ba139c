#pragma once
// Reads the preference entries out of a damaged database file page by page, the way SQLite lays
// them out, for the entries SQLite itself can no longer reach (a page cut off by a truncation, a
// damaged page on the way to them). Every length and offset is checked against the bytes at hand:
// whatever does not add up is counted as unreadable, never guessed.
//
// The entries table is a table without row ids, so its rows are the cells of index b-tree leaf
// pages: a record of the key (text) and the value (text or integer). The write-ahead log's
// committed frames replace the pages they hold.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace platform {

struct SalvagedEntries {
    std::map<std::string, std::variant<std::string, std::int64_t>, std::less<>> entries;
    // Entries the file shows (cells of its leaf pages) that could not be read back, and keys found
    // with two different values.
    std::size_t unreadable = 0;
};

SalvagedEntries SalvageEntries(const std::filesystem::path& database);

}  // namespace platform
