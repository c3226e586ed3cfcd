/*
 * Reads an xlsx file back through Python's openpyxl in a child process and turns its JSON answer
 * into an OpenpyxlSheet. The embedded script loads the workbook, walks the first worksheet's rows
 * and prints the sheet names, the used range and every cell as a [type, value, number format]
 * triple. read() runs that script, parses the JSON and fills the rows, and values() flattens them
 * to plain text.
 */
#include "support/OpenpyxlReadBack.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Booleans are kept out of "n" because Python's bool is a subclass of int; they fall through to
// the type-name case instead.
const QString Script = QStringLiteral(R"(
import json, sys
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = []
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        value = cell.value
        if value is None:
            cells.append(["blank", "", cell.number_format])
        elif isinstance(value, str):
            cells.append(["s", value, cell.number_format])
        elif isinstance(value, (int, float)) and not isinstance(value, bool):
            cells.append(["n", repr(value), cell.number_format])
        else:
            cells.append([type(value).__name__, str(value), cell.number_format])
    rows.append(cells)
json.dump({"sheets": book.sheetnames, "dimension": sheet.calculate_dimension(), "rows": rows},
          sys.stdout)
)");

// The system's Python, which has the Debian package; another Python found first on the PATH
// (a per-user installation) may not.
QString systemPython() {
    // The fixed path is preferred when it is executable; otherwise the first python3 on the PATH
    // is used.
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo(system).isExecutable() ? system : QStringLiteral("python3");
}

} // namespace

// Only the value of each cell is kept; row lengths stay as openpyxl reported them.
QList<QStringList> OpenpyxlSheet::values() const {
    QList<QStringList> table;
    for (const QList<Cell>& row : rows) {
        QStringList values;
        for (const Cell& cell : row)
            values << cell.value;
        table << values;
    }
    return table;
}

OpenpyxlSheet OpenpyxlSheet::read(const QString& path) {
    OpenpyxlSheet sheet;
    QProcess python;
    // The script goes in with -c, and the path follows it, so the script reads it as sys.argv[1].
    python.start(systemPython(), {QStringLiteral("-c"), Script, path});
    // A program that does not start, a run past 60 s, or a non-zero exit (openpyxl missing, a file
    // it cannot read) leaves only error set, carrying Python's standard error.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        sheet.error = QStringLiteral("openpyxl could not read %1: %2")
                          .arg(path, QString::fromUtf8(python.readAllStandardError()));
        return sheet;
    }
    // Output that is not a JSON object parses as an empty object, which leaves the names,
    // dimension and rows empty while error stays empty.
    const QJsonObject root = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (const QJsonValue& name : root.value(QStringLiteral("sheets")).toArray())
        sheet.sheetNames << name.toString();
    sheet.dimension = root.value(QStringLiteral("dimension")).toString();
    for (const QJsonValue& row : root.value(QStringLiteral("rows")).toArray()) {
        QList<Cell> cells;
        for (const QJsonValue& cell : row.toArray()) {
            const QJsonArray parts = cell.toArray();
            cells << Cell{parts.at(0).toString(), parts.at(1).toString(), parts.at(2).toString()};
        }
        sheet.rows << cells;
    }
    return sheet;
}
