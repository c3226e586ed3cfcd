/*
 * Implements the fixture's helpers. They write test files into the temporary folder, run the Load
 * command with the scripted file chooser and wait for the background load to end. They collect the
 * stored numbers and the recorded UI event texts, and they script the answers to the
 * replace-or-append question.
 */
#include "RecipientsFixture.h"

#include "recipients/Load_Num_Info.h"

#include "support/TestSupport.h"

// Must match the controller's alert text exactly, because tests compare the whole string.
const QString RecipientsFixture::NothingAddedText = QStringLiteral(
    "\nEither file is corrupted or selected file contains invalid characters.\n\nOR\n\n"
    "Recipient number is skipped because of using 'Skip Dulicate Numbers' or 'Exclusion List' "
    "option.");

QString RecipientsFixture::writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    TestSupport::writeFile(path, bytes);
    return path;
}

void RecipientsFixture::loadThroughCommand(const QString& path) {
    // Set before Load_Number, because the command takes its file from the scripted chooser.
    m_ui.setOpenFile(path);
    m_app.Load_Number();
    waitForLoad();
}

void RecipientsFixture::waitForLoad() {
    // The 60-second limit leaves room for the million-line load, and the assertion fails the test
    // if the load has not ended by then.
    ASSERT_TRUE(TestSupport::waitUntil([this] { return !m_app.isLoadingNumbers(); },
                                       std::chrono::seconds(60)));
}

QStringList RecipientsFixture::numbers() const {
    QStringList list;
    for (const RecipientEntry& entry : m_list.nsListDataObject)
        list << entry.Number;
    return list;
}

QStringList RecipientsFixture::eventTexts(ScriptedUiServices::Kind kind) const {
    QStringList texts;
    for (const ScriptedUiServices::Event& event : m_ui.events()) {
        if (event.kind == kind)
            texts << event.text;
    }
    return texts;
}

void RecipientsFixture::answerReplaceOrAppend(int code) {
    // Any other modal controller gets 0 without a button being pressed. The code 1 presses Yes, 0
    // presses No, and any other value presses Cancel.
    m_ui.setModalHandler([code](QObject* controller) {
        auto* question = qobject_cast<Load_Num_Info*>(controller);
        if (!question)
            return 0;
        if (code == 1)
            question->YESPressed();
        else if (code == 0)
            question->NOPressed();
        else
            question->CancelPressed();
        return question->resultCode();
    });
}
