#include "platform/database/names.h"

#include <QChar>

#include <algorithm>
#include <string>

namespace {

/// Reads the letters of a text in UTF-8, each folded as Qt folds it when it compares without regard to case, so that
/// the database and the program agree on which two names are one. SQLite's own NOCASE and `like` fold A to Z alone.
class FoldedLetters {
public:
    FoldedLetters(const char* bytes, size_t size)
        : m_at(reinterpret_cast<const unsigned char*>(bytes)), m_end(m_at + size)
    {
    }

    bool atEnd() const { return m_at == m_end; }

    char32_t next()
    {
        const unsigned char lead = *m_at++;
        if (lead < 0x80)
            return lead >= 'A' && lead <= 'Z' ? lead + ('a' - 'A') : lead;
        const int following = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
        char32_t letter = lead & (0x3f >> following);
        for (int i = 0; i < following && m_at != m_end && (*m_at & 0xc0) == 0x80; ++i)
            letter = letter << 6 | (*m_at++ & 0x3f);
        return QChar::toCaseFolded(letter);
    }

private:
    const unsigned char* m_at;
    const unsigned char* m_end;
};

constexpr unsigned char asciiFolded(unsigned char letter)
{
    return letter >= 'A' && letter <= 'Z' ? letter + ('a' - 'A') : letter;
}

/// A text in A to Z read folded, without a copy.
struct AsciiFolding {
    std::string_view bytes;

    size_t size() const { return bytes.size(); }
    char operator[](size_t at) const { return char(asciiFolded(static_cast<unsigned char>(bytes[at]))); }
};

std::u32string foldedLetters(std::string_view bytes)
{
    std::u32string all;
    for (FoldedLetters read(bytes.data(), bytes.size()); !read.atEnd();)
        all.push_back(read.next());
    return all;
}

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// The usual matching of % and _ with one step back: after a %, a mismatch retries one letter further on.
template <class Letters>
bool matches(const Letters& pattern, const Letters& text, std::optional<char32_t> escape)
{
    for (size_t at = 0; escape && at < pattern.size(); ++at) {
        if (char32_t(pattern[at]) == *escape && ++at == pattern.size())
            return false; // as SQLite has it, an escape that ends the pattern matches nothing
    }
    size_t p = 0;
    size_t t = 0;
    std::optional<std::pair<size_t, size_t>> afterPercent;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            afterPercent = {++p, t};
            continue;
        }
        const bool escaped = escape && p + 1 < pattern.size() && char32_t(pattern[p]) == *escape;
        if (p < pattern.size() && (escaped ? pattern[p + 1] == text[t] : pattern[p] == '_' || pattern[p] == text[t])) {
            p += escaped ? 2 : 1;
            ++t;
        } else if (afterPercent) {
            p = afterPercent->first;
            t = ++afterPercent->second;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

} // namespace

int compareNames(std::string_view one, std::string_view other)
{
    // Most names are in A to Z, and most comparisons are settled within them; the rest begin at the letter that
    // differs, whose first byte the two texts share the ones before.
    const auto* a = reinterpret_cast<const unsigned char*>(one.data());
    const auto* b = reinterpret_cast<const unsigned char*>(other.data());
    const size_t shorter = std::min(one.size(), other.size());
    size_t at = 0;
    for (; at < shorter; ++at) {
        if (a[at] == b[at])
            continue;
        if ((a[at] | b[at]) >= 0x80)
            break;
        if (const unsigned char x = asciiFolded(a[at]), y = asciiFolded(b[at]); x != y)
            return x < y ? -1 : 1;
    }
    if (at == shorter)
        return (one.size() > other.size()) - (one.size() < other.size());
    while (at > 0 && (a[at] & 0xc0) == 0x80)
        --at;

    FoldedLetters left(one.data() + at, one.size() - at);
    FoldedLetters right(other.data() + at, other.size() - at);
    while (!left.atEnd() && !right.atEnd()) {
        const char32_t x = left.next();
        const char32_t y = right.next();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return left.atEnd() ? (right.atEnd() ? 0 : -1) : 1;
}

std::optional<bool> likeNames(std::string_view pattern, std::string_view text, std::optional<std::string_view> escape)
{
    std::optional<char32_t> escapeLetter;
    if (escape) {
        const std::u32string given = foldedLetters(*escape);
        if (given.size() != 1)
            return std::nullopt;
        escapeLetter = given[0];
    }
    if (isAscii(pattern) && isAscii(text))
        return matches(AsciiFolding{pattern}, AsciiFolding{text}, escapeLetter);
    return matches(foldedLetters(pattern), foldedLetters(text), escapeLetter);
}
