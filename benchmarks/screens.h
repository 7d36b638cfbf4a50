#pragma once

#include "benchmarks/bench.h"
#include "libs/screens/screen.h"

// Working an open screen by its captions.

template <class SomeControl>
SomeControl& control(const Screen& screen, const QString& caption)
{
    for (Control* candidate : screen.controls()) {
        if (auto* found = dynamic_cast<SomeControl*>(candidate); found && found->caption() == caption)
            return *found;
    }
    throw std::logic_error("The screen has no " + caption.toStdString());
}

inline void press(const Screen& screen, const QString& button)
{
    control<Button>(screen, button).click();
    paintScreens();
}

/// Gives a field its value and runs its checks.
inline void fill(const Screen& screen, const QString& caption, const Value& value)
{
    Field& field = control<Field>(screen, caption);
    field.setValue(value);
    require(field.leave(), caption + " to be accepted");
}
