#pragma once

#include "libs/form_opener.h"

/// Every screen, by the name under which it is opened and its rights are granted.
extern const ScreenTable allScreens;
