#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QXmlStreamReader;

// The shared-string part of a workbook: entry i is the text of string item i, the texts of a
// rich-text item's runs joined. Phonetic guides (furigana) are not part of the text.
class SharedStringsReader {
public:
    // Nothing, with the reason in error, when the part is not well-formed.
    static std::optional<QStringList> read(const QByteArray& xml, QString& error);
    // The text of the string item the reader stands on (a shared "si" or an inline "is"),
    // leaving it on the item's end.
    static QString readText(QXmlStreamReader& xml);
    // "line 3, column 7: <what the parser says>", for error texts.
    static QString whereAndWhy(const QXmlStreamReader& xml);
};
