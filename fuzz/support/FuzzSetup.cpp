#include "support/FuzzSetup.h"

#include "common/DiagnosticLog.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

QString FuzzSetup::scratchFolder() {
    static const QString folder = [] {
        // In memory where possible: the store targets write and rename files for every input,
        // and waiting for a disk would make them crawl.
        const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm")
                                 : QDir::tempPath();
        static QTemporaryDir dir(base + QStringLiteral("/parvel-fuzz-XXXXXX"));
        if (!dir.isValid()) {
            std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(dir.errorString()));
            std::abort();
        }
        DiagnosticLog::instance().setPath(dir.filePath(QStringLiteral("parvel.log")));
        return dir.path();
    }();
    return folder;
}

void FuzzSetup::check(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}
