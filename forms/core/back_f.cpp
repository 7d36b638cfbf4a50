#include "libs/look.h"
#include "libs/screens/screen.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

/// The background behind every other screen, with the logo and a clock.
class back_f : public Screen {
public:
    back_f() : Screen({}, Frame::Background) {}

private:
    void build() override
    {
        setFocusPolicy(Qt::ClickFocus);
        auto* logo = new QLabel;
        logo->setPixmap(picture("logo.png"));
        auto* clock = new QLabel(DateTime::now().text());
        clock->setObjectName("heading");
        clock->setAccessibleName("Clock");

        auto* panel = new QWidget;
        panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* corner = new QVBoxLayout(panel);
        corner->addStretch();
        corner->addWidget(logo, 0, Qt::AlignRight);
        corner->addWidget(clock, 0, Qt::AlignRight);
        addWidget(panel);

        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, clock, [clock] { clock->setText(DateTime::now().text()); });
        timer->start(100);
    }

    void escape() override {}

    /// The only way to the command that empties the database: no menu offers it.
    void keyPressEvent(QKeyEvent* key) override
    {
        constexpr QChar hiddenKey(230); // Alt+0230
        if (key->text() == hiddenKey && CheckUser())
            handle([] { openDirectly("get_pass_f", {"Delete_Data_All"}); });
        else
            Screen::keyPressEvent(key);
    }
};

template std::unique_ptr<Screen> makeScreen<back_f>();
