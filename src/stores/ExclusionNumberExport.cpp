#include "stores/ExclusionNumberExport.h"

#include "common/StringHelpers.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString TextExtension = QStringLiteral("txt");
const QString SeparatorLine(76, QLatin1Char('='));
} // namespace

QString ExclusionNumberExport::exportPath(const QString& chosen) {
    if (QFileInfo(chosen).suffix() == TextExtension)
        return chosen;
    return chosen + u'.' + TextExtension;
}

bool ExclusionNumberExport::write(const QString& path, const QStringList& numbers) {
    QString text = QStringLiteral("%1\n\n\t\t\t[ Parvel - Exclusion Number List ]\t\t\t\n\n%1\n")
                       .arg(SeparatorLine);
    for (const QString& number : numbers)
        text += number + u'\n';
    const QByteArray bytes = text.toUtf8();
    // Written beside the target and renamed over it: a failed export leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        Log_Exception(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}
