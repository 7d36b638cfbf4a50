#pragma once

#include <QString>

#include <optional>

// The standard input of a command-line tool, whether a person types at a terminal or a script hands it over.

/// Whether standard input is a terminal that a person types at.
bool inputIsTerminal();

/// Shows the prompt and reads one line without showing what is typed. Empty at the end of the input, and where the
/// terminal cannot be kept from showing it.
std::optional<QString> readUnseen(const QString& prompt);

/// Reads one line as it comes, as from a file or a pipe. Empty at the end of the input.
std::optional<QString> readLine();
