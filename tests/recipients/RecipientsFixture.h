#pragma once

#include "app/ParvelAppDelegate.h"
#include "stores/DataFolder.h"

#include "support/ScriptedUiServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A main window controller on a data folder of its own, with the user played by a script.
class RecipientsFixture : public ::testing::Test {
protected:
    static const QString NothingAddedText;

    // Writes a file into the test's folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes);
    // Loads a file through the Load command, as the user would choose it, and waits until the
    // load has ended.
    void loadThroughCommand(const QString& path);
    // Waits until a running number load has ended.
    void waitForLoad();
    QStringList numbers() const;
    // The texts of the recorded user-interface events of one kind, in order.
    QStringList eventTexts(ScriptedUiServices::Kind kind) const;
    // The modal handler presses these buttons of the replace-or-append question.
    void answerReplaceOrAppend(int code);

    QTemporaryDir m_dir;
    ScriptedUiServices m_ui;
    ParvelAppDelegate m_app{DataFolder(m_dir.filePath("share/parvel"))};
    // The recipient list, its admission and the composer the main window owns.
    Recipients& m_list = m_app.recipients();
};
