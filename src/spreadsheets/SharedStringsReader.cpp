/*
 * Parses a workbook's shared-string table with a streaming XML reader. read() requires the first
 * element to be "sst" and adds one string per "si" child through readText(), skipping every other
 * child. readText() joins the "t" texts of an item and its runs. whereAndWhy() turns a parser
 * error into text with its position.
 */
#include "SharedStringsReader.h"

#include <QXmlStreamReader>

std::optional<QStringList> SharedStringsReader::read(const QByteArray& xml, QString& error) {
    QXmlStreamReader reader(xml);
    QStringList strings;
    bool rootSeen = false;
    // After readText() leaves the reader on an item's end, this call moves on to the next sibling
    // inside "sst".
    while (reader.readNextStartElement()) {
        if (!rootSeen) {
            rootSeen = true;
            if (reader.name() != QLatin1String("sst")) {
                error = QStringLiteral("it is not a shared-string table");
                return std::nullopt;
            }
            continue;
        }
        if (reader.name() == QLatin1String("si"))
            strings << readText(reader);
        else
            reader.skipCurrentElement();
    }
    if (reader.hasError()) {
        error = whereAndWhy(reader);
        return std::nullopt;
    }
    // Reached when the parser met no element at all and reported no error.
    if (!rootSeen) {
        error = QStringLiteral("it is empty");
        return std::nullopt;
    }
    return strings;
}

QString SharedStringsReader::readText(QXmlStreamReader& xml) {
    QString text;
    // depth starts at 1 for the item itself; each "r" adds one and each end element takes one
    // away. A "t" is consumed whole by readElementText, so its end is never seen here. For
    // <si><r><t>a</t></r><r><t>b</t></r></si> this gives "ab" and stops on the end of "si" with
    // depth 0.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == QLatin1String("t"))
                text += xml.readElementText();
            else if (name == QLatin1String("r"))
                ++depth; // a run: its text is read inside
            else
                xml.skipCurrentElement(); // run properties, phonetic guides
        }
    }
    return text;
}

QString SharedStringsReader::whereAndWhy(const QXmlStreamReader& xml) {
    return QStringLiteral("line %1, column %2: %3")
        .arg(xml.lineNumber())
        .arg(xml.columnNumber())
        .arg(xml.errorString());
}
