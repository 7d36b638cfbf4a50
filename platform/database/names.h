#pragma once

#include <optional>
#include <string_view>

// How the embedded file compares and orders its texts: a name is one name in any capitals, of any letter, as
// `sameName` has it, and names in A to Z come in the order of SQLite's NOCASE. Its text columns declare this collation
// by a name that other tools do not know, so that they can read the rows but cannot order an index otherwise; the
// extension dravona-sqlite gives it to those that load extensions, SQLite's own command-line tool among them.

/// The collation's name.
inline constexpr char namesCollation[] = "dravona";

/// Below 0, 0 or above 0, for two texts in UTF-8.
int compareNames(std::string_view one, std::string_view other);

/// Whether the text matches the pattern of `like` in any capitals: % and _ as usual, and the escape letter when one is
/// given. Empty when the escape is not one letter.
std::optional<bool> likeNames(std::string_view pattern, std::string_view text, std::optional<std::string_view> escape);

/// What SQLite says when the escape is not one letter.
inline constexpr char escapeIsNotALetter[] = "ESCAPE expression must be a single character";
