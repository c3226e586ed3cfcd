/*
 * Builds each journal line as compact JSON ended by a newline, and reads a journal by splitting it
 * at newlines and applying the objects in order to a JournalContents. The first usable line has to
 * be the header with the expected magic text and version. After it, row lines must come with
 * consecutive indices, and send and done lines may name only rows already read. parse records
 * where the last whole line ends, so the writer can cut off a torn tail before it appends.
 */
#include "sending/RunJournalFormat.h"

#include "sending/SendingOptions.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString Magic = QStringLiteral("parvel-run");
constexpr int Version = 1;

// Compact JSON escapes any newline inside a message, so each object stays on one line and a
// newline can mark the end of a line.
QByteArray line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Exactly these eleven fields are written, and optionsFrom reads the same keys back; the pause is
// stored apart from them, in the header.
QJsonObject optionsObject(const SendingOptions& o) {
    return {{QStringLiteral("skipDuplicates"), o.skipDuplicates},
            {QStringLiteral("exclusion"), o.exclusion},
            {QStringLiteral("saveSentItems"), o.saveSentItems},
            {QStringLiteral("saveTemplates"), o.saveTemplates},
            {QStringLiteral("unicode"), o.unicode},
            {QStringLiteral("unicodeWhereNeeded"), o.unicodeWhereNeeded},
            {QStringLiteral("flash"), o.flash},
            {QStringLiteral("delayedDelivery"), o.delayedDelivery},
            {QStringLiteral("delayedCount"), o.delayedCountText},
            {QStringLiteral("delayedTime"), o.delayedTimeText},
            {QStringLiteral("currentDevice"), o.currentDeviceName}};
}

// A missing key gives false or an empty string, so a header without options gives default options.
SendingOptions optionsFrom(const QJsonObject& j) {
    SendingOptions o;
    o.skipDuplicates = j.value(QStringLiteral("skipDuplicates")).toBool();
    o.exclusion = j.value(QStringLiteral("exclusion")).toBool();
    o.saveSentItems = j.value(QStringLiteral("saveSentItems")).toBool();
    o.saveTemplates = j.value(QStringLiteral("saveTemplates")).toBool();
    o.unicode = j.value(QStringLiteral("unicode")).toBool();
    o.unicodeWhereNeeded = j.value(QStringLiteral("unicodeWhereNeeded")).toBool();
    o.flash = j.value(QStringLiteral("flash")).toBool();
    o.delayedDelivery = j.value(QStringLiteral("delayedDelivery")).toBool();
    o.delayedCountText = j.value(QStringLiteral("delayedCount")).toString();
    o.delayedTimeText = j.value(QStringLiteral("delayedTime")).toString();
    o.currentDeviceName = j.value(QStringLiteral("currentDevice")).toString();
    return o;
}

// A row index of a send or done line; -1 when the line names no known row.
int rowIndex(const QJsonValue& value, const JournalContents& contents) {
    // JSON numbers arrive as doubles; a string or a missing value is refused.
    if (!value.isDouble())
        return -1;
    const double index = value.toDouble();
    // Refuses negatives, indices past the rows read so far, and fractions: 2.5 fails because
    // int(2.5) is 2.
    if (index < 0 || index >= contents.rows.size() || index != double(int(index)))
        return -1;
    return int(index);
}

// Applies one whole line; false when it cannot be used.
bool apply(const QJsonObject& object, JournalContents& contents) {
    // Until a header is accepted, each line is tried as a header, and a refusal here makes parse
    // stop with contents that are not valid.
    if (!contents.valid) {
        if (object.value(QStringLiteral("journal")).toString() != Magic ||
            object.value(QStringLiteral("version")).toInt() != Version)
            return false;
        contents.valid = true;
        contents.options = optionsFrom(object.value(QStringLiteral("options")).toObject());
        // A header without a pause gives 2 seconds.
        contents.pauseSeconds = object.value(QStringLiteral("pause")).toInt(2);
        return true;
    }
    // The index must equal the number of rows read so far, and toInt(-1) makes a missing or
    // non-numeric index fail as well: rows 0, 1, 2 in order are accepted, and a repeated 1 is
    // refused.
    if (object.contains(QStringLiteral("row"))) {
        // Rows come in order; a gap would shift every later row.
        if (object.value(QStringLiteral("row")).toInt(-1) != contents.rows.size())
            return false;
        JournalContents::Row row;
        row.number = object.value(QStringLiteral("number")).toString();
        row.message = object.value(QStringLiteral("message")).toString();
        // The result from the start; empty means the row is to be sent.
        row.initialStatus = object.value(QStringLiteral("status")).toString();
        contents.rows.append(row);
        return true;
    }
    if (object.contains(QStringLiteral("send"))) {
        const int index = rowIndex(object.value(QStringLiteral("send")), contents);
        if (index < 0)
            return false;
        // A later send line for the same row overwrites the port.
        contents.rows[index].inFlight = true;
        contents.rows[index].port = object.value(QStringLiteral("port")).toString();
        return true;
    }
    if (object.contains(QStringLiteral("done"))) {
        const int index = rowIndex(object.value(QStringLiteral("done")), contents);
        const QString status = object.value(QStringLiteral("status")).toString();
        // A done line without a status is refused, since an empty outcome would read as still to
        // send.
        if (index < 0 || status.isEmpty())
            return false;
        contents.rows[index].outcome = status;
        // The port of the done line replaces the one from the send line.
        contents.rows[index].port = object.value(QStringLiteral("port")).toString();
        return true;
    }
    // An object with none of the known keys counts as damaged.
    return false;
}

} // namespace

QByteArray RunJournalFormat::headerLine(const SendingOptions& options, int pauseSeconds) {
    return line({{QStringLiteral("journal"), Magic},
                 {QStringLiteral("version"), Version},
                 {QStringLiteral("pause"), pauseSeconds},
                 {QStringLiteral("options"), optionsObject(options)}});
}

QByteArray RunJournalFormat::rowLine(int index, const QString& number, const QString& message,
                                     const QString& status) {
    return line({{QStringLiteral("row"), index},
                 {QStringLiteral("number"), number},
                 {QStringLiteral("message"), message},
                 {QStringLiteral("status"), status}});
}

QByteArray RunJournalFormat::sendLine(int index, const QString& port) {
    return line({{QStringLiteral("send"), index}, {QStringLiteral("port"), port}});
}

QByteArray RunJournalFormat::outcomeLine(int index, const QString& port, const QString& status) {
    return line({{QStringLiteral("done"), index},
                 {QStringLiteral("port"), port},
                 {QStringLiteral("status"), status}});
}

JournalContents RunJournalFormat::parse(const QByteArray& bytes) {
    JournalContents contents;
    qsizetype start = 0;
    while (start < bytes.size()) {
        // Example: for "A\nB\nC", A and B are whole lines, C has no newline and counts as damaged,
        // and wholeLength ends at 4.
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            // Cut short: the writer died in the middle of this line.
            ++contents.damagedLines;
            break;
        }
        const QByteArray text = bytes.mid(start, end - start);
        start = end + 1;
        // Advances after every newline, whether the line is usable or not, so a damaged whole line
        // stays in the file and only a torn tail is cut on resume.
        contents.wholeLength = start;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        // An unreadable line is passed over rather than ending the reading: an outcome written
        // after it must still keep its row from being sent again.
        if (error.error != QJsonParseError::NoError || !document.isObject() ||
            !apply(document.object(), contents)) {
            // Before the header, one bad line ends the reading with valid false and no rows.
            if (!contents.valid)
                return contents; // not a journal at all
            ++contents.damagedLines;
        }
    }
    return contents;
}
