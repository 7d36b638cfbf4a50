#include "platform/spreadsheet/workbook.h"

#include "platform/spreadsheet/bytes.h"
#include "platform/values/windows_1252.h"

#include <array>
#include <bit>

namespace spreadsheet {
namespace {

constexpr int rowsPerSheet = 16384 - 1; // below the column names
constexpr int longestText = 255;
constexpr u16 westernCodePage = 1252;
constexpr u16 columnWidth = 15 * 256;

enum Style : u8 { General, Amount, Day, Moment };
constexpr std::array numberFormats{"General", "0.00", "dd/mm/yyyy", "dd/mm/yyyy hh:mm:ss"};

/// The numbers of the records. Where Excel 5 has another form of one, `newer` gives its number.
enum Record : u16 {
    Dimensions = 0x00,
    Number = 0x03,
    Label = 0x04,
    Boolean = 0x05,
    Begin = 0x09,
    End = 0x0A,
    NumberFormat = 0x1E,
    OldColumnWidth = 0x24,
    Font = 0x31,
    BookWindow = 0x3D,
    SheetWindow = 0x3E,
    CodePage = 0x42,
    OldCellFormat = 0x43,
    ColumnInfo = 0x7D,
    Sheet = 0x85,
    CellFormat = 0xE0,
    NewBegin = 0x809,
    NewNumberFormat = 0x41E,
    NamedStyle = 0x293
};

constexpr u16 newer(Record record)
{
    return 0x200 | record;
}

class Writer {
public:
    explicit Writer(Format format) : m_isOld(format == Format::XLS) {}

    QByteArray bytes;

    template <class... Numbers>
    void record(u16 type, Numbers... numbers)
    {
        put(bytes, type, u16((sizeof(Numbers) + ... + 0)), numbers...);
    }

    /// A record that ends in a text after its length.
    template <class Length = u8, class... Numbers>
    void textRecord(u16 type, const QByteArray& text, Numbers... numbers)
    {
        put(bytes, type, u16((sizeof(Numbers) + ... + sizeof(Length)) + text.size()), numbers..., Length(text.size()));
        bytes += text;
    }

    void cells(const ResultSet& rows, int from, int to)
    {
        const auto columns = u16(rows.columns().size());
        for (u16 column = 0; column < columns; ++column)
            cell(0, column, rows.columns()[column].name);
        for (int row = from; row < to; ++row) {
            for (u16 column = 0; column < columns; ++column)
                cell(u16(row - from + 1), column, rows[row].at(column));
        }
    }

    static constexpr u16 firstCellFormat = 15; // after the formats of the styles, in Excel 5

private:
    void cell(u16 row, u16 column, const Value& value)
    {
        switch (value.kind()) {
        case Kind::Text:
            return text(row, column, value.text());
        case Kind::Flag:
            return m_isOld ? record(Boolean, row, column, u16(0), u8(0), u8(value.flag()), u8(0))
                           : record(newer(Boolean), row, column, firstCellFormat, u8(value.flag()), u8(0));
        case Kind::Date:
        case Kind::DateTime: {
            const DateTime moment = value.dateTime();
            const double days = double(QDate(1899, 12, 30).daysTo(moment.date()));
            return number(row, column, days + moment.time().msecsSinceStartOfDay() / 86'400'000.0,
                          moment.isMidnight() ? Day : Moment);
        }
        default:
            return number(row, column, double(value.money().paise()) / 100,
                          value.kind() == Kind::Amount ? Amount : General);
        }
    }

    void text(u16 row, u16 column, const QString& text)
    {
        if (text.isEmpty())
            return;
        const QByteArray encoded = toWindows1252(QStringView(text).left(longestText));
        if (m_isOld)
            textRecord(Label, encoded, row, column, u16(0), u8(0));
        else
            textRecord<u16>(newer(Label), encoded, row, column, firstCellFormat);
    }

    void number(u16 row, u16 column, double number, Style style)
    {
        if (m_isOld)
            record(Number, row, column, u8(style), u8(style), u8(0), std::bit_cast<quint64>(number));
        else
            record(newer(Number), row, column, u16(firstCellFormat + style), std::bit_cast<quint64>(number));
    }

    bool m_isOld;
};

QByteArray excel2Worksheet(const ResultSet& rows)
{
    Writer out(Format::XLS);
    out.record(Begin, u16(2), u16(0x10));
    out.record(CodePage, westernCodePage);
    out.textRecord(Font, "Arial", u16(200), u16(0));
    for (const char* format : numberFormats)
        out.textRecord(NumberFormat, format);
    for (size_t style = 0; style < numberFormats.size(); ++style)
        out.record(OldCellFormat, u8(0), u8(0), u8(style), u8(0));
    out.record(OldColumnWidth, u8(0), u8(rows.columns().size()), columnWidth);
    out.record(Dimensions, u16(0), u16(rows.size() + 1), u16(0), u16(rows.columns().size()));
    out.cells(rows, 0, rows.size());
    out.record(End);
    return out.bytes;
}

void writeGlobals(Writer& out)
{
    constexpr u16 firstOwnFormat = 164;
    const auto cellFormat = [&](u16 numberFormat, u16 type, u16 alignment) {
        out.record(CellFormat, u16(0), numberFormat, type, alignment, u32(0x20C0), u32(0));
    };
    out.record(NewBegin, u16(0x500), u16(0x05), u16(0x096C), u16(0x07C9));
    out.record(CodePage, westernCodePage);
    out.record(BookWindow, u16(0), u16(0), u16(16000), u16(9000), u16(0x38), u16(0), u16(0), u16(1), u16(600));
    for (int font = 0; font < 4; ++font)
        out.textRecord(Font, "Arial", u16(200), u16(0), u16(0x7FFF), u16(400), u16(0), u32(0));
    for (size_t style = Amount; style < numberFormats.size(); ++style)
        out.textRecord(NewNumberFormat, numberFormats[style], u16(firstOwnFormat + style));
    for (int style = 0; style < Writer::firstCellFormat; ++style)
        cellFormat(0, 0xFFF5, 0x0020);
    for (size_t style = 0; style < numberFormats.size(); ++style)
        cellFormat(style == General ? 0 : u16(firstOwnFormat + style), 0x0001, 0x0420);
    out.record(NamedStyle, u16(0x8000), u8(0), u8(0xFF));
}

QByteArray excel5Workbook(const ResultSet& rows)
{
    Writer out(Format::XL5);
    writeGlobals(out);
    const int sheets = std::max(1, (rows.size() + rowsPerSheet - 1) / rowsPerSheet);
    std::vector<qsizetype> offsetPlaces; // filled in once each sheet's start is known
    for (int sheet = 0; sheet < sheets; ++sheet) {
        offsetPlaces.push_back(out.bytes.size() + 4);
        out.textRecord(Sheet, "Sheet" + QByteArray::number(sheet + 1), u32(0), u16(0));
    }
    out.record(End);

    for (int sheet = 0; sheet < sheets; ++sheet) {
        const int from = sheet * rowsPerSheet;
        const int to = std::min(from + rowsPerSheet, rows.size());
        qToLittleEndian(u32(out.bytes.size()), out.bytes.data() + offsetPlaces[sheet]);
        out.record(NewBegin, u16(0x500), u16(0x10), u16(0x096C), u16(0x07C9));
        out.record(ColumnInfo, u16(0), u16(rows.columns().size()), columnWidth, Writer::firstCellFormat, u16(0),
                   u16(0));
        out.record(newer(Dimensions), u16(0), u16(to - from + 1), u16(0), u16(rows.columns().size()), u16(0));
        out.cells(rows, from, to);
        out.record(newer(SheetWindow), u16(sheet == 0 ? 0x06B6 : 0x00B6), u16(0), u16(0), u32(0));
        out.record(End);
    }
    return compoundFile("Book", std::move(out.bytes));
}

} // namespace

LostLetters lostLetters(const ResultSet& rows)
{
    LostLetters lost;
    for (const Row& row : rows) {
        for (size_t column = 0; column < rows.columns().size(); ++column) {
            const Value& value = row.at(column);
            if (value.kind() != Kind::Text)
                continue;
            const QString text = value.text();
            if (text.size() <= longestText && fromWindows1252(toWindows1252(text)) == text)
                continue;
            if (lost.cells++ == 0) {
                lost.first = text;
                lost.column = rows.columns()[column].name;
            }
        }
    }
    return lost;
}

QByteArray fileOf(const ResultSet& rows, Format format)
{
    return format == Format::XLS && rows.size() <= rowsPerSheet ? excel2Worksheet(rows) : excel5Workbook(rows);
}

} // namespace spreadsheet
