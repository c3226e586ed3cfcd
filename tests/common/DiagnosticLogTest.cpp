/*
 * Tests the DiagnosticLog singleton through Log_Exception. Each entry must become one time-stamped
 * line, and with a small cap the log must rotate into a single .1 file. The fixture points the
 * singleton at a temporary file. Because the instance outlives each test, the fixture afterwards
 * restores its previous path and a 4 MiB cap.
 */
#include "common/DiagnosticLog.h"
#include "common/StringHelpers.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DiagnosticLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = DiagnosticLog::instance().path();
        DiagnosticLog::instance().setPath(m_dir.filePath("state/parvel/parvel.log"));
    }
    void TearDown() override {
        DiagnosticLog::instance().setMaxBytes(4 * 1024 * 1024);
        DiagnosticLog::instance().setPath(m_previous);
    }
    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(DiagnosticLogTest, WritesTimeStampedLinesOneEntryPerLine) {
    Log_Exception("cannot open /dev/ttyUSB0");
    Log_Exception("answer:\r\nOK\r\n");
    const QStringList lines =
        QString::fromUtf8(TestSupport::readFile(DiagnosticLog::instance().path()))
            .split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" NSLOG : cannot open /dev/ttyUSB0"));
    // Line ends inside a message are written escaped as \r and \n, so a multi-line answer still
    // takes one line of the log.
    EXPECT_TRUE(lines[1].endsWith(" NSLOG : answer:\\r\\nOK\\r\\n"));
    EXPECT_TRUE(lines[0].at(0).isDigit()); // the time stamp leads
}

TEST_F(DiagnosticLogTest, KeepsOneRotationWithinTheCap) {
    // 1000 bytes is far below what 100 entries take, so the loop passes the cap several times.
    // Only one older file may remain, and neither file may exceed the cap.
    DiagnosticLog::instance().setMaxBytes(1000);
    for (int i = 0; i < 100; ++i)
        Log_Exception(QStringLiteral("entry %1").arg(i));
    const QString path = DiagnosticLog::instance().path();
    const QByteArray current = TestSupport::readFile(path);
    const QByteArray previous = TestSupport::readFile(path + ".1");
    EXPECT_LE(current.size(), 1000);
    EXPECT_LE(previous.size(), 1000);
    EXPECT_FALSE(previous.isEmpty());
    EXPECT_TRUE(current.contains("entry 99"));
    EXPECT_FALSE(QFile::exists(path + ".2"));
}

} // namespace
