#include "common/ui/DefaultApplication.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Puts a stand-in for the desktop's MIME query first on the PATH for as long as it lives.
class FakeMimeQuery {
public:
    explicit FakeMimeQuery(const QByteArray& script)
        : m_savedPath(qgetenv("PATH")) {
        const QString tool = m_dir.filePath("xdg-mime");
        TestSupport::writeFile(tool, "#!/bin/sh\n" + script);
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_dir.path().toUtf8() + ":" + m_savedPath);
    }
    ~FakeMimeQuery() { qputenv("PATH", m_savedPath); }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedPath;
};

TEST(DefaultApplication, OnlyAnAnswerNamingNoApplicationMeansNoneIsSetUp) {
    const struct {
        const char* script;
        bool setUp;
    } cases[] = {
        // The query is asked about the file's type.
        {"[ \"$1 $2 $3\" = \"query default text/html\" ] && echo firefox.desktop\n", true},
        {"exit 0\n", false},    // nothing set up for the type
        {"echo '  '\n", false}, // only white space
        {"exit 4\n", true},     // the query itself failed: let the desktop try
    };
    for (const auto& c : cases) {
        FakeMimeQuery query(c.script);
        EXPECT_EQ(DefaultApplication::isSetUpFor("/tmp/report.html"), c.setUp) << c.script;
    }
}

} // namespace
