#pragma once

#include "libs/report_output.h"
#include "libs/screens/screen.h"

/// Two date filters.
struct DateRange {
    Field* from = nullptr;
    Field* to = nullptr;

    /// From the start of the first day to the end of the second; an empty one sets no bound.
    Sql on(const QString& column) const { return onDays(column, from->date(), to->date()); }
    /// " From 01/04/2024 To 30/04/2024", each half only when its date is filled.
    QString title() const;
};

/// Two number filters: the first alone is that number, both are a range, the second alone is nothing.
struct NumberRange {
    Field* from = nullptr;
    Field* to = nullptr;

    Sql on(const QString& column) const { return inRange(column, from->whole(), to->whole()); }
};

/// "Branch: Delhi" for each of the fields that is filled, ticked or has an option other than "All".
QStringList filtersSet(const std::vector<const Field*>& fields);

/// A screen of filters whose Ok previews, prints or exports a report. It says only its filters and its kinds:
/// "Print Mode", "Ok" and "Close" come from here, and so does the print's line that names the filters.
class ReportScreen : public Screen {
public:
    struct ReportKind {
        QString caption;
        QString layout;
        QString order;
    };

    explicit ReportScreen(const QString& caption, QString closeCaption = "&Close");

protected:
    /// The report that the filters ask for; nothing after a refusal or a failure.
    virtual std::optional<Report> report() = 0;

    /// Adds "Report Type" in a group of its own, with the first kind chosen.
    void addKinds(std::vector<ReportKind> kinds, int perLine = 0);
    const ReportKind& kind() const { return m_kinds.at(kindIndex()); }
    int kindIndex() const { return m_kindOptions->index(); }
    /// The rows of a query in the chosen kind's order, for its layout.
    std::optional<Report> reportOf(const Sql& query, Report::Values values = {}) const;

    /// Each takes a line of a group of two columns.
    DateRange addDateRange(const QString& from, const QString& to);
    NumberRange addNumberRange(const QString& from, const QString& to);
    /// The range that the layouts' heading names.
    DateRange addPeriod(const QString& from, const QString& to);
    /// For a field that is no filter or that the heading names; with a condition, for one that some kinds ignore.
    void leaveUnnamed(const Field* field, Condition when = {});

    void assemble() override;

private:
    QStringList filters() const;

    QString m_closeCaption;
    std::vector<ReportKind> m_kinds;
    OptionGroup* m_kindOptions = nullptr;
    std::map<const Field*, Condition> m_unnamed;
    std::map<const Field*, const Field*> m_rangeEnds;
};
