#include "platform/report/typeface.h"

namespace report {
namespace {

QFont fontOf(double points, bool bold, bool fixedPitch)
{
    QFont font(fixedPitch ? "Courier New" : "Arial");
    font.setStyleHint(fixedPitch ? QFont::Monospace : QFont::AnyStyle);
    font.setPixelSize(qRound(points * unitsPerPoint));
    font.setBold(bold);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

Typeface::Typeface(double points, bool bold, bool fixedPitch)
    : m_font(fontOf(points, bold, fixedPitch)), m_metrics(m_font), m_lineHeight(points * unitsPerPoint * 1.2)
{
    for (char16_t code = u' '; code < u'\x7F'; ++code)
        m_asciiWidths[code] = m_metrics.horizontalAdvance(QChar(code));
}

double Typeface::widthOf(QStringView text) const
{
    double width = 0;
    for (const QChar character : text) {
        if (character.unicode() >= m_asciiWidths.size())
            return m_metrics.horizontalAdvance(text.toString());
        width += m_asciiWidths[character.unicode()];
    }
    return width;
}

QStringList Typeface::wrapped(const QString& text, double fullWidth) const
{
    constexpr double mostSqueeze = 1.6;
    QStringList lines;
    for (QStringView rest : QStringView(text).split(u'\n')) {
        const QString indent(std::ranges::find_if(rest, [](QChar c) { return c != u' '; }) - rest.begin(), u' ');
        const double width = fullWidth - widthOf(indent);
        rest = rest.sliced(indent.size());
        while (rest.size() > 1 && widthOf(rest) > width) {
            qsizetype end = 1;
            for (double used = widthOf(rest.first(1));
                 end < rest.size() && (used += widthOf(rest.sliced(end, 1))) <= width;)
                ++end;
            const qsizetype blank = rest.lastIndexOf(u' ', std::min(end, rest.size() - 1));
            const qsizetype wordEnd = rest.contains(u' ') ? rest.indexOf(u' ') : rest.size();
            if (blank > 0)
                end = blank;
            else if (wordEnd > 0 && widthOf(rest.first(wordEnd)) <= width * mostSqueeze)
                end = wordEnd;
            if (end == rest.size())
                break;
            lines << indent + rest.first(end).toString();
            rest = rest.sliced(end).trimmed();
        }
        lines << indent + rest.toString();
    }
    return lines;
}

} // namespace report
