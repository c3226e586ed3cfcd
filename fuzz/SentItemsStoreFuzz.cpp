// The sent-items file as a user or a damaged disk may leave it: any bytes. What the reader makes
// of it, written back (as the sent items window does when it closes), reads back the same, and
// writing it again changes no byte.
#include "stores/SentItemsFile.h"
#include "support/FuzzInput.h"
#include "support/FuzzSetup.h"

#include <QFile>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    FuzzSetup::check(file.open(QIODevice::ReadOnly), "the sent-items file can be read");
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const DataFolder folder(FuzzSetup::scratchFolder());
    static const SentItemsFile store(folder);
    folder.ensureDataFiles();
    {
        QFile file(store.path());
        FuzzSetup::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate),
                         "the sent-items file can be written");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    const SentItemList items = store.readAll();
    for (const SentItem& item : items)
        FuzzSetup::check(!item.Number.isEmpty(), "every item read has a number");
    FuzzSetup::check(store.rewrite(items), "the sent items can be rewritten");
    const QByteArray written = contentOf(store.path());
    FuzzSetup::check(store.readAll() == items, "rewritten sent items read back the same");
    FuzzSetup::check(store.rewrite(store.readAll()) && contentOf(store.path()) == written,
                     "rewriting what was read back changes no byte");
    return 0;
}
