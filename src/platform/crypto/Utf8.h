#pragma once
// UTF-8 text helpers. std::string holds UTF-8 bytes throughout the game; these check it, walk it by
// code point and convert to and from UTF-32. Validity is that of RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF.
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Utf8 {
  public:
    static constexpr char32_t Replacement = U'\uFFFD';

    static bool IsValid(std::string_view text);

    // Byte offset of the first invalid sequence, or nothing when the text is valid.
    static std::optional<std::size_t> FirstInvalid(std::string_view text);

    // Nothing when the text is not valid UTF-8.
    static std::optional<std::u32string> Decode(std::string_view text);

    // Surrogates and values above U+10FFFF are written as U+FFFD.
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& out, char32_t codePoint);

    // Each invalid sequence replaced by one U+FFFD (the "maximal subpart" rule of Unicode).
    static std::string Repair(std::string_view text);

    // Number of code points; each invalid sequence counts as one.
    static std::size_t Length(std::string_view text);

    // Decodes the code point starting at `pos` and moves `pos` past it. An invalid sequence gives
    // U+FFFD and moves past its maximal subpart (at least one byte).
    static char32_t Next(std::string_view text, std::size_t& pos, bool* valid = nullptr);

    // Walks a text by code point: for (char32_t c : Utf8::CodePoints(text)).
    class CodePointIterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = char32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = char32_t;

        CodePointIterator() = default;
        CodePointIterator(std::string_view text, std::size_t pos) : text_(text), pos_(pos) { Decode(); }

        char32_t operator*() const { return current_; }
        // Byte offset of the current code point, and whether it was well formed.
        std::size_t offset() const { return pos_; }
        bool valid() const { return valid_; }

        CodePointIterator& operator++() {
            pos_ = next_;
            Decode();
            return *this;
        }
        CodePointIterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const CodePointIterator& other) const { return pos_ == other.pos_; }

      private:
        void Decode() {
            if (pos_ >= text_.size()) {
                pos_ = next_ = text_.size();
                current_ = 0;
                valid_ = true;
                return;
            }
            next_ = pos_;
            current_ = Next(text_, next_, &valid_);
        }

        std::string_view text_;
        std::size_t pos_ = 0;
        std::size_t next_ = 0;
        char32_t current_ = 0;
        bool valid_ = true;
    };

    class CodePoints {
      public:
        explicit CodePoints(std::string_view text) : text_(text) {}
        CodePointIterator begin() const { return {text_, 0}; }
        CodePointIterator end() const { return {text_, text_.size()}; }

      private:
        std::string_view text_;
    };
};

}  // namespace platform
