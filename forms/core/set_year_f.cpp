#include "libs/application.h"
#include "libs/main_window.h"
#include "libs/screens/screen.h"
#include "progs/core/financial_years.h"
#include "progs/fleet/default_year_jobs.h"

/// The choice of the year to work in.
class set_year_f : public Screen {
public:
    set_year_f() : Screen({}, Frame::BareModal) {}

private:
    void build() override
    {
        companyName = companyRow()["comp_name"].text().trimmed();
        addHeading("Set Financial Year");
        years = addGrid("Financial Year", {{"Financial Year", "fin_year", 24}, {"Code", "fin_code", 8}}, 6);
        years->setRows(UseTable("fin_year", {}, "fin_year"));
        years->onChoose([this](const Row&) { setYear(); });
        if (const Row* preselected = years->rows().find("defa_comp", true))
            years->moveTo(int(preselected - &years->rows()[0]));
        AddUserDet("Set Financial Year");

        addButton("&Set", [this] { setYear(); });
    }

    /// A screen belongs to the year in which it was opened.
    static bool closeOpenScreens()
    {
        const std::vector<Screen*> screens = goapp().mainWindow().openScreens();
        if (const auto busy = std::ranges::find_if(screens, &Screen::holdsUnsavedEntry); busy != screens.end())
            return refuse((*busy)->windowTitle() +
                          " holds an unsaved entry.\nSave or cancel it before choosing another year.");
        std::ranges::for_each(screens, &Screen::dismiss);
        return true;
    }

    void setYear()
    {
        const Row* year = years->currentRow();
        if (!year)
            return years->focus();
        if (!anyRow("fin_year", keyIs("fin_code", (*year)["fin_code"]))) // deleted at another workstation meanwhile
            return DispMess("Financial Year not found.");

        const bool isAnother =
            (*year)["fin_code"].text() != state()._comp_path || (*year)["fin_year"] != state()._fin_year;
        if (isAnother && !closeOpenScreens())
            return;
        chooseYear(*year);
        goapp().mainWindow().setWindowTitle(state().software_name + " - " + companyName + " - [" + state()._fin_year +
                                            "]");
        AddUserDet("Set Financial Year : " + state()._fin_year);
        if ((*year)["defa_comp"].flag() && !runDefaultYearJobs())
            return;

        dismiss();
        openDirectly("alert");
    }

    QString companyName;
    DataGrid* years = nullptr;
};

template std::unique_ptr<Screen> makeScreen<set_year_f>();
