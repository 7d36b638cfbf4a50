#include "platform/database/packed_rows.h"

namespace {

// Values are parted by the unit separator. A value begins with `present`, and a NULL is an empty piece. Inside a text,
// the escape character stands for itself or for the separator, as the letter after it says.
constexpr QChar separator = u'\x1f';
constexpr QChar escape = u'\x1b';
constexpr QChar present = u'=';
constexpr QChar escapedEscape = u'e';
constexpr QChar escapedSeparator = u'u';

bool isText(Kind kind)
{
    return kind == Kind::Text;
}

/// As a literal of SQL: none of these characters needs quoting.
QString literal(std::initializer_list<QChar> characters)
{
    return u'\'' + QString(characters.begin(), qsizetype(characters.size())) + u'\'';
}

QString pieceOf(const Dialect& dialect, const PackedColumn& column)
{
    const Kind kind = column.column.kind;
    if (kind == Kind::LongText || kind == Kind::RowVersion)
        throw std::logic_error("A long text or a row version cannot be packed.");
    QString text = kind == Kind::Date || kind == Kind::DateTime ? dialect.momentAsText(column.expression)
                                                                : dialect.asText(column.expression);
    if (isText(kind)) { // letter for letter, since a collation may take no notice of these characters
        text = "replace(replace(" + dialect.exactText(text) + ", " + literal({escape}) + ", " +
               literal({escape, escapedEscape}) + "), " + literal({separator}) + ", " +
               literal({escape, escapedSeparator}) + ")";
    }
    return "coalesce(" + dialect.joined({literal({present}), text}) + ", '')";
}

QString unescaped(QStringView piece)
{
    QString text;
    text.reserve(piece.size());
    for (qsizetype at = 0; at < piece.size(); ++at) {
        if (piece[at] == escape && at + 1 < piece.size())
            text += piece[++at] == escapedSeparator ? separator : escape;
        else
            text += piece[at];
    }
    return text;
}

Value valueOf(QStringView piece, Kind kind)
{
    if (piece.isEmpty())
        return {};
    piece = piece.sliced(1); // past `present`
    bool isNumber = false;
    switch (kind) {
    case Kind::Text:
        return piece.contains(escape) ? unescaped(piece) : piece.toString();
    case Kind::Date:
        return DateTime::fromIso(piece).date();
    case Kind::DateTime:
        return DateTime::fromIso(piece);
    case Kind::Amount:
        if (const std::optional<Money> amount = Money::parse(piece))
            return *amount;
        break;
    case Kind::Whole:
    case Kind::Assigned:
        if (const qint64 number = piece.toLongLong(&isNumber); isNumber)
            return number;
        break;
    case Kind::Flag: // a number, or a server's "true"
        return piece.toLongLong(&isNumber) != 0 || piece.startsWith(u't', Qt::CaseInsensitive);
    default:
        break;
    }
    return Value(piece.toString()).as(kind);
}

} // namespace

QString packedSelectList(const Dialect& dialect, const std::vector<PackedColumn>& columns)
{
    QStringList pieces;
    for (const PackedColumn& column : columns) {
        if (!dialect.packsLongAnswers())
            pieces << column.expression + " as " + quoted(column.column.name);
        else if (pieces.isEmpty())
            pieces << pieceOf(dialect, column);
        else
            pieces << literal({separator}) << pieceOf(dialect, column);
    }
    return dialect.packsLongAnswers() ? dialect.joined(pieces) + " as packed" : pieces.join(", ");
}

ResultSet unpacked(ResultSet packed, const std::vector<PackedColumn>& columns)
{
    if (packed.columns().size() != 1 || packed.columns()[0].name != "packed") { // read as they are
        for (const PackedColumn& column : columns) {
            if (findColumn(packed.columns(), column.column.name)->kind != column.column.kind)
                packed.convertColumn(column.column);
        }
        return packed;
    }
    Columns unpackedColumns;
    for (const PackedColumn& column : columns)
        unpackedColumns.push_back(column.column);
    ResultSet rows(std::move(unpackedColumns));
    // Long answers repeat their dates from row to row, and their names again and again: such rows share one copy.
    QString lastText;
    std::vector<QStringView> lastPieces(columns.size());
    for (Row& packedRow : packed) {
        QString text = std::exchange(packedRow.at(0), Value()).text(); // the packed rows go as they are read
        rows.append();
        Row& row = rows.back();
        const Row* lastRow = rows.size() > 1 ? &rows[rows.size() - 2] : nullptr;
        qsizetype at = 0;
        for (size_t place = 0; place < columns.size(); ++place) {
            at = std::min(at, text.size());
            qsizetype end = text.indexOf(separator, at);
            if (end < 0)
                end = text.size();
            const QStringView piece = QStringView(text).sliced(at, end - at);
            at = end + 1;
            if (!lastRow || piece != lastPieces[place])
                row.at(place) = valueOf(piece, columns[place].column.kind);
            else
                row.at(place) = lastRow->at(place);
            lastPieces[place] = piece;
        }
        lastText = std::move(text); // which the pieces just read look into
    }
    return rows;
}
