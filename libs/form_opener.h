#pragma once

#include "platform/values/value.h"

#include <map>
#include <memory>
#include <vector>

class Screen;

/// The values with which a screen is opened, such as a period and a ledger.
using Arguments = std::vector<Value>;

/// Each screen's file ends by instantiating this for its class, so that the table of screens needs no header of theirs.
template <class SomeScreen>
std::unique_ptr<Screen> makeScreen();

using ScreenTable = std::map<QString, std::unique_ptr<Screen> (*)()>;
void installScreens(const ScreenTable& table);

/// Registers the screen's name, and opens it if the user has the right to; else says "Access Denied".
/// Answers the screen, or null when it did not open.
Screen* doform(const QString& name, const Arguments& arguments = {});
/// Opens a screen without registering it and without the rights check.
Screen* openDirectly(const QString& name, const Arguments& arguments = {});
/// The same for a screen that is not in the table.
Screen* openDirectly(std::unique_ptr<Screen> screen, const Arguments& arguments = {});
