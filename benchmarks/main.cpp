/*
 * Runs the listed benchmarks on prepared fleets and prints their figures as multiples of F beside
 * their budgets. runBenchmarks chooses the rows, and one Runner for each series gives every area a
 * fresh copy of the store, runs the bodies and collects outcomes for report. All series share one
 * FClock, and PairedTimings sets each action against the F readings around it. The exit status is
 * a failure if a row failed, or missed its budget in the first series. With untilLoginOption, main
 * instead starts the program itself and ends at the login screen.
 */
#include "benchmarks/bench.h"
#include "benchmarks/stores.h"
#include "libs/application.h"
#include "libs/main_window.h"
#include "libs/screens/screen.h"
#include "menus/mainmenu.h"
#include "menus/screens.h"
#include "platform/database/names.h"
#include "progs/core/financial_years.h"
#include "progs/funcpr/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <iostream>
#include <set>

namespace {

constexpr int largeFleet = 1000;
constexpr int smallFleet = 100;

double secondsOf(const Bench::Action& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values)
{
    // The values are a copy, as they get sorted. Of an even number the upper middle one is taken:
    // 1, 2, 3, 4 gives 3.
    require(!values.empty(), "something to be timed");
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Times F: the bare embedded engine sums a year's posting lines by ledger. None of the program's own code takes part
/// but the order of names that the file declares.
class FClock {
public:
    explicit FClock(const QString& file)
    {
        sqlite3* opened = nullptr;
        sqlite3_open_v2(qUtf8Printable(file), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        m_engine.reset(opened);
        // The file's own order of names, without which the engine cannot read its index of ledgers.
        const auto compare = [](void*, int oneSize, const void* one, int otherSize, const void* other) {
            return compareNames({static_cast<const char*>(one), size_t(oneSize)},
                                {static_cast<const char*>(other), size_t(otherSize)});
        };
        sqlite3_create_collation(opened, namesCollation, SQLITE_UTF8, nullptr, compare);

        // Left to itself the planner might take the index of dates, and a slower F would loosen every budget.
        const std::string index =
            lastColumnOf("select name from sqlite_schema where type = 'index'"
                         " and name like 'fatrns_ac_desc_date_drcr_amount%' order by name limit 1");
        // With "indexed by", SQLite fails rather than choose another index. The plan is then
        // checked too, as COVERING means that the sum is read from the index without touching the
        // table.
        m_query.insert(m_query.find(" where"), " indexed by \"" + index + '"');
        require(lastColumnOf("explain query plan " + m_query).find("COVERING") != std::string::npos,
                "a covering index");
        lastColumnOf(m_query); // the first reading of the file, which no row pays for either
    }

    double once()
    {
        const double seconds = secondsOf([&] { lastColumnOf(m_query); });
        m_readings.push_back(seconds);
        return seconds;
    }

    /// What F was, in the middle, over all its readings so far.
    double usual() const { return median(m_readings); }

private:
    std::string lastColumnOf(const std::string& statement) const
    {
        std::string all;
        const auto collect = [](void* text, int columns, char** values, char**) {
            // Joins the last column of all rows without a separator. For "explain query plan" that
            // is the readable detail; for the sum it merely makes the engine deliver each row.
            static_cast<std::string*>(text)->append(values[columns - 1]);
            return 0;
        };
        require(sqlite3_exec(m_engine.get(), statement.c_str(), collect, &all, nullptr) == SQLITE_OK,
                "the bare sum to run");
        return all;
    }

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_engine{nullptr, sqlite3_close};
    std::string m_query = "select ac_desc, sum(case when drcr = 'Dr' then amount else -amount end) from fatrns"
                          " where date >= '2024-04-01' and date < '2025-04-01' group by ac_desc";
    std::vector<double> m_readings;
};

/// Times an action in F. A machine that others share is slower at one moment than at the next, so F is timed before
/// and after each run of the action, and the run is taken against the two: the median of these ratios is the figure.
class PairedTimings {
public:
    explicit PairedTimings(FClock& f) : m_f(f) {}

    void add(const Bench::Action& action, int runs)
    {
        // One F reading serves two runs, so three runs need four readings. A run of 0.24 s between
        // readings of 0.10 s and 0.14 s is 0.24 / 0.12 = 2 F.
        double before = m_f.once();
        for (int run = 0; run < runs; ++run) {
            const double seconds = secondsOf(action);
            const double after = m_f.once();
            m_ratios.push_back(seconds / ((before + after) / 2));
            before = after;
        }
    }

    bool isEmpty() const { return m_ratios.empty(); }
    double inF() const { return median(m_ratios); }

private:
    FClock& m_f;
    std::vector<double> m_ratios;
};

/// Agrees to everything, and remembers what was said.
class Agreeable : public Messenger {
public:
    void message(const QString& text) override { said << text; }
    bool question(const QString&, Preselect) override { return true; }
    void status(const QString&) override {}
    void statusAndWait(const QString& text) override { said << text; }
    void progress(const QString&) override {}
    void longText(const QString&, const QString& text) override { said << text; }

    QStringList said;
};

/// In F.
struct Outcome {
    std::optional<double> figure; ///< nothing when the row failed
    // Empty unless the row has called budgetAgainst.
    std::optional<double> baseline;
};

/// Runs rows on copies of one fleet.
class Runner : public Bench {
public:
    Runner(std::unique_ptr<Store> store, int cabs, FClock& f) : m_store(std::move(store)), m_cabs(cabs), m_f(f) {}

    std::vector<Outcome> run(const std::vector<const Benchmark*>& rows)
    {
        std::vector<Outcome> outcomes;
        QString area;
        for (const Benchmark* row : rows) {
            // Rows must arrive grouped by area, as rowsMatching leaves them; otherwise an area
            // would get a second copy halfway and lose its preparations.
            if (std::exchange(area, row->area) != row->area)
                takeFreshCopy();
            outcomes.push_back(run(*row));
        }
        DisConnectFromSQL();
        return outcomes;
    }

    int cabs() const override { return m_cabs; }
    void once(Preparation preparation) override
    {
        // Noted by its function pointer before it runs, so one that throws is not tried again on
        // the same copy.
        if (m_prepared.insert(preparation).second)
            preparation(*this);
    }
    void time(const Action& action, int runs) override { m_timings->add(action, runs); }
    void budgetAgainst(const Action& baseline) override
    {
        // Separate timings keep the baseline out of the row's own figure. A second call replaces
        // the first.
        PairedTimings timings(m_f);
        timings.add(baseline, 3);
        m_baseline = timings.inF();
    }

private:
    void takeFreshCopy()
    {
        // The connection to the old copy goes first, and then the memory of preparations, since
        // their changes are not in the new copy. Opening for writing empties the configuration,
        // which then holds this one line.
        DisConnectFromSQL();
        m_prepared.clear();
        QFile config(configFile);
        require(config.open(QIODevice::WriteOnly), "a working folder that can be written");
        config.write(("ConnectingString=" + m_store->freshCopy()).toUtf8());
    }

    Outcome run(const Benchmark& row)
    {
        Agreeable clerk;
        setMessenger(&clerk);
        // Declared after clerk and so destroyed before it: closing the screens can still ask it
        // questions, and the messenger is not left pointing at a dead object.
        const auto restore = qScopeGuard([] {
            goapp().mainWindow().closeScreens();
            setMessenger(nullptr);
        });
        m_timings.emplace(m_f);
        m_baseline.reset();
        try {
            // Clears whatever an earlier row left in the shared state.
            state() = {._user = superUser};
            chooseYear(UseTable("fin_year", keyIs("fin_year", "2024-2025"))[0]);
            row.body(*this);
            // Database errors can arrive as messages without an exception, so what the clerk was
            // told is searched for them.
            require(clerk.said.filter("Error Code :").isEmpty(), "no database error");
            require(clerk.said.filter("An unexpected error").isEmpty() && !std::exchange(goapp().exitStatus, {}),
                    "the program to go on undisturbed");
            require(!m_timings->isEmpty(), "something to be timed");
            return {m_timings->inF(), m_baseline};
        } catch (const std::exception& failure) {
            clerk.said << failure.what();
        } catch (const OrderlyStop&) {
            clerk.said << "The program stopped.";
        }
        std::cerr << qPrintable(row.name + " failed:\n  " + clerk.said.join("\n  ")) << '\n';
        // An empty outcome prints as failed, and the run goes on with the next row.
        return {};
    }

    std::unique_ptr<Store> m_store;
    int m_cabs;
    FClock& m_f;
    std::set<Preparation> m_prepared;
    std::optional<PairedTimings> m_timings;
    std::optional<double> m_baseline;
};

QString titleOf(const Benchmark& row)
{
    return row.area + ": " + row.name;
}

std::vector<const Benchmark*> rowsMatching(const QString& pattern)
{
    const QRegularExpression wanted(pattern, QRegularExpression::CaseInsensitiveOption);
    std::vector<const Benchmark*> rows = Benchmark::all();
    std::erase_if(rows, [&](const Benchmark* row) { return !titleOf(*row).contains(wanted); });
    // Files register their rows in an order that C++ leaves open. Sorting by area brings a file's
    // rows together, and a stable sort keeps their order within it.
    std::ranges::stable_sort(rows, {}, &Benchmark::area);
    require(!rows.empty(), "a row that matches " + pattern);
    return rows;
}

struct Series {
    QString heading;
    std::vector<Outcome> outcomes;
};

/// Prints the table and answers how many rows failed, or missed their budget in the first series.
int report(const std::vector<const Benchmark*>& rows, const std::vector<Series>& series, const FClock& f)
{
    const auto cell = [](const QString& text) { return text.rightJustified(13); };
    const auto inF = [&](double figure) { return cell(QString::number(figure, 'f', 2) + " F"); };
    qsizetype width = 0;
    for (const Benchmark* row : rows)
        width = std::max(width, titleOf(*row).size());

    QString table = QString("F = %1 ms").arg(qRound(f.usual() * 1000)).leftJustified(width) + cell("Budget");
    for (const Series& one : series)
        table += cell(one.heading);
    int misses = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Outcome& judged = series.front().outcomes[i];
        // With a baseline of 3 F, a budget of 2 becomes 6 F. An empty figure compares as less than
        // any number, so a failed row is caught in the loop below instead, where a failure in any
        // series counts, but once for each row.
        const double budget = rows[i]->budget * judged.baseline.value_or(1);
        bool missed = judged.figure > budget;
        table += u'\n' + titleOf(*rows[i]).leftJustified(width) + inF(budget);
        for (const Series& one : series) {
            const std::optional<double> figure = one.outcomes[i].figure;
            table += figure ? inF(*figure) : cell("failed");
            missed |= !figure;
        }
        table += missed ? "  MISSED" : "";
        misses += missed;
    }
    std::cout << qPrintable(table) << '\n';
    return misses;
}

int runBenchmarks(const QString& pattern)
{
    const std::vector<const Benchmark*> rows = rowsMatching(pattern);
    const QString file = fleetFile(largeFleet);
    FClock f(file);
    std::vector<Series> series{{"1,000 cabs", Runner(embeddedStore(file), largeFleet, f).run(rows)}};
    // A pattern limits the run to the large fleet. F comes from that fleet's file for all series,
    // so their columns can be compared.
    if (pattern.isEmpty()) {
        series.push_back({"100 cabs", Runner(embeddedStore(fleetFile(smallFleet)), smallFleet, f).run(rows)});
        if (const QString server = qEnvironmentVariable("DRAVONA_TEST_SERVER"); !server.isEmpty())
            series.push_back({"PostgreSQL", Runner(serverStore(server, largeFleet), largeFleet, f).run(rows)});
    }
    return report(rows, series, f);
}

/// Starts as the program does, and ends as soon as the login screen has been painted.
int startUntilLogin(cApplication& application)
{
    startProgram();
    const Screen* active = nullptr;
    // Events are handled here by hand until the login screen is active or the program asks to
    // exit.
    while (!application.exitStatus && !(active && active->objectName() == "ne_co_sc")) {
        QCoreApplication::processEvents();
        active = application.mainWindow().activeScreen();
    }
    paintScreens();
    return application.exitStatus.value_or(EXIT_SUCCESS);
}

} // namespace

// The default place is that of the constructing line, so a row in benchmarks/core.cpp gets the
// area core.
Benchmark::Benchmark(QString name, double budget, std::function<void(Bench&)> body, std::source_location place)
    : area(QFileInfo(place.file_name()).baseName()), name(std::move(name)), budget(budget), body(std::move(body))
{
    // The address is kept, so a Benchmark must stay in place for the whole run.
    all().push_back(this);
}

std::vector<const Benchmark*>& Benchmark::all()
{
    // A local static is built at first use, so it is there for rows constructed before the globals
    // of this file.
    static std::vector<const Benchmark*> listed;
    return listed;
}

void require(bool holds, const QString& expectation)
{
    if (!holds)
        throw std::runtime_error("Expected " + expectation.toStdString() + ".");
}

void paintScreens()
{
    // processEvents() leaves deferred deletions waiting when no event loop is running, so they are
    // sent first. grab() then draws the whole widget, though there is no display.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (Screen* active = goapp().mainWindow().activeScreen())
        active->grab();
}

int main(int argc, char* argv[])
{
    // Qt reads this when the application object is made, so it must be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules("default.warning=false"); // of what windows cannot do without a display
    cApplication application(argc, argv);
    application.mainWindow().show();
    if (QApplication::arguments().contains(untilLoginOption))
        return startUntilLogin(application);

    installScreens(allScreens);
    const QTemporaryDir workingFolder;
    // The exported file is written here, and the child process started by core.cpp inherits this
    // folder, which is deleted at the end.
    QDir::setCurrent(workingFolder.path());
    try {
        // Without an argument value(1) is empty, which matches every row and adds the further
        // series.
        return runBenchmarks(QApplication::arguments().value(1)) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
