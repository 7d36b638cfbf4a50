#include "libs/screens/report_screen.h"

QString DateRange::title() const
{
    return (from->isEmpty() ? "" : " From " + from->text()) + (to->isEmpty() ? "" : " To " + to->text());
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
    addButton("&Ok", [this, mode] {
        if (auto asked = report())
            outputReport(std::move(*asked), static_cast<PrintMode>(mode->index()));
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
}

std::optional<Report> ReportScreen::reportOf(const Sql& query, Report::Values values) const
{
    auto rows = RunOnSql(query + orderBy(kind().order), "repo_cur");
    if (!rows)
        return std::nullopt;
    return Report{kind().layout, std::move(*rows), std::move(values)};
}

DateRange ReportScreen::addDateRange(const QString& from, const QString& to)
{
    return {addDate(from)->onNewLine(), addDate(to)};
}

NumberRange ReportScreen::addNumberRange(const QString& from, const QString& to)
{
    return {addWhole(from)->onNewLine(), addWhole(to)};
}
