#pragma once

#include "common/SharedTypes.h"
#include "spreadsheets/SpreadsheetWriter.h"

#include <QObject>

class Open_Export_Log;
class Recipients;

// The main window's export of the recipient list, as a text file or a spreadsheet of numbers
// and their messages. The owner is the controller whose window shows the wait sheet.
class ContactListExport : public QObject {
    Q_OBJECT
public:
    static const QString EmptyListText;

    ContactListExport(const Recipients& recipients, QObject* owner);

    Open_Export_Log& Open_Export_Files() { return *m_openDialog; }

    // The save panel, the writing behind the wait sheet and the open-exported-file window. False
    // when the list is empty (the caller puts the focus on the number field).
    bool Export_Btn();

    // The file an export to the chosen path writes: a spreadsheet for an "xlsx" extension in any
    // case, otherwise a text file whose name ends in "txt".
    static QString exportPath(const QString& chosen);
    // Writes list at path in the format its extension names; false (and logged) when the file
    // could not be written, leaving a file already there as it was.
    static bool write(const QString& path, const RecipientList& list,
                      const SpreadsheetWriter::Progress& progress = {});

private:
    static bool isSpreadsheet(const QString& path);
    static bool writeText(const QString& path, const RecipientList& list,
                          const SpreadsheetWriter::Progress& progress);

    const Recipients& m_recipients;
    QObject* m_owner;
    Open_Export_Log* m_openDialog;
};
