/*
 * Enters vouchers for vehicle documents, each line giving a vehicle, a document type, its dates
 * and an amount. The voucher handling comes from ExpenseScreen, and the overrides here supply the
 * extra fields, the line rules and the steps after a save. A new voucher renews the dates in the
 * vehicle master as part of afterSave, while an edited one does so in saved, once the user agrees.
 */
#include "forms/upkeep/expense_screen.h"

/// What is paid for the documents of the operator's own vehicles. It renews their dates in the vehicle master.
class vd_exp_f : public ExpenseScreen {
public:
    vd_exp_f()
        : ExpenseScreen(
              {.caption = "Vehicle Document Expenses",
               .book = documentExpenses,
               .order = "vd_no",
               .numberDescription = "Sl No.",
               .payingLedgers = Sql::any({keyIs("grsubdesc", "Cash In Hand"), contains("grsubdesc", "Sundry Cred"),
                                          contains("grsubdesc", "Bank")})})
    {
    }

private:
    void build() override
    {
        // The base build comes first because amount and lines are inherited and are used straight
        // after it.
        ExpenseScreen::build();
        // Leaving the amount of a half-filled line does not refresh the total.
        amount->onLeave([this] {
            if (isComplete(lines->line()))
                showTotal();
        });
        lines->growsWhen(isComplete);
    }

    void addReference() override
    {
        addText("Chq.No.", "chq_no");
        addDate("Chq Dt.", "chq_dt");
    }

    void addLineColumns() override
    {
        type = lines->addCombo("Document", "ch_type", namesFrom("ch_type", "ch_type"));
        lines->addText("Remarks", "remarks")->sized(30);
        issued = lines->addDate("Issue Dt.", "from_dt");
        validTill = lines->addDate("Validity Dt.", "to_dt");
    }

    // A line with a vehicle, a document and both dates but no amount is still incomplete.
    static bool isComplete(const Row& line)
    {
        const auto needed = {"veh_no", "ch_type", "from_dt", "to_dt", "amt"};
        return std::none_of(needed.begin(), needed.end(), [&](const char* column) { return line[column].isEmpty(); });
    }

    bool checkLine() override
    {
        if (type->isEmpty())
            return type->refuse("Document Type can't be left blank.");
        if (issued->isEmpty())
            return issued->refuse("From Date can't be left blank.");
        if (validTill->isEmpty())
            return validTill->refuse("To Date can't be left blank.");
        // Equal dates pass, so a document may be valid for a single day.
        if (validTill->date() < issued->date())
            return validTill->refuse("Invalid To Date.");
        // Zero and negative amounts are refused along with blank ones.
        return amount->money().isPositive() || amount->refuse("Amount can't be left blank.");
    }

    bool afterSave() override
    {
        // Editing skips the update here because saved asks about it.
        return ExpenseScreen::afterSave() && (isediting() || updateDocumentDates(row()["vd_no"].whole()));
    }

    /// An edited voucher may be an old one, whose documents have been renewed again since.
    void saved(const Row& written, bool added) override
    {
        if (!added && askYesNo("Wants to Update Master?"))
            updateDocumentDates(written["vd_no"].whole());
    }

    QString logLine(Change change) const override
    {
        return change == Change::Edited ? "Vehicle Document Expenses Editing : " + stored()["vd_no"].text()
                                        : ExpenseScreen::logLine(change);
    }

    Field* type = nullptr;
    Field* issued = nullptr;
    Field* validTill = nullptr;
};

template std::unique_ptr<Screen> makeScreen<vd_exp_f>();
