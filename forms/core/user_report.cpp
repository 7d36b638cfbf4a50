#include "libs/screens/report_screen.h"

/// The user log.
class user_report : public ReportScreen {
public:
    user_report() : ReportScreen("User Reports") {}

private:
    void build() override
    {
        group("Filters", 2);
        dates = addPeriod("From Date", "To Date");
        user = addCombo("User", {}, namesFrom("users", "user_id"));
        notes = addText("Notes");
    }

    std::optional<Report> report() override
    {
        // Here "%" and "_" are the clerk's wildcards. A bracket or a backslash, which some engines read, is plain text.
        const QString pattern = u'%' + notes->text().replace("!", "!!").replace("[", "![") + u'%';
        const Sql wording = notes->isEmpty() ? Sql() : Sql("notes like ? escape '!'", {pattern});
        const Sql condition = Sql::all({dates.on("dt"), equals("user_id", user->value()), wording});
        auto rows =
            RunOnSql("select user_id, dt, notes from user_det" + where(condition) + "order by user_id, dt", "repo_cur");
        if (!rows)
            return std::nullopt;
        return Report{"user_det", std::move(*rows), {{"_report_title", dates.title()}}};
    }

    DateRange dates;
    Field* user = nullptr;
    Field* notes = nullptr;
};

template std::unique_ptr<Screen> makeScreen<user_report>();
