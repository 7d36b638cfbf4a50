#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <array>

namespace report {

/// Pages are measured in tenths of a point, so that a screen, a printer and a PDF break lines and pages alike.
inline constexpr double unitsPerPoint = 10;

/// A font that can measure and wrap hundreds of thousands of texts in a moment.
class Typeface {
public:
    Typeface(double points, bool bold, bool fixedPitch = false);

    const QFont& font() const { return m_font; }
    double lineHeight() const { return m_lineHeight; }
    double widthOf(QStringView text) const;
    bool fitsOneLine(QStringView text, double width) const { return !text.contains(u'\n') && widthOf(text) <= width; }
    /// Breaks at blanks, and keeps the indent. A word that is a little too long stays whole, to be squeezed; a much
    /// longer one goes on in the next line.
    QStringList wrapped(const QString& text, double width) const;

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_lineHeight;
    std::array<double, 128> m_asciiWidths{};
};

} // namespace report
