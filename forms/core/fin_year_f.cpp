#include "libs/screens/master_screen.h"
#include "progs/core/financial_years.h"

#include <QLineEdit>

/// The financial years. Adding one makes its tables, and deleting one drops them.
class fin_year_f : public MasterScreen {
public:
    fin_year_f()
        : MasterScreen("Financial Year Maintanance",
                       {.tablename = "fin_year", .tableorderby = "fin_year", .tablekeyfieldname = "fin_year"},
                       Frame::Modal)
    {
    }

private:
    bool mayOpen() override { return CheckUser() || refuse("Access Denied."); }

    void build() override
    {
        group("Financial Year", 3);
        year = unique(addText("Financial Year", "fin_year")->required()->onValue([this] { return isValidYear(); }));
        static_cast<QLineEdit*>(year->widget())->setValidator(makeValidator(this, shapeYear));
        addWhole("Code", "fin_code")->shownOnly();
        addCheck("Default", "defa_comp");
        searchBy({year});
    }

    /// Four digits, a hyphen that types itself, and four digits.
    static bool shapeYear(QString& typed, int& caret)
    {
        if (typed.size() > 4 && !typed.contains(u'-')) {
            typed.insert(4, u'-');
            caret += caret > 4 ? 1 : 0;
        }
        const auto isYearSoFar = [](const QString& part) {
            return part.size() <= 4 &&
                   std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        };
        return isYearSoFar(typed.section(u'-', 0, 0)) && isYearSoFar(typed.section(u'-', 1));
    }

    int beginning() const { return year->text().left(4).toInt(); }

    bool isValidYear()
    {
        // A year runs from April to March: any other span would overlap its neighbours' postings, or hold no day.
        const bool valid =
            year->text().size() == 9 && beginning() > 0 && year->text().right(4).toInt() == beginning() + 1;
        return valid || year->refuse("Invalid Financial Year");
    }

    bool beforeSave() override
    {
        return isediting() || !codeOfYearBeginning(beginning() - 1).isEmpty() ||
               refuse("Unable to add Financial Year.");
    }

    bool afterSave() override
    {
        return isediting() || createYearTables(codeOfYearBeginning(beginning() - 1), row()["fin_code"].text());
    }

    /// A year is made as a copy of the one before it, so without any none could be added.
    bool isNotTheOnlyYear() const
    {
        return anyRow("fin_year", {"fin_code <> ?", {stored()["fin_code"]}}) ||
               refuse("Access Denied to delete the only Financial Year.");
    }

    bool confirmDelete() override
    {
        if (stored()["fin_code"].text() == state()._comp_path)
            return refuse("Access Denied to delete current Financial Year.");
        return isNotTheOnlyYear() &&
               askYesNo("All data will be lost of this Financial Year. Are you sure wants to delete?");
    }

    bool beforeDelete() override { return isNotTheOnlyYear() && dropYearTables(stored()["fin_code"].text()); }

    Field* year = nullptr;
};

template std::unique_ptr<Screen> makeScreen<fin_year_f>();
