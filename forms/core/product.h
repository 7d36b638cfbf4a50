#pragma once

#include "libs/screens/screen.h"

/// Adds the logo, the product's name and the installation's owner from SOFTWARE. Answers the product's name.
QString addProductPanel(Screen& screen);
