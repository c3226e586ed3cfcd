/*
 * Converts column letters to positions from 0 and back in bijective base 26, and reads a range's
 * width from its second cell.
 */
#include "CellReference.h"

int CellReference::columnOf(QStringView reference, bool needsRow) {
    int column = 0;
    qsizetype letters = 0;
    while (letters < reference.size()) {
        const char16_t c = reference.at(letters).toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        // Each letter is a digit from 1 to 26: "AB" gives 1*26+2 = 28, which is returned as
        // position 27.
        column = column * 26 + (c - u'A' + 1);
        // The limit is checked after each letter, so a long run of letters fails before the int
        // can overflow; "XFE" reaches 16385.
        if (column > MaxColumns)
            return -1;
        ++letters;
    }
    if (letters == 0)
        return -1;
    const QStringView rest = reference.mid(letters);
    if (needsRow) {
        bool ok = false;
        const qint64 row = rest.toLongLong(&ok);
        // The row must be at least 1 and start with a digit, so "A0" fails and so does a sign
        // before the row.
        if (!ok || row < 1 || !rest.front().isDigit())
            return -1;
    } else if (!rest.isEmpty()) {
        return -1;
    }
    return column - 1;
}

int CellReference::widthOfRange(QStringView range) {
    // A dimension may carry "$" marks as any absolute reference does.
    QString plain = range.trimmed().toString();
    plain.remove(QLatin1Char('$'));
    const qsizetype colon = plain.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return 0;
    // columnOf still requires row numbers here, so "A:D" gives 0.
    const int first = columnOf(QStringView(plain).left(colon));
    const int last = columnOf(QStringView(plain).mid(colon + 1));
    if (first < 0 || last < first)
        return 0;
    // The width counts from column A: "B1:D9" also gives 4.
    return last + 1;
}

QString CellReference::lettersOf(int column) {
    QString letters;
    // For 27, n=28 gives 'B', then n=1 gives 'A', so "AB"; a negative column gives an empty
    // string.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}
