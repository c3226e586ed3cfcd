// The templates file as anything may leave it: the templates the window loads from it, written
// back when it closes, load again as the same list, and writing them again changes no byte. A
// sent message appended by a sending run reads back as itself.
#include "stores/Templates.h"
#include "support/FuzzInput.h"
#include "support/FuzzSetup.h"

#include <QFile>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    FuzzSetup::check(file.open(QIODevice::ReadOnly), "the templates file can be read");
    return file.readAll();
}

void replaceContent(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    FuzzSetup::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate),
                     "the templates file can be written");
    file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const DataFolder folder(FuzzSetup::scratchFolder());
    folder.ensureDataFiles();
    FuzzInput input(data, size);
    const QString sentMessage = QString::fromUtf8(input.takeField('\0'));

    Templates templates(folder);
    replaceContent(templates.file().path(), input.rest());
    templates.LoadItems_templates();
    const QStringList loaded = templates.nsTemplateListData();
    FuzzSetup::check(templates.Write_Template_file(), "the templates can be written");
    const QByteArray written = contentOf(templates.file().path());
    templates.LoadItems_templates();
    FuzzSetup::check(templates.nsTemplateListData() == loaded,
                     "written templates load back the same");
    FuzzSetup::check(templates.Write_Template_file() &&
                         contentOf(templates.file().path()) == written,
                     "writing what was loaded back changes no byte");

    // The line-feed marker typed into a message reads back as a line feed, by design.
    if (sentMessage.contains(StoreFile::LineFeedMarker))
        return 0;
    const auto outcome = templates.file().appendSentMessage(sentMessage);
    FuzzSetup::check(outcome != StoreFile::AppendOutcome::Failed, "a sent message can be appended");
    if (outcome == StoreFile::AppendOutcome::Appended)
        FuzzSetup::check(templates.file().Check_Duplicate_Template(sentMessage),
                         "an appended message reads back as itself");
    return 0;
}
