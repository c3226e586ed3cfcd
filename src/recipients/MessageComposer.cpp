/*
 * Formats the character counter and caps text at MaxMessageLength. It also keeps one process-wide
 * composer copy behind a mutex, and that copy is stored already capped.
 */
#include "recipients/MessageComposer.h"

#include "common/SharedTypes.h"
#include "common/StringHelpers.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

const QString CharacterCountFormat = QStringLiteral("%1 Characters");

QMutex s_copyMutex;
QString s_composerCopy;

} // namespace

QString MessageComposer::Long_SMS_Calculation(qsizetype length) {
    return CharacterCountFormat.arg(length);
}

QString MessageComposer::Cap_Message(const QString& text) {
    if (text.size() <= MaxMessageLength)
        return text;
    qsizetype keep = MaxMessageLength;
    // If the last unit kept is a high surrogate, its low half would be cut off, so the whole
    // character is dropped.
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return Left_Str(text, keep);
}

QString MessageComposer::composerCopy() {
    const QMutexLocker lock(&s_copyMutex);
    return s_composerCopy;
}

void MessageComposer::setComposerCopy(const QString& text) {
    const QMutexLocker lock(&s_copyMutex);
    s_composerCopy = Cap_Message(text);
}
