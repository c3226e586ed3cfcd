#pragma once

#include "spreadsheets/SheetTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QXmlStreamReader;

// Reads one worksheet part into rows of strings, streaming through its XML.
//
// A cell's position comes from its reference (any column of A to XFD); a cell without one takes
// the position after the cell before it. A cell's value is its text as stored: the shared
// string it points to, an inline string, a number as written, the cached result of a formula
// (never the formula itself); dates stay the stored serial number. The width is the one the
// "dimension" range gives, widened to the widest row when a row holds values beyond it, so no
// value is ever dropped; without a usable range (missing, or a single cell) it is the widest
// row's.
class WorksheetReader {
public:
    enum class Rows { TitleRowOnly, All };
    // Called now and then with how far the read has come, 0 to 99.
    using Progress = std::function<void(int percent)>;

    // A sheet whose rows times width pass this is refused rather than filling the memory: a
    // tiny hostile part can claim thousands of columns on a million rows.
    static constexpr qint64 MaxCells = 16'000'000;

    explicit WorksheetReader(const QStringList& sharedStrings);

    // With TitleRowOnly only the first row element is kept, but the whole part is still read
    // for the width, so titles and rows always agree on it.
    std::optional<SheetTable> read(const QByteArray& xml, Rows rows, const Progress& progress = {});
    // Why the last read failed.
    QString errorString() const { return m_error; }

    // The column titles of a table's first row: blank titles (and a table without rows) get
    // "Untitled Column %d" with their own position from 1, so every column keeps its place.
    static QStringList titlesOf(const SheetTable& table);

private:
    // widthHint: the width known so far, reserved for the row.
    bool readRow(QXmlStreamReader& xml, QStringList* row, int& rowWidth, int widthHint);
    bool readCell(QXmlStreamReader& xml, QStringView reference, QStringView type, QString& value);
    bool fail(const QString& reason);
    std::nullopt_t failed(const QString& reason);

    const QStringList& m_sharedStrings;
    QString m_error;
};
