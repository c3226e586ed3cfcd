/*
 * Checks FinalResultCodes::endsAnswer on raw bytes: only a complete final line (OK, ERROR, +CMS
 * ERROR or +CME ERROR) or the "> " prompt ends an answer, with or without an echo before it.
 */
#include "modem/FinalResultCodes.h"

#include <gtest/gtest.h>

namespace {

TEST(FinalResultCodesTest, OnlyAWholeFinalLineOrThePromptEndsAnAnswer) {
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
    };
    // A line that only resembles a final code, an unfinished line, or a prompt after other text
    // must not end the read.
    for (const Case& c : cases)
        EXPECT_EQ(FinalResultCodes::endsAnswer(QByteArrayView(c.received)), c.ends) << c.received;
}

} // namespace
