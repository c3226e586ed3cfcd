// An xlsx package of any content, read as the import window reads it: the workbook, then every
// sheet's column titles and rows. The read ends, a failure says why, the titles read alone are
// those of the whole sheet, and every row it hands over is exactly as wide as the sheet.
//
// An input that starts like a zip file ("PK") is the package itself, so damaged archives are
// tried too. Any other input is the package's parts, in the order of PartNames, separated by
// NUL bytes (never found in XML): the fuzzer then changes the XML inside a sound archive, which
// a change to compressed bytes would hardly ever reach.
#include "spreadsheets/WorkbookReader.h"
#include "support/FuzzInput.h"
#include "support/FuzzSetup.h"

#include <QFile>

#include <minizip/zip.h>

namespace {

const char* const PartNames[] = {"[Content_Types].xml",     "_rels/.rels",
                                 "xl/workbook.xml",         "xl/_rels/workbook.xml.rels",
                                 "xl/sharedStrings.xml",    "xl/worksheets/sheet1.xml",
                                 "xl/worksheets/sheet2.xml"};

// Small limits keep a zip bomb from the fuzzer's memory limit; they are the reader's own checks.
constexpr qint64 MaxPartBytes = 4 * 1024 * 1024;
constexpr qint64 MaxTotalBytes = 16 * 1024 * 1024;

// The parts stored uncompressed, so that the archive holds the fuzzer's bytes as they are.
void writePackage(const QString& path, FuzzInput& input) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    FuzzSetup::check(zip != nullptr, "the package can be created");
    for (const char* name : PartNames) {
        const QByteArray part = input.takeField('\0');
        zip_fileinfo info{};
        const bool written =
            zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) ==
                ZIP_OK &&
            zipWriteInFileInZip(zip, part.constData(), unsigned(part.size())) == ZIP_OK &&
            zipCloseFileInZip(zip) == ZIP_OK;
        FuzzSetup::check(written, "a part can be stored");
    }
    FuzzSetup::check(zipClose(zip, nullptr) == ZIP_OK, "the package can be closed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = FuzzSetup::scratchFolder() + QStringLiteral("/book.xlsx");
    QFile::remove(path);
    FuzzInput input(data, size);
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        QFile file(path);
        FuzzSetup::check(file.open(QIODevice::WriteOnly), "the package can be written");
        file.write(input.rest());
    } else {
        writePackage(path, input);
    }

    WorkbookReader reader(MaxPartBytes, MaxTotalBytes);
    if (!reader.ReadWorkbook(path)) {
        FuzzSetup::check(!reader.errorString().isEmpty(), "a refused workbook says why");
        return 0;
    }
    for (int sheet = 0; sheet < reader.sheetNames().size(); ++sheet) {
        const std::optional<QStringList> titles = reader.ReadData_only_column(sheet);
        const std::optional<SheetTable> table = reader.ReadData(sheet);
        FuzzSetup::check(titles.has_value() == table.has_value(),
                         "titles and rows are read or refused together");
        if (!table) {
            FuzzSetup::check(!reader.errorString().isEmpty(), "a refused sheet says why");
            continue;
        }
        FuzzSetup::check(WorksheetReader::titlesOf(*table) == *titles,
                         "the titles read alone are those of the whole sheet");
        for (const QStringList& row : table->rows)
            FuzzSetup::check(row.size() == table->width, "every row is as wide as the sheet");
    }
    return 0;
}
