/*
 * Checks that DesktopApplications::hasApplicationFor finds a handler for the PDF types only when
 * the XDG folders under a temporary directory hold one. The fixture saves the five XDG variables
 * and points them at folders of its own temporary directory. It restores or unsets them after each
 * test. The single test runs a table of cases. Before each case it removes the four folders and
 * writes that case's files, so no case sees another's files.
 */
#include "common/DesktopApplications.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The variables SetUp overrides. TearDown restores exactly these, so a variable newly set in SetUp
// must also be listed here or it leaks into later tests.
const char* const Variables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                 "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"};

// A desktop of its own: configuration and data folders in a temporary folder, nothing of the
// machine's own applications in sight.
class DesktopApplicationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before overriding. qgetenv gives a null array for an unset variable, and TearDown
        // uses that to unset it again rather than leave it set to empty.
        for (const char* name : Variables)
            m_saved.append({name, qgetenv(name)});
        qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", path("etc").toLocal8Bit());
        qputenv("XDG_DATA_HOME", path("home").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", path("usr").toLocal8Bit());
        // Two desktop names separated by a colon. The test expects etc/gnome-mimeapps.list to
        // count, which depends on GNOME being among them.
        qputenv("XDG_CURRENT_DESKTOP", "Test:GNOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    void write(const QString& relative, const QByteArray& text) const {
        // Creates the parent folders first, so nested paths such as
        // usr/applications/kde/viewer.desktop can be written into a fresh tree.
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        TestSupport::writeFile(path(relative), text);
    }

    QTemporaryDir m_dir;
    QList<std::pair<const char*, QByteArray>> m_saved;
};

// The type and its alias. The alias case shows that a match on either one is enough.
const QStringList Pdf = {QStringLiteral("application/pdf"), QStringLiteral("application/x-pdf")};

TEST_F(DesktopApplicationsTest, FindsAnApplicationTheWayTheDesktopDoes) {
    struct Case {
        const char* name;
        QList<std::pair<QString, QByteArray>> files;
        bool found;
    };
    const QByteArray viewer = "[Desktop Entry]\nName=Viewer\nExec=viewer %f\n"
                              "MimeType=image/png;application/pdf;\n";
    const Case cases[] = {
        {"nothing installed", {}, false},
        {"an editor for other types",
         {{"usr/applications/vim.desktop", "[Desktop Entry]\nMimeType=text/plain;\n"}},
         false},
        {"a viewer in the system folder", {{"usr/applications/viewer.desktop", viewer}}, true},
        {"a viewer under an alias of the type",
         {{"home/applications/old.desktop", "[Desktop Entry]\nMimeType=application/x-pdf\n"}},
         true},
        {"a viewer in a nested folder", {{"usr/applications/kde/viewer.desktop", viewer}}, true},
        {"a viewer the user deleted",
         {{"usr/applications/viewer.desktop", viewer + "Hidden=true\n"}},
         false},
        {"the type only in an action section",
         {{"usr/applications/x.desktop",
           "[Desktop Entry]\nName=X\n[Desktop Action new]\nMimeType=application/pdf;\n"}},
         false},
        {"a default application that is installed",
         {{"config/mimeapps.list", "[Default Applications]\napplication/pdf=reader.desktop\n"},
          {"usr/applications/reader.desktop", "[Desktop Entry]\nName=Reader\n"}},
         true},
        {"a desktop's own association to an installed application",
         {{"etc/gnome-mimeapps.list",
           "[Added Associations]\napplication/pdf=gone.desktop;r.desktop;\n"},
          {"home/applications/r.desktop", "[Desktop Entry]\nName=R\n"}},
         true},
        {"a default application that is not installed",
         {{"config/mimeapps.list", "[Default Applications]\napplication/pdf=gone.desktop\n"}},
         false},
        {"an association that was removed",
         {{"config/mimeapps.list", "[Removed Associations]\napplication/pdf=r.desktop\n"},
          {"home/applications/r.desktop", "[Desktop Entry]\nName=R\n"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing all four folders between cases keeps an earlier case's files from making a
        // later case find an application.
        for (const char* folder : {"config", "etc", "home", "usr"})
            QDir(path(QString::fromLatin1(folder))).removeRecursively();
        for (const auto& [file, text] : c.files)
            write(file, text);
        // Each expectation runs under SCOPED_TRACE, so a failure names its case.
        EXPECT_EQ(DesktopApplications::hasApplicationFor(Pdf), c.found);
    }
}

} // namespace
