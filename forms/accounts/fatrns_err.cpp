#include "libs/guard.h"
#include "libs/report_output.h"
#include "libs/screens/screen.h"
#include "progs/accounts/repairs.h"
#include "progs/core/schema_upgrade.h"

/// Lists the documents whose debits and credits differ, and writes them to a spreadsheet when it is closed.
class Fatrns_Err : public Screen {
public:
    Fatrns_Err() : Screen("Check Error in Accounts", Frame::Modal) {}

private:
    bool mayOpen() override
    {
        if (othersHaveClosed())
            documents = unbalancedDocuments();
        return documents.has_value();
    }

    void build() override
    {
        addNote(QString("Documents whose debits and credits differ: %1").arg(documents->size()));
        addGrid("Documents",
                {{"Book Type", "book_type", 10},
                 {"Ref. No.", "ref_no", 10},
                 {"Date", "date", 20, Kind::DateTime},
                 {"Dr Amount", "dr_amount", 16},
                 {"Cr Amount", "cr_amount", 16}},
                14)
            ->setRows(*documents);
        addCloseButton();
    }

    void closeEvent(QCloseEvent*) override
    {
        hide();
        guarded([this] {
            if (writeSpreadsheet("err_records.xls", *documents, spreadsheet::Format::XL5))
                showStatusAndWait("Date Export To ERR_RECORDS.XLS");
        });
    }

    std::optional<ResultSet> documents;
};

template std::unique_ptr<Screen> makeScreen<Fatrns_Err>();
