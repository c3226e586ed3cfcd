#include "recipients/MessageComposer.h"

#include "common/SharedTypes.h"
#include "common/StringHelpers.h"
#include "pdu/GsmAlphabet.h"
#include "pdu/PDU.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

const QString CharacterCountFormat = QStringLiteral("%1 Characters");

QMutex s_copyMutex;
QString s_composerCopy;

} // namespace

QString MessageComposer::smsCountText(const QString& text, bool unicode) {
    if (text.isEmpty())
        return QString();
    const bool ucs2 = unicode || GsmAlphabet::Check_UNICODE_Message(text);
    const int count = PDU::fitsSingleMessage(text, ucs2) ? 1 : PDU::partCount(text, ucs2);
    return QStringLiteral("%1 SMS, %2")
        .arg(count)
        .arg(ucs2 ? QStringLiteral("Unicode") : QStringLiteral("GSM 7-bit"));
}

QString MessageComposer::unicodeQuestion(const QString& example) {
    return QStringLiteral("The message contains characters that can only be sent as Unicode (for "
                          "example \"%1\"). Send it as Unicode?")
        .arg(example);
}

QString MessageComposer::Long_SMS_Calculation(qsizetype length) {
    return CharacterCountFormat.arg(length);
}

QString MessageComposer::Cap_Message(const QString& text) {
    if (text.size() <= MaxMessageLength)
        return text;
    qsizetype keep = MaxMessageLength;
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
