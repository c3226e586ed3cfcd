/*
 * Streams one worksheet part's XML and turns it into rows of strings. read checks that the root is
 * a worksheet, takes a declared width from "dimension", then hands each row under sheetData to
 * readRow. readRow places each cell by its column and gets its value from readCell, which resolves
 * shared-string indexes, inline text or stored text. read tracks the widest row, refuses sheets
 * whose rows times width pass MaxCells, and pads every kept row to the final width. Failures land
 * in m_error through fail or failed; m_sharedStrings is only a reference, so the list passed in
 * must outlive the reader.
 */
#include "WorksheetReader.h"

#include "common/StringHelpers.h"
#include "spreadsheets/CellReference.h"
#include "spreadsheets/SharedStringsReader.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Filled by titlesOf with the column's position counted from 1.
const QString UntitledColumn = QStringLiteral("Untitled Column %1");
// A sheet of 10,000 rows reports progress four times: at rows 2048, 4096, 6144 and 8192.
constexpr int ProgressStepRows = 2048;

} // namespace

WorksheetReader::WorksheetReader(const QStringList& sharedStrings)
    : m_sharedStrings(sharedStrings) {}

std::optional<SheetTable> WorksheetReader::read(const QByteArray& data, Rows rows,
                                                const Progress& progress) {
    // Cleared so errorString only ever describes the latest read.
    m_error.clear();
    QXmlStreamReader xml(data);
    SheetTable table;
    int dimensionWidth = 0;
    int widest = 0;
    qint64 rowCount = 0;
    bool rootSeen = false;
    bool inSheetData = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            // The rest is still read: a part cut short after its rows is damaged all the same.
            if (inSheetData && xml.isEndElement() && xml.name() == QLatin1String("sheetData"))
                inSheetData = false;
            continue;
        }
        const QStringView name = xml.name();
        // The first start element is the root; any other name ends the read at once.
        if (!rootSeen) {
            rootSeen = true;
            if (name != QLatin1String("worksheet"))
                return failed(QStringLiteral("it is not a worksheet"));
        } else if (!inSheetData) {
            // Outside sheetData only the dimension's range is used. Every other element is skipped
            // whole, children included.
            if (name == QLatin1String("dimension"))
                dimensionWidth = CellReference::widthOfRange(xml.attributes().value("ref"));
            else if (name == QLatin1String("sheetData"))
                inSheetData = true;
            // sheetData itself is not skipped, so its row elements come back through this loop.
            if (!inSheetData)
                xml.skipCurrentElement();
        } else if (name == QLatin1String("row")) {
            // With TitleRowOnly only the first row element is kept. Later rows are still parsed
            // with no target list, because they can widen the sheet.
            const bool keep = rows == Rows::All || rowCount == 0;
            QStringList row;
            int rowWidth = 0;
            // The hint is the larger of the widest row so far and the declared width, so a kept
            // row reserves room for the whole sheet.
            if (!readRow(xml, keep ? &row : nullptr, rowWidth, std::max(widest, dimensionWidth)))
                return std::nullopt;
            widest = std::max(widest, rowWidth);
            ++rowCount;
            if (keep)
                table.rows.append(std::move(row));
            // The check uses the width known so far. With 4,000 columns, 4,000 rows make exactly
            // 16,000,000 cells and pass, while the 4,001st row fails the read.
            if (rowCount * std::max(widest, dimensionWidth) > MaxCells)
                return failed(QStringLiteral("the sheet is too large to read (more than %1 cells)")
                                  .arg(MaxCells));
            // Progress is the parser's offset as a share of the part's size, capped at 99. A row
            // has been read by this point, so the size is not zero.
            if (progress && rowCount % ProgressStepRows == 0)
                progress(int(std::min<qint64>(99, xml.characterOffset() * 100 / data.size())));
        } else {
            xml.skipCurrentElement();
        }
    }
    // A part cut off before its end also counts as an error here.
    if (xml.hasError())
        return failed(SharedStringsReader::whereAndWhy(xml));
    // Reached by input that holds no start element at all.
    if (!rootSeen)
        return failed(QStringLiteral("it is empty"));

    // For example, a declared width of 3 and a row with a value in column E give a width of 5.
    // Shorter rows are padded with null strings.
    table.width = std::max(dimensionWidth, widest);
    for (QStringList& row : table.rows)
        row.resize(table.width);
    return table;
}

bool WorksheetReader::readRow(QXmlStreamReader& xml, QStringList* row, int& rowWidth,
                              int widthHint) {
    // The column a cell without a reference takes: one past the cell before it.
    int next = 0;
    if (row)
        row->reserve(widthHint);
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("c")) {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView reference = attributes.value("r");
        // After a cell at C, two cells without references land in D and E.
        const int column = reference.isEmpty() ? next : CellReference::columnOf(reference);
        if (column < 0 || column >= CellReference::MaxColumns)
            return fail(QStringLiteral("the cell reference \"%1\" is not a cell of the columns A "
                                       "to XFD")
                            .arg(reference));
        QString value;
        if (!readCell(xml, reference, attributes.value("t"), value))
            return false;
        // Advanced even for empty cells, so that later cells without references keep their places.
        next = column + 1;
        // Empty cells never widen the row, so cells that only carry formatting at the end of a row
        // don't widen the sheet.
        if (value.isEmpty())
            continue; // a cell that only carries formatting
        rowWidth = std::max(rowWidth, column + 1);
        if (row) {
            // Cells may come out of order or leave gaps. The gaps grow as null strings.
            if (row->size() <= column)
                row->resize(column + 1);
            (*row)[column] = value;
        }
    }
    // On a parse error, the parser's position and reason are recorded and false is returned.
    return !xml.hasError() || fail(SharedStringsReader::whereAndWhy(xml));
}

bool WorksheetReader::readCell(QXmlStreamReader& xml, QStringView reference, QStringView type,
                               QString& value) {
    QString stored;
    QString inlineText;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1String("v"))
            stored = xml.readElementText();
        else if (name == QLatin1String("is"))
            inlineText = SharedStringsReader::readText(xml);
        else
            xml.skipCurrentElement(); // the formula text, extensions
    }
    if (xml.hasError())
        return fail(SharedStringsReader::whereAndWhy(xml));
    // For type "s", v holds an index into the shared strings. An empty v gives an empty value, not
    // an error.
    if (type == QLatin1String("s")) {
        if (stored.isEmpty())
            return true;
        bool ok = false;
        // Whitespace around the index is accepted. "3" against a workbook with 2 shared strings
        // fails and names both numbers.
        const qsizetype index = stored.trimmed().toLongLong(&ok);
        if (!ok || index < 0 || index >= m_sharedStrings.size())
            return fail(
                QStringLiteral("the cell %1 refers to shared string \"%2\", but the "
                               "workbook has %3")
                    .arg(reference.isEmpty() ? QStringLiteral("without reference") : reference,
                         stored)
                    .arg(m_sharedStrings.size()));
        value = m_sharedStrings.at(index);
    } else if (type == QLatin1String("inlineStr") || stored.isNull()) {
        // Used for inlineStr cells, and for cells whose stored text is null, which is what a
        // missing v leaves.
        value = inlineText;
    } else {
        value = stored;
    }
    return true;
}

// There is one title per column of the table's width. For a first row of "Name", " " and a null
// cell, the titles are "Name", "Untitled Column 2" and "Untitled Column 3".
QStringList WorksheetReader::titlesOf(const SheetTable& table) {
    QStringList titles;
    titles.reserve(table.width);
    for (int column = 0; column < table.width; ++column) {
        const QString title =
            table.rows.isEmpty() ? QString() : Trim_Str(table.rows.first().at(column));
        titles << (title.isEmpty() ? UntitledColumn.arg(column + 1) : title);
    }
    return titles;
}

// Returns false so that bool-returning steps can fail in one statement.
bool WorksheetReader::fail(const QString& reason) {
    m_error = reason;
    return false;
}

// The same, for the steps that return an optional table.
std::nullopt_t WorksheetReader::failed(const QString& reason) {
    fail(reason);
    return std::nullopt;
}
