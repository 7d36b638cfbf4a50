/*
 * Keeps a picture as hexadecimal text in one column of its owner's row and turns it back into
 * bytes, so that the bytes FF D8 are stored as "FFD8".
 */
#include "progs/fleet/pictures.h"

#include "progs/funcpr/row_builders.h"

bool storePicture(const PictureColumn& place, const QString& key, const QByteArray& bytes)
{
    const QString digits = QString::fromLatin1(bytes.toHex().toUpper());
    return unitOfWork([&] {
        if (!anyRow(place.master, keyIs(place.key, key)))
            return refuse(place.notFound);
        // The insert runs only when the update met no row, and not for empty bytes, since a
        // missing row already means no picture.
        const auto changed = Update_On_Sql(place.table, {{place.column, digits}}, keyIs(place.key, key));
        return changed && (*changed > 0 || bytes.isEmpty() ||
                           Insert_On_Sql(place.table, {{place.key, key}, {place.column, digits}}));
    });
}

QByteArray readPicture(const PictureColumn& place, const QString& key)
{
    const auto rows =
        RunOnSql("select " + quoted(place.column) + " from " + place.table + where(keyIs(place.key, key)), place.table);
    if (!rows)
        return {};
    const QByteArray digits = rows->firstOrBlank().at(0).text().trimmed().toLatin1();
    const QByteArray bytes = QByteArray::fromHex(digits); // which passes over whatever is not a digit
    // A skipped character or an odd count of digits shows here: "FFXD8" decodes to FF D8, which
    // gives back "ffd8" and so differs.
    if (bytes.toHex().compare(digits, Qt::CaseInsensitive) != 0) {
        DispMess("The stored picture is damaged and cannot be shown.");
        return {};
    }
    return bytes;
}
