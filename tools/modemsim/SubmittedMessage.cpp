/*
 * Writes the message as one compact JSON object and a line feed; reference, total and sequence
 * appear only when total is above zero.
 */
#include "SubmittedMessage.h"

#include <QJsonDocument>
#include <QJsonObject>

QByteArray SubmittedMessage::toJsonLine() const {
    QJsonObject object{
        {QStringLiteral("modem"), modem},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("number"), number},
        {QStringLiteral("text"), text},
        {QStringLiteral("class"), messageClass},
        {QStringLiteral("alphabet"), alphabet},
        {QStringLiteral("serviceCentre"), serviceCentre},
    };
    if (concatenated()) {
        object.insert(QStringLiteral("reference"), reference);
        object.insert(QStringLiteral("total"), total);
        object.insert(QStringLiteral("sequence"), sequence);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
