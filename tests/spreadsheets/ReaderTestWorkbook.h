#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Small xlsx packages written in a test, part by part, so that each one shows one case: sheets
// whose part names do not follow the workbook's order, formulas, rich text, odd dimensions, or a
// damaged part. The parts are the ones spreadsheet programs write, with nothing left out that a
// reader may rely on.
class ReaderTestWorkbook {
public:
    // A worksheet whose sheetData holds rowsXml; an empty dimension leaves the element out.
    // The part is "xl/worksheets/sheet<n>.xml" with n counting the sheets added, unless
    // partFile ("sheet7.xml") says otherwise.
    ReaderTestWorkbook& addSheet(const QString& name, const QString& rowsXml,
                                 const QString& dimension = QString(),
                                 const QString& partFile = QString());
    // Each item is the XML inside one "si" element.
    ReaderTestWorkbook& setSharedStrings(const QStringList& items);
    // Adds or replaces a part as it is.
    ReaderTestWorkbook& setPart(const QString& name, const QByteArray& bytes);

    QList<QPair<QString, QByteArray>> parts() const;
    // Writes the package; returns path.
    QString save(const QString& path) const;

    // A zip of the given entries, deflated.
    static void writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries);
    // A zip whose one entry claims claimedSize bytes in its headers, whatever data holds.
    static void writeZipClaimingSize(const QString& path, const QString& name,
                                     const QByteArray& data, quint64 claimedSize);

private:
    struct Sheet {
        QString name;
        QString part;
        QByteArray xml;
    };
    QList<Sheet> m_sheets;
    QStringList m_sharedStrings;
    QList<QPair<QString, QByteArray>> m_extraParts;
};
