/*
 * Turns card payments from the fleet's service into numbered, posted receipts. The constructor
 * settles where the period starts and whether it reaches into the year before; book() then gives
 * each payment its own unit of work, in which bookPayment() finds the payer, picks the year and
 * writes the receipt. A payment booked or found already booked moves last_credit_dt to its time,
 * and a later import starts from that.
 */
#include "progs/fleet/card_payments.h"

#include "progs/accounts/chart.h"
#include "progs/core/financial_years.h"
#include "progs/fleet/posting_rules.h"
#include "progs/funcpr/posting_engine.h"
#include "progs/funcpr/row_builders.h"
#include "progs/funcpr/turns.h"

namespace {

const QString cardReceiptType = "CARD";

bool isImported(const Row& payment)
{
    // Other years are searched too, because the receipt may have been booked in the year before or
    // while another year was chosen.
    return std::ranges::any_of(tablesOfEveryYear("payment_receipt"), [&](const QString& receipts) {
        // An old year may lack the column.
        return CreateCursor(receipts).has("server_id") && anyRow(receipts, keyIs("server_id", payment["id"]));
    });
}

/// Whoever had the cab when the payment was made, or else has it now; "" when there is nobody.
QString payerOf(const Row& payment)
{
    const QString vehicle = payment["vehicleno"].text();
    for (const InForce& rule : {InForce::at(payment["server_rec_datetime"].dateTime()), InForce::current()}) {
        // These conditions filter before issuesInForceQuery() ranks the issues, so one without a
        // driver gives way to an older one in force that has a driver.
        const Sql issues = Sql::all({rule.condition, keyIs("ltrim(rtrim(veh_no))", vehicle), "driver <> ''"});
        for (const Row& issue : requireRows(issuesInForceQuery({issues}) + orderBy("iss_no desc"))) {
            if (issue["veh_no"].text().trimmed() == vehicle) // the database takes no notice of case
                return issue["driver"].text();
        }
    }
    return {};
}

/// Names a payment that is not booked, with all that a clerk needs to enter it by hand.
bool passOver(const Row& payment, const QString& reason)
{
    DispMess("Unable to update Credit Card payment of Vehicle : " + payment["vehicleno"].text() + u' ' + reason +
             "\nAmount : " + payment["amount"].text() + ", Time : " + payment["server_rec_datetime"].dateTime().text() +
             ", ID : " + payment["id"].text());
    // True lets book() go on to the next payment.
    return true;
}

bool addReceipt(const Row& payment, const Value& br_code, const QString& account, const QString& driver,
                const QString& yearCode)
{
    const QString table = yearTable("payment_receipt", yearCode);
    const Row known{{"voucher_dt", payment["server_rec_datetime"]},
                    {"br_code", br_code},
                    {"rec_type", cardReceiptType},
                    {"rec_sl_no", GiveNewRecId(table, "rec_sl_no", keyIs("rec_type", cardReceiptType))},
                    {"payment_mode", paymentMode::card},
                    {"payment_type", paymentType::scheme},
                    {"ac_desc", account},
                    {"veh_no", payment["vehicleno"]},
                    {"driver", driver},
                    {"amount", payment["amount"]},
                    {"server_id", payment["id"]}};
    const auto number = insertNumbered(table, known, "voucher_no");
    if (!number)
        return false;
    Row receipt = CreateCursor(table).appendFrom(known);
    receipt["voucher_no"] = *number;
    return postImportedReceipt(receipt, yearCode);
}

bool markImported(const Row& payment)
{
    // The time is written without comparing it with the stored one, so payments must come oldest
    // first, as cardPayments() sorts them, for the latest to remain.
    return Update_On_Sql("company", {{"last_credit_dt", payment["server_rec_datetime"]}}).has_value();
}

} // namespace

CardImport::CardImport(const DateTime& lastImported, const DateTime& end) : m_start(state()._fi_st_dt)
{
    const QDate yearBeforeBegins = state()._fi_st_dt.addYears(-1);
    if (lastImported < yearBeforeBegins || lastImported > end)
        return;
    // With a year from 1 April 2024, a last import on 10 March 2024 starts the period there if the
    // year before has a code; without one, the period starts on 1 April.
    if (lastImported < m_start)
        m_yearBefore = codeOfYearBeginning(yearBeforeBegins.year());
    if (lastImported >= m_start || !m_yearBefore.isEmpty())
        m_start = lastImported;
}

bool CardImport::book(const ResultSet& payments) const
{
    const Row branch = UseTable("branch", {}, "br_code").firstOrBlank();
    // Without a branch or its credit account nothing is booked, yet true lets the caller go on to
    // the odometer readings.
    if (branch["br_code"].isEmpty() || branch["credit_ac"].isEmpty())
        return true;
    Turns turns;
    return std::ranges::all_of(payments, [&](const Row& payment) {
        turns.giveWay();
        return unitOfWork([&] { return bookPayment(payment, branch); });
    });
}

bool CardImport::bookPayment(const Row& payment, const Row& branch) const
{
    // Asked inside the unit of work, since another workstation may have booked the payment while
    // the service was answering.
    if (isImported(payment))
        return markImported(payment);

    QString driver = payerOf(payment);
    if (driver.isEmpty())
        return passOver(payment, "becuase Vehicle is not issued to any driver.");
    if (const Money amount = payment["amount"].money(); amount.isNegative() || amount > largestPosting)
        return passOver(payment, "because its amount is " + payment["amount"].text());
    // The service may answer with a payment from before the period asked, which can lie before the books begin.
    if (payment["server_rec_datetime"].date() < firstDayOfTheBooks())
        return passOver(payment, "because no financial year can hold its day.");

    QString account = branch["credit_ac"].text();
    QString yearCode = state()._comp_path;
    // The year before may know both ledgers by older names, so each is replaced by its name there
    // before the receipt is written.
    if (!m_yearBefore.isEmpty() && payment["server_rec_datetime"].date() < state()._fi_st_dt) {
        yearCode = m_yearBefore;
        for (QString* ledger : {&account, &driver}) {
            const QString nameThen = nameInYear(*ledger, yearCode);
            if (nameThen.isEmpty())
                return passOver(payment, "because the year before has no ledger " + *ledger + u'.');
            *ledger = nameThen;
        }
    }
    // The mark follows the receipt, so a failed posting leaves last_credit_dt alone.
    return addReceipt(payment, branch["br_code"], account, driver, yearCode) && markImported(payment);
}
