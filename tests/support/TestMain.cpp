#include "common/DiagnosticLog.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test program runs with a (headless) application object and keeps its diagnostic log
// in a folder of its own, so tests never write into the user's files.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir logFolder;
    DiagnosticLog::instance().setPath(logFolder.path() + QStringLiteral("/parvel.log"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
