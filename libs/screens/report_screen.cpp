/*
 * Turns the state of a screen's filters into the title and the filter line of a printed report,
 * and runs the query behind it. assemble wraps the subclass's build() with the print modes and the
 * buttons, and Ok asks report() for the rows before it adds filters() and outputs them. The range
 * and kind helpers register fields in m_rangeEnds and m_unnamed while the screen is built, and
 * filters() reads both maps later.
 */
#include "libs/screens/report_screen.h"

namespace {

QString rangeOf(const Field* from, const Field* to)
{
    return (from->isEmpty() ? "" : " From " + from->text()) + (to->isEmpty() ? "" : " To " + to->text());
}

} // namespace

QString DateRange::title() const
{
    return rangeOf(from, to);
}

QStringList filtersSet(const std::vector<const Field*>& fields)
{
    QStringList filters;
    for (const Field* field : fields) {
        // An option group left at "All" narrows nothing, so it is skipped like an empty field.
        if (field->isEmpty() || (dynamic_cast<const OptionGroup*>(field) && field->text() == "All"))
            continue;
        const auto display = field->asColumn().display;
        filters << field->caption() +
                       (field->kind() == Kind::Flag ? "" : ": " + (display ? display(field->value()) : field->text()));
    }
    return filters;
}

ReportScreen::ReportScreen(const QString& caption, QString closeCaption)
    : Screen(caption), m_closeCaption(std::move(closeCaption))
{
}

void ReportScreen::assemble()
{
    build();
    group();
    const OptionGroup* mode = addOptions("Print Mode", {"Pre&view", "To &Printer", "E&xcel"});
    // Otherwise filters() would print the chosen print mode as if it were a filter.
    leaveUnnamed(mode);
    addButton("&Ok", [this, mode] {
        if (auto asked = report()) {
            asked->filters = filters();
            outputReport(std::move(*asked), static_cast<PrintMode>(mode->index()));
        }
    });
    addCloseButton(m_closeCaption);
}

void ReportScreen::addKinds(std::vector<ReportKind> kinds, int perLine)
{
    m_kinds = std::move(kinds);
    QStringList captions;
    for (const ReportKind& each : m_kinds)
        captions << each.caption;
    group();
    m_kindOptions = addOptions("Report Type", captions, perLine);
    leaveUnnamed(m_kindOptions);
}

std::optional<Report> ReportScreen::reportOf(const Sql& query, Report::Values values) const
{
    // A failed query gives no rows object and so no report; a query that finds nothing still gives
    // a report with no lines.
    auto rows = RunOnSql(query + orderBy(kind().order), "repo_cur");
    if (!rows)
        return std::nullopt;
    return Report{kind().layout, std::move(*rows), std::move(values)};
}

DateRange ReportScreen::addDateRange(const QString& from, const QString& to)
{
    const DateRange range{addDate(from)->onNewLine(), addDate(to)};
    m_rangeEnds[range.from] = range.to;
    // The second date is printed together with the first, so filters() must not meet it again by
    // itself.
    leaveUnnamed(range.to);
    return range;
}

NumberRange ReportScreen::addNumberRange(const QString& from, const QString& to)
{
    const NumberRange range{addWhole(from)->onNewLine(), addWhole(to)};
    m_rangeEnds[range.from] = range.to;
    // A second number alone sets no bound, so the pair is left out while the first is empty. The
    // condition runs each time filters() does, long after this method has returned, so it holds a
    // copy of the range.
    leaveUnnamed(range.from, [range] { return range.from->isEmpty(); });
    leaveUnnamed(range.to);
    return range;
}

DateRange ReportScreen::addPeriod(const QString& from, const QString& to)
{
    const DateRange period = addDateRange(from, to);
    leaveUnnamed(period.from);
    return period;
}

void ReportScreen::leaveUnnamed(const Field* field, Condition when)
{
    m_unnamed[field] = std::move(when);
}

QStringList ReportScreen::filters() const
{
    QStringList filters;
    for (const Field* field : fields()) {
        if (const auto unnamed = m_unnamed.find(field);
            unnamed != m_unnamed.end() && (!unnamed->second || unnamed->second()))
            continue;
        const auto end = m_rangeEnds.find(field);
        if (end == m_rangeEnds.end()) {
            filters << filtersSet({field});
        } else if (const Field* to = end->second; !field->isEmpty() || !to->isEmpty()) {
            // A lone number is an exact match: "Bill From" with 5 prints "Bill: 5", and with 5 and
            // 9 it prints "Bill: From 5 To 9".
            const QString range =
                field->kind() == Kind::Whole && to->isEmpty() ? u' ' + field->text() : rangeOf(field, to);
            filters << field->caption().remove(" From") + u':' + range;
        }
    }
    return filters;
}
