/*
 * Builds small xlsx packages in memory for reader tests and writes them as zip files. addSheet,
 * setSharedStrings and setPart only record pieces. parts() assembles those pieces on each call
 * into the package parts: content types, relationships, sheets, shared strings and workbook. It
 * then lets parts given by setPart replace generated parts of the same name, or join the end. save
 * passes that list to writeZip, which deflates each entry through minizip, while
 * writeZipClaimingSize writes one pre-deflated entry whose headers state a size the test chooses.
 */
#include "ReaderTestWorkbook.h"

#include <QFile>

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

namespace {

// Default namespace of the workbook, worksheet and shared-strings root elements.
const QByteArray MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Bound to the r: prefix for sheet ids, and also the base that relationship() puts before each
// Type.
const QByteArray RelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Namespace of the Relationships root in both .rels parts, distinct from the one above.
const QByteArray PackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// Builds one Relationship element whose Type is RelationshipsNamespace, a slash and type; e.g.
// type "worksheet" gives .../relationships/worksheet. id, type and target go in unescaped, so
// callers pass plain names.
QByteArray relationship(const QString& id, const QString& type, const QString& target) {
    return QStringLiteral("<Relationship Id=\"%1\" Type=\"%2/%3\" Target=\"%4\"/>")
        .arg(id, QString::fromLatin1(RelationshipsNamespace), type, target)
        .toUtf8();
}

// Escapes &, <, > and " for use in an attribute value; a sheet named A&B is written as A&amp;B.
QByteArray escaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// Raw deflate (no zlib header), as zip entries hold it.
QByteArray deflated(const QByteArray& data) {
    // Zero-initialised, so zlib uses its default allocators.
    z_stream stream{};
    // Negative window bits select raw deflate with no zlib header or trailer; the stream must be
    // initialised before deflateBound is asked for a size.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case packed size, so the single deflate call with Z_FINISH has
    // room to finish the whole input.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer down to the bytes deflate actually produced.
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

// Records a sheet; nothing is written until parts() runs. The default file number counts every
// sheet added so far, including ones given a partFile: after addSheet(..., "sheet3.xml") the next
// default sheet is sheet2.xml. rowsXml and dimension go in unescaped, so tests can place any XML
// there, damaged or not.
ReaderTestWorkbook& ReaderTestWorkbook::addSheet(const QString& name, const QString& rowsXml,
                                                 const QString& dimension,
                                                 const QString& partFile) {
    const QString file =
        partFile.isEmpty() ? QStringLiteral("sheet%1.xml").arg(m_sheets.size() + 1) : partFile;
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<worksheet xmlns=\"" +
                     MainNamespace + "\" xmlns:r=\"" + RelationshipsNamespace + "\">";
    // Leaving the element out lets tests cover sheets that lack a dimension.
    if (!dimension.isEmpty())
        xml += "<dimension ref=\"" + dimension.toUtf8() + "\"/>";
    xml += "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews><sheetData>" +
           rowsXml.toUtf8() +
           "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" "
           "bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>";
    // The stored part keeps its xl/ prefix; parts() strips it again for the relationship target.
    m_sheets.append(Sheet{name, QStringLiteral("xl/worksheets/") + file, xml});
    return *this;
}

// Replaces the whole list; an empty list means parts() writes no shared-strings part and no
// relationship to it.
ReaderTestWorkbook& ReaderTestWorkbook::setSharedStrings(const QStringList& items) {
    m_sharedStrings = items;
    return *this;
}

// A second call with the same name replaces the bytes in place and keeps the entry's position;
// names are compared exactly.
ReaderTestWorkbook& ReaderTestWorkbook::setPart(const QString& name, const QByteArray& bytes) {
    for (auto& part : m_extraParts) {
        if (part.first == name) {
            part.second = bytes;
            return *this;
        }
    }
    m_extraParts.append({name, bytes});
    return *this;
}

// Assembles the package afresh on each call from the recorded sheets, shared strings and extra
// parts, so calling it twice gives equal lists.
QList<QPair<QString, QByteArray>> ReaderTestWorkbook::parts() const {
    QList<QPair<QString, QByteArray>> parts;
    parts.append({QStringLiteral("[Content_Types].xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"});
    // The root relationship points readers to xl/workbook.xml as the office document.
    parts.append({QStringLiteral("_rels/.rels"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"" +
                      PackageRelationshipsNamespace + "\">" +
                      relationship(QStringLiteral("rId1"), QStringLiteral("officeDocument"),
                                   QStringLiteral("xl/workbook.xml")) +
                      "</Relationships>"});

    QByteArray sheets;
    QByteArray relationships;
    // Sheet i gets sheetId i+1 and relationship id rId<i+1> in the order added, whatever its part
    // name. Sheets added as sheet3.xml and then sheet1.xml get rId1 and rId2 in that order.
    for (qsizetype i = 0; i < m_sheets.size(); ++i) {
        const QString id = QStringLiteral("rId%1").arg(i + 1);
        sheets += "<sheet name=\"" + escaped(m_sheets[i].name) + "\" sheetId=\"" +
                  QByteArray::number(i + 1) + "\" r:id=\"" + id.toUtf8() + "\"/>";
        // Targets are relative to xl/, so xl/worksheets/sheet3.xml becomes worksheets/sheet3.xml.
        relationships += relationship(id, QStringLiteral("worksheet"),
                                      m_sheets[i].part.mid(QStringLiteral("xl/").size()));
        parts.append({m_sheets[i].part, m_sheets[i].xml});
    }
    if (!m_sharedStrings.isEmpty()) {
        // The id rIdStrings cannot clash with the numbered sheet ids.
        relationships += relationship(QStringLiteral("rIdStrings"), QStringLiteral("sharedStrings"),
                                      QStringLiteral("sharedStrings.xml"));
        // uniqueCount is the item count; items are inserted as raw XML, so each must already be
        // the content of an si element.
        QByteArray strings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" +
                             MainNamespace + "\" uniqueCount=\"" +
                             QByteArray::number(m_sharedStrings.size()) + "\">";
        for (const QString& item : m_sharedStrings)
            strings += "<si>" + item.toUtf8() + "</si>";
        parts.append({QStringLiteral("xl/sharedStrings.xml"), strings + "</sst>"});
    }
    parts.append({QStringLiteral("xl/workbook.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + MainNamespace +
                      "\" xmlns:r=\"" + RelationshipsNamespace + "\"><sheets>" + sheets +
                      "</sheets></workbook>"});
    parts.append({QStringLiteral("xl/_rels/workbook.xml.rels"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"" +
                      PackageRelationshipsNamespace + "\">" + relationships + "</Relationships>"});
    // Extra parts override every generated part of the same name in place, so a test can damage
    // one part and keep the rest valid; names not generated are appended after workbook.xml.rels.
    for (const auto& extra : m_extraParts) {
        bool replaced = false;
        for (auto& part : parts) {
            if (part.first == extra.first) {
                part.second = extra.second;
                replaced = true;
            }
        }
        if (!replaced)
            parts.append(extra);
    }
    return parts;
}

// Returns path so a test can save and open in one expression.
QString ReaderTestWorkbook::save(const QString& path) const {
    writeZip(path, parts());
    return path;
}

// Writes each entry, in the given order, as a deflated file in a new zip at path. A failing ASSERT
// ends only this helper, but gtest still marks the calling test as failed. Only entries over 4 GiB
// turn on the zip64 flag.
void ReaderTestWorkbook::writeZip(const QString& path,
                                  const QList<QPair<QString, QByteArray>>& entries) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr) << path.toStdString();
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr,
                                        0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                                        data.size() > 0xffffffffLL),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Writes a zip of one entry whose headers record claimedSize as the uncompressed size, while the
// stored stream inflates to data. The CRC is taken from the real data, so only the size disagrees;
// tests use this for a huge claim over small data and a small claim over large data.
void ReaderTestWorkbook::writeZipClaimingSize(const QString& path, const QString& name,
                                              const QByteArray& data, quint64 claimedSize) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info{};
    // raw=1 makes minizip store the written bytes as they are, which is why the data is deflated
    // here first. The zip64 flag is set only when the claim exceeds 4 GiB, e.g. for a 5 GiB claim.
    ASSERT_EQ(zipOpenNewFileInZip2_64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1,
                                      claimedSize > 0xffffffffULL),
              ZIP_OK);
    const QByteArray packed = deflated(data);
    ASSERT_EQ(zipWriteInFileInZip(zip, packed.constData(), unsigned(packed.size())), ZIP_OK);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
    // Closing a raw entry records the size and CRC given here instead of counting them.
    ASSERT_EQ(zipCloseFileInZipRaw64(zip, claimedSize, crc), ZIP_OK);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}
