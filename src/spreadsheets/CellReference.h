#pragma once

#include <QString>
#include <QStringView>

// Column letters of cell references ("A", "Z", "AA", ... "XFD") and their positions from 0.
class CellReference {
public:
    static constexpr int MaxColumns = 16384; // A to XFD

    // The column position of a reference such as "AB12" or of bare letters such as "AB"; -1
    // when it does not start with column letters of A to XFD, or (with needsRow) when no row
    // number follows them.
    static int columnOf(QStringView reference, bool needsRow = true);
    // The width a range such as "A1:D120" gives (4); 0 when it is not a range of two cells.
    static int widthOfRange(QStringView range);
    // "A" for 0, "AB" for 27.
    static QString lettersOf(int column);
};
