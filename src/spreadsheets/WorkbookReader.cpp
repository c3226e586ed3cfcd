/*
 * Reads an xlsx package through SSZipArchive by following relationship parts. The package
 * relationships lead to the workbook part; the workbook's relationships lead to the worksheet
 * parts and the shared-string part. ReadWorkbook() must succeed before a sheet is read: it fills
 * the sheet names and parts as parallel lists, plus the shared strings every WorksheetReader is
 * given. Each failure is stored and logged through fail(); failInPart() adds the package path and
 * the part to the message.
 */
#include "WorkbookReader.h"

#include "common/StringHelpers.h"
#include "spreadsheets/SharedStringsReader.h"

#include <QXmlStreamReader>

namespace {

// Used when the package relationships name no office document that exists in the zip.
const QString DefaultWorkbookPart = QStringLiteral("xl/workbook.xml");
// Relationship types end the same way in the transitional and the strict vocabularies.
const QString OfficeDocumentType = QStringLiteral("/officeDocument");
const QString WorksheetType = QStringLiteral("/worksheet");
const QString SharedStringsType = QStringLiteral("/sharedStrings");

// The folder keeps its trailing slash: "xl/workbook.xml" gives "xl/". A name without a slash, such
// as the empty package name, gives an empty folder.
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// The part a relationship's target names, relative to the part holding the relationship; empty
// when it leaves the package.
QString resolvedTarget(const QString& source, const QString& target) {
    // Zip names have no leading slash, so an absolute "/xl/workbook.xml" becomes
    // "xl/workbook.xml". A relative "worksheets/sheet1.xml" from "xl/workbook.xml" becomes
    // "xl/worksheets/sheet1.xml".
    const QString joined =
        target.startsWith(QLatin1Char('/')) ? target.mid(1) : folderOf(source) + target;
    QStringList steps;
    for (const QString& step : joined.split(QLatin1Char('/'))) {
        if (step.isEmpty() || step == QLatin1String("."))
            continue;
        // Each ".." removes one step: "../sharedStrings.xml" from "xl/worksheets/sheet1.xml" gives
        // "xl/sharedStrings.xml". A ".." with nothing left to remove would leave the package.
        if (step == QLatin1String("..")) {
            if (steps.isEmpty())
                return QString();
            steps.removeLast();
        } else {
            steps << step;
        }
    }
    return steps.join(QLatin1Char('/'));
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty name of the package itself gives
// "_rels/.rels".
QString relationshipsPartOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return folderOf(part) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

// The relationship id of a workbook's sheet element: the "id" attribute of the relationships
// namespace, whatever prefix the file gives it.
QString relationshipIdOf(const QXmlStreamAttributes& attributes) {
    for (const QXmlStreamAttribute& attribute : attributes) {
        // An "id" without a namespace is passed over; the first namespaced one is returned.
        if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return QString();
}

} // namespace

WorkbookReader::WorkbookReader()
    : WorkbookReader(SSZipArchive::DefaultMaxEntryBytes, SSZipArchive::DefaultMaxTotalBytes) {}

WorkbookReader::WorkbookReader(qint64 maxPartBytes, qint64 maxTotalBytes)
    : m_zip(maxPartBytes, maxTotalBytes) {}

// The order matters: zip, workbook part, its relationships, sheet list, then shared strings.
// close() also clears m_error, so the reason is saved around it and restored.
bool WorkbookReader::ReadWorkbook(const QString& path) {
    close();
    m_path = path;
    if (!m_zip.open(path))
        return fail(m_zip.errorString());
    const QString workbook = workbookPart();
    // workbookPart() has already stored the reason through fail().
    if (workbook.isEmpty())
        return false;
    const std::optional<Relationships> relationships = readRelationships(workbook);
    if (!relationships || !readSheetList(workbook, *relationships) ||
        !ReadSharedStrings(*relationships)) {
        const QString error = m_error;
        close();
        m_error = error;
        return false;
    }
    return true;
}

void WorkbookReader::close() {
    m_zip.close();
    m_sheetNames.clear();
    m_sheetParts.clear();
    m_sharedStrings.clear();
    m_error.clear();
}

std::optional<QStringList> WorkbookReader::ReadData_only_column(int sheet) {
    const std::optional<SheetTable> table =
        readSheet(sheet, WorksheetReader::Rows::TitleRowOnly, {});
    if (!table)
        return std::nullopt;
    return WorksheetReader::titlesOf(*table);
}

std::optional<SheetTable> WorkbookReader::ReadData(int sheet,
                                                   const WorksheetReader::Progress& progress) {
    return readSheet(sheet, WorksheetReader::Rows::All, progress);
}

std::optional<SheetTable> WorkbookReader::readSheet(int sheet, WorksheetReader::Rows rows,
                                                    const WorksheetReader::Progress& progress) {
    m_error.clear();
    // sheet counts from 0 while the message counts from 1: sheet 3 reports "has no sheet 4".
    if (sheet < 0 || sheet >= m_sheetParts.size()) {
        fail(QStringLiteral("%1 has no sheet %2").arg(m_path).arg(sheet + 1));
        return std::nullopt;
    }
    const QString& part = m_sheetParts.at(sheet);
    const std::optional<QByteArray> xml = readPart(part);
    if (!xml)
        return std::nullopt;
    WorksheetReader reader(m_sharedStrings);
    std::optional<SheetTable> table = reader.read(*xml, rows, progress);
    if (!table)
        failInPart(part, reader.errorString());
    return table;
}

std::optional<QByteArray> WorkbookReader::readPart(const QString& part) {
    std::optional<QByteArray> data = m_zip.read(part);
    if (!data)
        fail(m_zip.errorString());
    return data;
}

// A part without a relationships part is not an error: it simply has no relationships. External
// targets are left out, so every stored target is a name inside the package, or empty if it climbs
// out.
std::optional<WorkbookReader::Relationships>
WorkbookReader::readRelationships(const QString& part) {
    const QString relationshipsPart = relationshipsPartOf(part);
    Relationships relationships;
    if (!m_zip.contains(relationshipsPart))
        return relationships;
    const std::optional<QByteArray> data = readPart(relationshipsPart);
    if (!data)
        return std::nullopt;
    QXmlStreamReader xml(*data);
    // The root "Relationships" is entered through continue. Each "Relationship" and any other
    // element is then skipped to its end, so nested content is never taken for a relationship.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Relationships"))
            continue;
        if (xml.name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            if (attributes.value("TargetMode") != QLatin1String("External")) {
                relationships.insert(
                    attributes.value("Id").toString(),
                    Relationship{attributes.value("Type").toString(),
                                 resolvedTarget(part, attributes.value("Target").toString())});
            }
        }
        xml.skipCurrentElement();
    }
    if (xml.hasError()) {
        failInPart(relationshipsPart, SharedStringsReader::whereAndWhy(xml));
        return std::nullopt;
    }
    return relationships;
}

QString WorkbookReader::workbookPart() {
    // The empty part name reads "_rels/.rels" and resolves targets against the package root.
    const std::optional<Relationships> package = readRelationships(QString());
    if (!package)
        return QString();
    // The first office-document relationship met, in the container's iteration order, whose target
    // exists is taken.
    for (const Relationship& relationship : *package) {
        if (relationship.type.endsWith(OfficeDocumentType) && m_zip.contains(relationship.target))
            return relationship.target;
    }
    if (m_zip.contains(DefaultWorkbookPart))
        return DefaultWorkbookPart;
    fail(QStringLiteral("%1 is a zip package but not a workbook (it has no %2)")
             .arg(m_path, DefaultWorkbookPart));
    return QString();
}

bool WorkbookReader::readSheetList(const QString& workbook, const Relationships& relationships) {
    const std::optional<QByteArray> data = readPart(workbook);
    if (!data)
        return false;
    QXmlStreamReader xml(*data);
    // Every token is visited, so "sheet" elements are found at any depth of the workbook part.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("sheet"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString name = attributes.value("name").toString();
        const QString id = relationshipIdOf(attributes);
        const auto relationship = relationships.constFind(id);
        // A sheet naming a relationship the workbook lacks fails the whole workbook.
        if (relationship == relationships.constEnd())
            return failInPart(workbook, QStringLiteral("the sheet \"%1\" names the relationship "
                                                       "\"%2\", which the workbook does not have")
                                            .arg(name, id));
        // Chart sheets and dialog sheets hold no cells.
        if (!relationship->type.endsWith(WorksheetType))
            continue;
        if (!m_zip.contains(relationship->target))
            return failInPart(workbook, QStringLiteral("the part \"%1\" of the sheet \"%2\" is "
                                                       "missing")
                                            .arg(relationship->target, name));
        // Names and parts are appended together, so index i matches in both lists. Skipped chart
        // and dialog sheets mean the index counts worksheets only.
        m_sheetNames << name;
        m_sheetParts << relationship->target;
    }
    if (xml.hasError())
        return failInPart(workbook, SharedStringsReader::whereAndWhy(xml));
    return true;
}

// Only the first shared-strings relationship is read. Without one, m_sharedStrings stays empty and
// the workbook still opens.
bool WorkbookReader::ReadSharedStrings(const Relationships& relationships) {
    for (const Relationship& relationship : relationships) {
        if (!relationship.type.endsWith(SharedStringsType))
            continue;
        const std::optional<QByteArray> data = readPart(relationship.target);
        if (!data)
            return false;
        QString error;
        std::optional<QStringList> strings = SharedStringsReader::read(*data, error);
        if (!strings)
            return failInPart(relationship.target, error);
        m_sharedStrings = std::move(*strings);
        return true;
    }
    return true;
}

// The stored reason has no prefix; only the logged copy starts with "xlsx: ".
bool WorkbookReader::fail(const QString& reason) {
    m_error = reason;
    Log_Exception(QStringLiteral("xlsx: ") + reason);
    return false;
}

bool WorkbookReader::failInPart(const QString& part, const QString& reason) {
    return fail(QStringLiteral("%1: the part \"%2\" is malformed: %3").arg(m_path, part, reason));
}
