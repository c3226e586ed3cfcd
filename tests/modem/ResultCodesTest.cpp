#include "modem/ResultCodes.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(ResultCodesTest, OnlyAWholeFinalLineOrThePromptEndsAnAnswer) {
    struct Case {
        const char* received;
        bool ends;
    };
    const Case cases[] = {
        {"\r\nOK\r\n", true},
        {"AT\r\r\nOK\r\n", true},
        {"OK\r\n", true}, // the start of the answer went to an earlier read
        {"\r\nERROR\r\n", true},
        {"\r\n+CMS ERROR: 500\r\n", true},
        {"\r\n+CME ERROR: operation not supported\r\n", true},
        {"\r\n+CMGS: 12\r\n\r\nOK\r\n", true},
        {"AT+CMGS=20\r\r\n> ", true},
        {"> ", true},
        {"\r\nOK", false}, // the line is not complete yet
        {"AT\r", false},
        {"AT\r\n", false},
        {"\r\n+CSQ: 21,99\r\n", false},
        {"\r\nBOOK\r\n", false},
        {"\r\nNO ERROR\r\n", false},
        {"\r\nOK then\r\n", false},
        {"text > ", false},
        {"", false},
        // Real phones: the echoed line feed, blank lines, "\r\r\n" and unsolicited lines after
        // the final result code.
        {"AT\r\r\nOK\r\n\n", true},
        {"\r\r\nOK\r\r\n", true},
        {"\r\n+CMS ERROR: 38\r\n\r\n^RSSI: 12\r\n", true},
        {"\r\n+CMS ERROR: 38\r\nRI", true},
        {"AT+CMGS=20\r\r\n> \n", true},
        {"\r\nRING\r\n\r\n+CMTI: \"SM\",3\r\n", false},
        // A message's echo is not its answer: only what follows its end mark counts.
        {"Reply\r\nOK\r\nto confirm\x1A\r\n", false},
        {"Reply\r\nOK\r\nto confirm\x1A\r\n\r\n+CMGS: 3\r\n\r\nOK\r\n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultCodes::endsAnswer(QByteArrayView(c.received)), c.ends) << c.received;
}

TEST(ResultCodesTest, TheVerdictIsTheLastFinalLineAndUnsolicitedLinesAreSetAside) {
    struct Case {
        const char* answer;
        const char* verdict;
        const char* kept;    // the answer without its unsolicited lines
        const char* removed; // those lines
    };
    const Case cases[] = {
        {"AT+CSQ\r\r\n+CSQ: 21,99\r\n\r\nOK\r\n", "OK", "AT+CSQ\r\r\n+CSQ: 21,99\r\n\r\nOK\r\n",
         ""},
        {"\r\nRING\r\n\r\n+CMS ERROR: 38\r\n\r\n^RSSI: 12\r\n", "+CMS ERROR: 38",
         "\r\n+CMS ERROR: 38\r\n\r\n", "RING\n^RSSI: 12"},
        {"\r\nV 1\r\n+CIEV: 2,3\r\nBuild 7\r\n\r\nOK\r\n", "OK", "\r\nV 1\r\nBuild 7\r\n\r\nOK\r\n",
         "+CIEV: 2,3"},
        {"\r\n+CMGS: 4\r\n\r\nOK\r\n\r\n+CMTI: \"SM\",3\r\n\r\nERROR\r\n", "ERROR",
         "\r\n+CMGS: 4\r\n\r\nOK\r\n\r\nERROR\r\n", "+CMTI: \"SM\",3"},
        {"\r\n+CSQ: 21,99\r\n", "", "\r\n+CSQ: 21,99\r\n", ""},
    };
    for (const Case& c : cases) {
        const QString answer = QString::fromLatin1(c.answer);
        EXPECT_EQ(ResultCodes::verdictLine(answer), QLatin1String(c.verdict)) << c.answer;
        QString removed;
        EXPECT_EQ(ResultCodes::withoutUnsolicited(answer, u"", removed), QLatin1String(c.kept))
            << c.answer;
        EXPECT_EQ(removed, QLatin1String(c.removed)) << c.answer;
    }
    // The command's own answer is never taken for an unsolicited line.
    QString removed;
    EXPECT_EQ(ResultCodes::withoutUnsolicited(QStringLiteral("+CREG: 0,1\r\nOK\r\n"),
                                              ResultCodes::commandName("AT+CREG?\r\n"), removed),
              QStringLiteral("+CREG: 0,1\r\nOK\r\n"));
    EXPECT_TRUE(removed.isEmpty());
}

} // namespace
