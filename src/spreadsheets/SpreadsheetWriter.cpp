#include "spreadsheets/SpreadsheetWriter.h"

#include "common/StringHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// Spreadsheets show at most 15 significant digits of a number.
constexpr int MaxNumberDigits = 15;
// How often the progress is told, in rows.
constexpr qsizetype ProgressStep = 1000;

// A name beside the target that no other file has, so that the workbook can be completed there
// and then renamed over the target in one step.
QString partialPathFor(const QString& path) {
    const QFileInfo target(path);
    return target.dir().filePath(
        QStringLiteral(".%1.%2.part")
            .arg(target.fileName())
            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

class Workbook {
public:
    explicit Workbook(const QString& path)
        : m_path(QFile::encodeName(path)) {
        lxw_workbook_options options{};
        // Each row goes to disk as soon as the next one starts: memory stays flat however long
        // the table is.
        options.constant_memory = LXW_TRUE;
        m_workbook = workbook_new_opt(m_path.constData(), &options);
        if (!m_workbook)
            return;
        m_sheet = workbook_add_worksheet(m_workbook, nullptr);
        m_textFormat = workbook_add_format(m_workbook);
        format_set_num_format(m_textFormat, "@");
    }
    ~Workbook() {
        // A workbook that failed half way is still closed, which frees it; the caller removes
        // the file.
        if (m_workbook)
            workbook_close(m_workbook);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    bool isOpen() const { return m_sheet != nullptr; }

    lxw_error writeCell(lxw_row_t row, lxw_col_t column, const QString& value) {
        // An empty value is an empty cell formatted as text: the library keeps no empty strings.
        if (value.isEmpty())
            return worksheet_write_blank(m_sheet, row, column, m_textFormat);
        if (SpreadsheetWriter::isNumberCell(value))
            return worksheet_write_number(m_sheet, row, column, value.toDouble(), nullptr);
        return worksheet_write_string(m_sheet, row, column, value.toUtf8().constData(), nullptr);
    }

    lxw_error close() {
        const lxw_error result = workbook_close(m_workbook);
        m_workbook = nullptr;
        return result;
    }

private:
    QByteArray m_path;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_textFormat = nullptr;
};

bool writeTable(const QString& partialPath, const SpreadsheetWriter::Table& data,
                const SpreadsheetWriter::Progress& progress, QString& problem) {
    Workbook workbook(partialPath);
    if (!workbook.isOpen()) {
        problem = QStringLiteral("cannot start a workbook");
        return false;
    }
    const qsizetype total = data.size();
    for (qsizetype r = 0; r < total; ++r) {
        const QStringList& row = data.at(r);
        for (qsizetype c = 0; c < row.size(); ++c) {
            const lxw_error error =
                workbook.writeCell(static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), row.at(c));
            if (error != LXW_NO_ERROR) {
                problem = QStringLiteral("cell %1%2: %3")
                              .arg(SpreadsheetWriter::ColumnIndexToName(int(c) + 1))
                              .arg(r + 1)
                              .arg(QString::fromUtf8(lxw_strerror(error)));
                return false;
            }
        }
        if (progress && (r + 1) % ProgressStep == 0)
            progress(r + 1, total);
    }
    const lxw_error error = workbook.close();
    if (error != LXW_NO_ERROR) {
        problem = QString::fromUtf8(lxw_strerror(error));
        return false;
    }
    if (progress)
        progress(total, total);
    return true;
}

} // namespace

bool SpreadsheetWriter::WriteWorkbook(const QString& path, const Table& data,
                                      const Progress& progress) {
    const QString partialPath = partialPathFor(path);
    QString problem;
    bool written = writeTable(partialPath, data, progress, problem);
    if (written && std::rename(QFile::encodeName(partialPath).constData(),
                               QFile::encodeName(path).constData()) != 0) {
        problem = QString::fromLocal8Bit(std::strerror(errno));
        written = false;
    }
    if (!written) {
        QFile::remove(partialPath);
        Log_Exception(QStringLiteral("Error when writing file %1: %2").arg(path, problem));
    }
    return written;
}

QString SpreadsheetWriter::ColumnIndexToName(int column) {
    QString name;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        name.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

bool SpreadsheetWriter::isNumberCell(const QString& value) {
    qsizetype i = value.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    int points = 0;
    bool digitBeforePoint = false;
    bool digitAfterPoint = false;
    for (; i < value.size(); ++i) {
        const QChar ch = value.at(i);
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            ++digits;
            (points == 0 ? digitBeforePoint : digitAfterPoint) = true;
        } else if (ch == QLatin1Char('.') && points == 0) {
            ++points;
        } else {
            return false;
        }
    }
    if (!digitBeforePoint || (points == 1 && !digitAfterPoint) || digits > MaxNumberDigits)
        return false;

    // The number must come back as the same characters: this turns away leading zeros,
    // trailing decimal zeros and "-0", which a spreadsheet would show differently.
    const QByteArray text = value.toLatin1();
    double number = 0.0;
    const auto parsed = std::from_chars(text.constData(), text.constData() + text.size(), number);
    if (parsed.ec != std::errc() || parsed.ptr != text.constData() + text.size())
        return false;
    if (number == 0.0)
        return text == "0";
    char shown[32];
    const auto formatted =
        std::to_chars(shown, shown + sizeof shown, number, std::chars_format::general, 16);
    return formatted.ec == std::errc() && QByteArrayView(shown, formatted.ptr - shown) == text;
}
