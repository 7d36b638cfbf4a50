#include "libs/look.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmapCache>
#include <QProxyStyle>

namespace {

constexpr const char* styleSheet = R"(
    QLineEdit, QPlainTextEdit { background: white; border: 1px solid #7d98ad; border-radius: 2px; padding: 2px 3px; }
    QLineEdit:focus, QPlainTextEdit:focus { background: #fffbe0; border-color: #1f5f92; }
    QLineEdit:disabled, QPlainTextEdit:disabled { background: #e9eef2; border-color: #d3dde5; color: #4a5661; }
    QComboBox { background: white; border: 1px solid #7d98ad; border-radius: 2px; padding: 2px 3px; }
    QComboBox:focus { background: #fffbe0; border-color: #1f5f92; }
    QComboBox:disabled { background: #e9eef2; border-color: #d3dde5; color: #4a5661; }
    QComboBox::drop-down { border: none; width: 18px; }
    QComboBox::down-arrow:enabled { image: url("%4"); }
    QComboBox QLineEdit, QComboBox QLineEdit:disabled { border: none; padding: 0; background: transparent; }
    QCheckBox { padding: 1px; border: 1px solid transparent; }
    QCheckBox:focus { background: #fffbe0; border: 1px dotted #1f5f92; }
    QGroupBox { border: 1px solid #c3d5e3; border-radius: 4px; margin-top: 9px; font-weight: bold; color: #1f5f92; }
    QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
    QGroupBox#options { background: %2; border: none; margin-top: 0; padding-top: 18px; color: %3; }
    QGroupBox#options::title { top: 4px; }
    QGroupBox#options QRadioButton { color: %3; padding: 1px; border: 1px solid transparent; }
    QGroupBox#options QRadioButton:focus { border: 1px dotted %3; }
    QGroupBox#options QRadioButton::indicator { width: 8px; height: 8px; border: 3px solid %3; border-radius: 7px; background: %3; }
    QGroupBox#options QRadioButton::indicator:checked { background: #1c2731; }
    QGroupBox#untitled { margin-top: 0; }
    QTableView { background: %1; alternate-background-color: #f1f6fa; gridline-color: #dbe4eb; border: 1px solid #a9bfd0; }
    QTableView#totals { background: #e3eef7; font-weight: bold; }
    QHeaderView::section { background: %2; color: %3; font-weight: bold; border: none; border-right: 1px solid #8dbbdd; padding: 3px; }
    QHeaderView::section:vertical { background: #e3eef7; color: #b3261e; border-bottom: 1px solid #c3d5e3; padding: 0; }
    QLabel#status { background: #fff4c2; color: #2b2b2b; border: 1px solid #b89a2e; padding: 8px 14px; font-weight: bold; }
    QLabel#heading { color: #1f5f92; font-size: 17px; font-weight: bold; }
    QLabel#figure { font-weight: bold; }
    QMenuBar { background: #e3eef7; }
)";

/// A maximised screen keeps its own title bar. Qt would move that into the main window's, where it would seem to
/// belong to whichever screen is opened over it.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* more) const override
    {
        return hint == SH_Workspace_FillSpaceOnMaximize ? 1 : QProxyStyle::styleHint(hint, option, widget, more);
    }
};

QPalette palette()
{
    const QColor ink(28, 39, 49);
    QPalette colours(QColor(232, 240, 246), _b_c);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, ink);
    colours.setColor(QPalette::Base, _f_c);
    colours.setColor(QPalette::Highlight, _btn_c.darker(125));
    colours.setColor(QPalette::HighlightedText, _f_c);
    colours.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 160, 168));
    colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(70, 82, 92));
    return colours;
}

} // namespace

void SetEnvir()
{
    QFont font("Arial");
    font.setPixelSize(13);
    QApplication::setStyle(new Style);
    QApplication::setFont(font);
    QApplication::setPalette(palette());
    // Fields stay readable while disabled, but a menu entry that cannot be used has to look so.
    QPalette menus = palette();
    menus.setColor(QPalette::Disabled, QPalette::Text, menus.color(QPalette::Disabled, QPalette::ButtonText));
    QApplication::setPalette(menus, "QMenu");
    qApp->setStyleSheet(QString(styleSheet).arg(_b_c.name(), _btn_c.name(), _f_c.name(), findFile("arrow.png")) +
                        "QMenu::item:disabled, QMenuBar::item:disabled { color: #96a0a8; }");
}

QString findFile(const QString& name)
{
    static const QStringList folders{".",    "DATA", "INCLUDE", "FORMS", "GRAPHICS",
                                     "HELP", "LIBS", "MENUS",   "PROGS", "REPORTS"};
    for (const QString& root : {QString("."), QCoreApplication::applicationDirPath()}) {
        for (const QString& folder : folders) {
            for (const QString& spelling : {folder, folder.toLower()}) {
                if (const QFileInfo file(root + u'/' + spelling + u'/' + name); file.isFile())
                    return file.absoluteFilePath();
            }
        }
    }
    return {};
}

QPixmap picture(const QString& name)
{
    QPixmap loaded;
    if (!QPixmapCache::find(name, &loaded) && loaded.load(findFile(name)))
        QPixmapCache::insert(name, loaded);
    return loaded;
}
