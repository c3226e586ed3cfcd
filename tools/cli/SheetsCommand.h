#pragma once

#include <QStringList>

// `parvel-cli sheets`: the sheets of a workbook, or the columns of one sheet, as the column
// import window lists them.
class SheetsCommand {
public:
    static int run(const QStringList& args);
};
