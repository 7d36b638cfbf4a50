#pragma once

#include "benchmarks/fleet.h"
#include "progs/funcpr/statements.h"

#include <source_location>

// Budgets are multiples of F: the time in which the bare embedded engine, in the same run, sums a year's 1,000,000
// posting lines by ledger through a covering index. So they mean the same on a slow machine and on a fast one. F is
// timed again before and after each timing of a row, so that a machine busy with other work slows both alike.
//
// Each area has one file, benchmarks/<area>.cpp, which lists its rows:
//
//     const Benchmark trialBalance("Trial balance", 2, [](Bench& bench) {
//         bench.once(addSecondYear);                         // whatever is outside time() is preparation
//         ResultSet rows;
//         bench.time([&] { rows = trialBalanceOf(...); });
//         require(rows.size() > bench.cabs(), "a row for each driver");
//     });
//
// The rows of one file run in their order on one fresh copy of the fleet (see fleet.h), with SUPER working in
// 2024-2025. Every question is answered Yes, and a database error fails the row. A row may open screens, which are
// closed after it.

/// What a row works with.
class Bench {
public:
    using Action = std::function<void()>;
    using Preparation = void (*)(Bench&);

    virtual ~Bench() = default;

    /// 1,000 or 100. Scale further data by it.
    virtual int cabs() const = 0;
    /// Runs a preparation unless an earlier row has run it on this copy of the fleet.
    virtual void once(Preparation preparation) = 0;
    /// Times the action so many times, each against F just before and after it. The row's figure is the median of all
    /// its timings in F.
    virtual void time(const Action& action, int runs = 3) = 0;
    /// Makes the row's budget a multiple of the time that this action takes now, in place of a multiple of F.
    virtual void budgetAgainst(const Action& baseline) = 0;
};

/// One row of the table. Defining it at file scope lists it.
struct Benchmark {
    Benchmark(QString name, double budget, std::function<void(Bench&)> body,
              std::source_location place = std::source_location::current());

    static std::vector<const Benchmark*>& all();

    QString area; ///< the name of its file
    QString name;
    double budget;
    std::function<void(Bench&)> body;
};

/// Fails the row unless the work was really done: a quick wrong answer must not pass.
void require(bool holds, const QString& expectation);

/// Paints the screen in front, as the clerk would see it before going on. It belongs inside the timing.
void paintScreens();

/// Run with this option, dravona-bench starts as the program does and ends at the login screen.
inline const QString untilLoginOption = "--until-login";
