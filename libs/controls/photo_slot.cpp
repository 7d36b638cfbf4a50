/*
 * Lays out a caption with three buttons and carries out what each does to one stored picture. A
 * click reads the key field's text at that moment and passes it, with the picture column, to one
 * of three free functions. These go straight to storePicture and readPicture, and nothing is kept
 * between clicks. To be viewed, a picture is first written out as image.jpg.
 */
#include "libs/controls/photo_slot.h"

#include "libs/dialogs.h"
#include "libs/screens/screen.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QUrl>

namespace {

void attachPicture(const PictureColumn& column, const QString& key)
{
    const QString path = askForFile({"JPG pictures (*.jpg *.jpeg *.JPG *.JPEG)", "Open Image File"});
    if (path.isEmpty())
        return;
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // Empty bytes would mean removal to storePicture, so an empty file is refused like one that
    // cannot be opened. The error test adds a read that broke off part-way.
    if (bytes.isEmpty() || file.error() != QFile::NoError)
        return DispMess("Unable to read " + path);

    showStatus("Updating ...");
    showStatus(storePicture(column, key, bytes) ? "Updated" : "");
}

void showPicture(const PictureColumn& column, const QString& key)
{
    const QByteArray bytes = readPicture(column, key);
    if (bytes.isEmpty())
        return;
    // QSaveFile replaces image.jpg only on commit(), so a failed write leaves the earlier one
    // whole.
    QSaveFile file("image.jpg");
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return DispMess("Unable to write image.jpg : " + file.errorString());
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file.fileName()).absoluteFilePath())))
        DispMess("Unable to open image.jpg in a picture viewer.");
}

void removePicture(const PictureColumn& column, const QString& key)
{
    if (askYesNo("Are sure wants to remove picture?"))
        storePicture(column, key, {});
}

} // namespace

void PhotoSlot::enableWhen(const Condition& condition) const
{
    for (Button* button : {attach, show, remove})
        button->enabledWhen(condition);
}

PhotoSlot addPhotoSlot(Screen& screen, const QString& caption, const PictureColumn& column, const Field* key,
                       bool stacked)
{
    auto* strip = new QWidget;
    auto* layout = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, strip);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    auto* label = new QLabel(caption);
    label->setObjectName("figure");
    label->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(label, 0, stacked ? Qt::AlignHCenter : Qt::AlignRight);
    screen.addWidget(strip);

    const auto add = [&](const QString& text, void (*action)(const PictureColumn&, const QString&)) {
        // Copies what it needs, since it outlives this call; only the key field is held by pointer
        // and must live as long as the button.
        auto* button = new Button(screen, text, [=] {
            if (!key->isEmpty())
                action(column, key->text());
        });
        button->widget()->setAccessibleName(caption + ": " + text);
        layout->addWidget(button->widget());
        screen.enlistAfterBar(button);
        return button;
    };
    // A braced list is evaluated from left to right, which fixes the order of the buttons on the
    // strip.
    return {add("Attach Picture", attachPicture), add("Show Picture", showPicture),
            add("Remove Picture", removePicture)};
}
