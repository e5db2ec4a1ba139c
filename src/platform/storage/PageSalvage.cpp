/*
 * Recovers key and value pairs from a database file without SQLite, by reading its raw pages.
 * SalvageEntries loads the file and its write-ahead log, works out the page size, and builds a map
 * from page number to bytes in which committed log pages take precedence. Salvager then walks the
 * index pages in that map, decoding cells through Cell, Overflow, Entry and Column; a cell that
 * fails a check is counted instead of returned. The pages are views into the two loaded strings,
 * so those must outlive the Salvager.
 */
#include "platform/storage/PageSalvage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t DefaultPageSize = 4096;
constexpr std::size_t FileHeaderSize = 100;
constexpr std::size_t WalHeaderSize = 32;
constexpr std::size_t WalFrameHeaderSize = 24;
constexpr unsigned char IndexInteriorPage = 0x02;
constexpr unsigned char IndexLeafPage = 0x0A;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes of one page, possibly fewer than a page when the file was cut short.
using Page = std::string_view;

// The caller must have checked that at + width lies within bytes. The cast keeps bytes from 0x80
// up from being sign-extended where char is signed. The bytes 0x10 0x00 give 4096.
std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

class Reader {
  public:
    Reader(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}
    std::size_t at() const { return at_; }

    // Each byte gives seven bits, its high bit set when more follow, and a ninth byte gives all
    // eight (8 * 7 + 8 = 64). The bytes 0x81 0x00 give 1 << 7 | 0 = 128. Nothing is returned when
    // the bytes run out first.
    std::optional<std::uint64_t> Varint() {
        std::uint64_t value = 0;
        for (int i = 0; i < 9; ++i) {
            if (at_ >= bytes_.size()) return std::nullopt;
            auto byte = static_cast<unsigned char>(bytes_[at_++]);
            if (i == 8) return value << 8 | byte;
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80)) return value;
        }
        return value;
    }

  private:
    std::string_view bytes_;
    std::size_t at_;
};

using Value = std::variant<std::string, std::int64_t>;

// The value of one column of a record; nothing for a type the entries table never stores.
std::optional<Value> Column(std::uint64_t serialType, std::string_view body) {
    static constexpr std::size_t IntWidths[] = {0, 1, 2, 3, 4, 6, 8};
    if (serialType == 8) return Value(std::int64_t{0});
    if (serialType == 9) return Value(std::int64_t{1});
    if (serialType >= 1 && serialType <= 6) {
        std::size_t width = IntWidths[serialType];
        if (body.size() != width) return std::nullopt;
        // A single byte 0xFE reads as 254; its top bit is set, so all higher bits are filled and
        // the result is -2. Eight bytes need no filling, and a shift by 64 would be undefined.
        std::uint64_t raw = BigEndian(body, 0, width);
        // Sign-extend from the stored width.
        if (width < 8 && (raw >> (width * 8 - 1)) & 1) raw |= ~std::uint64_t{0} << (width * 8);
        return Value(static_cast<std::int64_t>(raw));
    }
    if (serialType >= 13 && serialType % 2 == 1) return Value(std::string(body));
    return std::nullopt;
}

// Types 8 and 9 take no bytes, as the type itself stands for 0 or 1. From 12 up the length is in
// the type: 23 is text of (23 - 12) / 2 = 5 bytes.
std::size_t ColumnSize(std::uint64_t serialType) {
    static constexpr std::size_t Sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
    if (serialType < 12) return Sizes[serialType];
    return static_cast<std::size_t>((serialType - 12) / 2);
}

// A record of exactly two columns: the key (text) and the value.
std::optional<std::pair<std::string, Value>> Entry(std::string_view payload) {
    Reader header(payload, 0);
    auto headerSize = header.Varint();
    // The header size counts its own varint. A header of 0x03 0x17 0x01 means three header bytes,
    // then five of text and a one-byte integer, so the payload must be exactly 9 bytes.
    if (!headerSize || *headerSize > payload.size()) return std::nullopt;
    std::vector<std::uint64_t> types;
    while (header.at() < *headerSize) {
        auto type = header.Varint();
        if (!type) return std::nullopt;
        types.push_back(*type);
    }
    if (types.size() != 2 || header.at() != *headerSize) return std::nullopt;
    std::size_t at = *headerSize;
    std::optional<Value> columns[2];
    for (int i = 0; i < 2; ++i) {
        std::size_t size = ColumnSize(types[i]);
        // at never passes the payload's end, so the subtraction cannot wrap, whereas at + size
        // could overflow for a huge size.
        if (size > payload.size() - at) return std::nullopt;
        columns[i] = Column(types[i], payload.substr(at, size));
        at += size;
        if (!columns[i]) return std::nullopt;
    }
    if (at != payload.size()) return std::nullopt;
    auto* key = std::get_if<std::string>(&*columns[0]);
    if (!key) return std::nullopt;
    return std::pair{std::move(*key), std::move(*columns[1])};
}

class Salvager {
  public:
    Salvager(std::map<std::uint32_t, Page> pages, std::size_t usable) : pages_(std::move(pages)), usable_(usable) {}

    void Run(SalvagedEntries& out) {
        // An empty optional marks a key whose values disagreed; it stays in the map so that a
        // later copy cannot bring the key back.
        std::map<std::string, std::optional<Value>, std::less<>> found;
        for (auto& [number, page] : pages_) {
            // Page 1 begins with the file header, but its cell pointers still count from the start
            // of the page, which is why Cell gets the whole page.
            std::size_t start = number == 1 ? FileHeaderSize : 0;
            if (page.size() < start + 12) continue;
            // Both kinds of index page hold whole entries; an interior cell starts with the number
            // of its child page.
            auto type = static_cast<unsigned char>(page[start]);
            if (type != IndexLeafPage && type != IndexInteriorPage) continue;
            std::size_t headerSize = type == IndexLeafPage ? 8 : 12;
            std::size_t childPointer = type == IndexLeafPage ? 0 : 4;
            std::size_t cells = BigEndian(page, start + 3, 2);
            for (std::size_t i = 0; i < cells; ++i) {
                auto entry = Cell(page, start + headerSize + 2 * i, childPointer);
                if (!entry) {
                    ++out.unreadable;
                    continue;
                }
                auto [it, added] = found.try_emplace(entry->first, entry->second);
                if (!added && it->second && *it->second != entry->second) {
                    it->second.reset();  // two different values: neither can be trusted
                    ++out.unreadable;
                }
            }
        }
        for (auto& [key, value] : found)
            if (value) out.entries.emplace(key, std::move(*value));
    }

  private:
    std::optional<std::pair<std::string, Value>> Cell(Page page, std::size_t pointerAt, std::size_t skip) {
        if (pointerAt + 2 > page.size()) return std::nullopt;
        std::size_t cellAt = BigEndian(page, pointerAt, 2) + skip;
        if (cellAt >= page.size()) return std::nullopt;
        Reader cell(page, cellAt);
        auto payloadSize = cell.Varint();
        if (!payloadSize || *payloadSize > (std::uint64_t{1} << 30)) return std::nullopt;
        std::size_t total = static_cast<std::size_t>(*payloadSize);
        std::size_t local = LocalSize(total);
        if (local > page.size() - cell.at()) return std::nullopt;
        std::string payload(page.substr(cell.at(), local));
        if (local < total) {
            std::size_t overflowAt = cell.at() + local;
            if (overflowAt + 4 > page.size()) return std::nullopt;
            if (!Overflow(static_cast<std::uint32_t>(BigEndian(page, overflowAt, 4)), total, payload))
                return std::nullopt;
        }
        return Entry(payload);
    }

    // The part of a payload an index page keeps in the cell; the rest goes to overflow pages.
    std::size_t LocalSize(std::size_t payload) const {
        // With 4096 usable bytes maxLocal is 1002 and minLocal 489. A payload of 5000 gives k =
        // 489 + 4511 % 4092 = 908, which fits, so 908 bytes stay in the cell and 4092 fill one
        // overflow page.
        std::size_t maxLocal = (usable_ - 12) * 64 / 255 - 23;
        std::size_t minLocal = (usable_ - 12) * 32 / 255 - 23;
        if (payload <= maxLocal) return payload;
        std::size_t k = minLocal + (payload - minLocal) % (usable_ - 4);
        return k <= maxLocal ? k : minLocal;
    }

    bool Overflow(std::uint32_t next, std::size_t total, std::string& payload) const {
        for (std::size_t hops = 0; payload.size() < total; ++hops) {
            auto it = pages_.find(next);
            // Page numbers start at 1, so 0 ends a chain. More hops than there are pages means the
            // chain loops.
            if (next == 0 || it == pages_.end() || hops > pages_.size()) return false;
            Page page = it->second;
            // Each overflow page starts with the four-byte number of the next, which leaves
            // usable_ - 4 bytes for data.
            std::size_t take = std::min(total - payload.size(), usable_ - 4);
            if (page.size() < 4 + take) return false;
            payload.append(page.substr(4, take));
            next = static_cast<std::uint32_t>(BigEndian(page, 0, 4));
        }
        return true;
    }

    std::map<std::uint32_t, Page> pages_;
    std::size_t usable_;
};

}  // namespace

SalvagedEntries SalvageEntries(const std::filesystem::path& database) {
    SalvagedEntries out;
    std::string file = ReadAll(database);
    std::string wal = ReadAll(database.string() + "-wal");

    // The page size from the file's header, or from the log's when the header is gone.
    auto validSize = [](std::uint64_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; };
    std::size_t pageSize = DefaultPageSize;
    std::size_t reserved = 0;
    if (file.size() >= FileHeaderSize && file.starts_with("SQLite format 3")) {
        std::uint64_t size = BigEndian(file, 16, 2);
        // 65536 does not fit in two bytes and is stored as 1.
        if (size == 1) size = 65536;
        if (validSize(size)) pageSize = size;
        reserved = static_cast<unsigned char>(file[20]);
    } else if (wal.size() >= WalHeaderSize && validSize(BigEndian(wal, 8, 4))) {
        pageSize = BigEndian(wal, 8, 4);
    }
    // LocalSize needs enough usable bytes for its subtractions not to wrap, so a reserved count
    // that leaves 480 or fewer is ignored.
    if (reserved >= pageSize - 480) reserved = 0;

    std::map<std::uint32_t, Page> pages;
    std::string_view bytes(file);
    for (std::size_t at = 0, number = 1; at < bytes.size(); at += pageSize, ++number)
        pages[static_cast<std::uint32_t>(number)] = bytes.substr(at, pageSize);

    // Committed frames of the log replace the pages they hold; frames of an older log (other salts)
    // and those after the last commit do not count.
    std::string_view log(wal);
    if (log.size() >= WalHeaderSize && BigEndian(log, 8, 4) == pageSize) {
        std::string_view salts = log.substr(16, 8);
        // Frames wait here until a commit frame moves them over, so an unfinished transaction
        // changes nothing. A page written twice keeps its later frame.
        std::map<std::uint32_t, Page> pending;
        for (std::size_t at = WalHeaderSize; at + WalFrameHeaderSize + pageSize <= log.size();
             at += WalFrameHeaderSize + pageSize) {
            if (log.substr(at + 8, 8) != salts) break;
            auto number = static_cast<std::uint32_t>(BigEndian(log, at, 4));
            pending[number] = log.substr(at + WalFrameHeaderSize, pageSize);
            if (BigEndian(log, at + 4, 4) != 0) {  // a commit frame
                for (auto& [n, page] : pending) pages[n] = page;
                pending.clear();
            }
        }
    }

    Salvager(std::move(pages), pageSize - reserved).Run(out);
    return out;
}

}  // namespace platform
