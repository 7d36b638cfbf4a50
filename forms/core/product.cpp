#include "forms/core/product.h"

#include "libs/look.h"

#include <QLabel>

QString addProductPanel(Screen& screen)
{
    ResultSet software = UseTable("software");
    if (software.empty())
        software.append({{"comp_name", "Korvex"}});
    const QString name = software[0]["soft_name"].text().trimmed();

    screen.addNote()->setPixmap(picture("logo.png"));
    screen.addHeading(name);
    screen.addNote("Books and fleet records of")->setMinimumWidth(320);
    screen.addNote(software[0]["comp_name"].text())->setObjectName("figure");
    return name;
}
