/*
 * Keeps the exclusion lists as UTF-8 text files of one entry per line, reached through StoreFile:
 * the index of available lists, the applied lists and one number file per list. Reading goes
 * through entriesOf, which splits on newlines, trims each piece and drops empty ones; index
 * entries must also pass isListName. Writing goes through linesOf, which ends every entry, the
 * last included, with a newline. Each change that spans several files orders its steps so a
 * failure can be undone: createList writes the number file before the index, renameList moves the
 * file before the indexes, and deleteLists rewrites the indexes before removing files.
 */
#include "stores/ExclusionLists.h"

#include "common/StringHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString ExclusionLists::IndexName = QStringLiteral("ExListIndex");
const QString ExclusionLists::ListSuffix = QStringLiteral("TULM");

namespace {
const QString RefusedCharacters = QStringLiteral("/\\?%*|\"<>:");
} // namespace

ExclusionLists::ExclusionLists(const DataFolder& folder)
    : m_folder(folder)
    , m_index(folder, folder.exclusionIndexFile())
    , m_applied(folder, folder.appExclusionFile()) {}

bool ExclusionLists::IsValidFileName(const QString& name) {
    for (const QChar c : name) {
        const char16_t code = c.unicode();
        // Refuses control characters, code 127 and the Latin-1 range: "Stafé" (é is 233) is
        // refused, while a name with "ł" (322) passes.
        if (code < 32 || (code >= 127 && code <= 255) || RefusedCharacters.contains(c))
            return false;
    }
    // ".." anywhere is refused, so "a..b" fails even though it holds no slash.
    return !name.contains(QStringLiteral(".."));
}

bool ExclusionLists::isListName(const QString& name) {
    // The comparison with the index name is case-sensitive: "exlistindex" is accepted.
    return !name.isEmpty() && name != IndexName && IsValidFileName(name);
}

QString ExclusionLists::listFile(const QString& name) const {
    if (!isListName(name))
        return QString();
    // The name "Staff" gives <exclusion folder>/Staff.TULM.
    return m_folder.exclusionFolder() + u'/' + name + u'.' + ListSuffix;
}

QStringList ExclusionLists::entriesOf(const QString& text) {
    QStringList entries;
    for (const QString& piece : text.split(u'\n')) {
        const QString entry = Trim_Str(piece);
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}

QByteArray ExclusionLists::linesOf(const QStringList& entries) {
    QByteArray bytes;
    for (const QString& entry : entries)
        bytes.append((entry + u'\n').toUtf8());
    return bytes;
}

QStringList ExclusionLists::readNames(const StoreFile& file) const {
    QStringList names;
    for (const QString& name : entriesOf(file.readText())) {
        if (isListName(name))
            names << name;
        else
            Log_Exception(
                QStringLiteral("%1: '%2' is not a list name; left out").arg(file.path(), name));
    }
    return names;
}

QStringList ExclusionLists::availableLists() const {
    return readNames(m_index);
}

QStringList ExclusionLists::appliedLists() const {
    return readNames(m_applied);
}

QStringList ExclusionLists::listNumbers(const QString& name) const {
    const QString path = listFile(name);
    if (path.isEmpty())
        return {};
    return entriesOf(StoreFile(m_folder, path).readText());
}

QStringList ExclusionLists::appliedNumbers() const {
    QStringList numbers;
    // Numbers are joined as read: a number in two applied lists appears twice.
    for (const QString& name : appliedLists())
        numbers << listNumbers(name);
    return numbers;
}

bool ExclusionLists::createList(const QString& name, const QStringList& numbers) const {
    if (!writeNumbers(name, numbers))
        return false;
    // The number file exists by now; only after the index names the list does it count as created.
    if (m_index.append((name + u'\n').toUtf8()))
        return true;
    // Without its name in the index the file would be an orphan.
    QFile::remove(listFile(name));
    return false;
}

bool ExclusionLists::writeNumbers(const QString& name, const QStringList& numbers) const {
    const QString path = listFile(name);
    if (path.isEmpty()) {
        Log_Exception(QStringLiteral("'%1' is not a list name; nothing written").arg(name));
        return false;
    }
    return StoreFile(m_folder, path).rewrite(linesOf(numbers));
}

bool ExclusionLists::ensureListFile(const QString& name) const {
    const QString path = listFile(name);
    if (path.isEmpty())
        return false;
    if (QFileInfo::exists(path))
        return true;
    // A missing file is made by appending zero bytes to it.
    return StoreFile(m_folder, path).append(QByteArray());
}

bool ExclusionLists::rewriteApplied(const QStringList& names) const {
    return m_applied.rewrite(linesOf(names));
}

bool ExclusionLists::rewriteBothIndexes(
    const std::function<QString(const QString&)>& change) const {
    // Passes each trimmed entry through change, leaves out empty results and joins the rest with
    // linesOf.
    const auto changed = [&change](const QString& text) {
        QStringList entries;
        for (const QString& entry : entriesOf(text)) {
            const QString result = change(entry);
            if (!result.isEmpty())
                entries << result;
        }
        return linesOf(entries);
    };
    // The index text is kept as read so it can be written back if the applied file fails.
    const QString indexBefore = m_index.readText();
    if (!m_index.rewrite(changed(indexBefore)))
        return false;
    if (m_applied.rewrite(changed(m_applied.readText())))
        return true;
    // Puts the index back; whether this write succeeds is not checked, and false is returned
    // either way.
    m_index.rewrite(indexBefore.toUtf8());
    return false;
}

bool ExclusionLists::renameList(const QString& oldName, const QString& newName) const {
    const QString from = listFile(oldName);
    const QString to = listFile(newName);
    // Both names are checked and the old file must exist before anything moves.
    if (from.isEmpty() || to.isEmpty() || !QFileInfo::exists(from)) {
        Log_Exception(QStringLiteral("cannot rename list '%1' to '%2'").arg(oldName, newName));
        return false;
    }
    // QFile::rename never replaces a file already there: a stray file of the new name stays.
    if (!QFile::rename(from, to)) {
        Log_Exception(QStringLiteral("cannot move %1 to %2").arg(from, to));
        return false;
    }
    const bool renamed =
        rewriteBothIndexes([&](const QString& name) { return name == oldName ? newName : name; });
    if (!renamed)
        QFile::rename(to, from);
    return renamed;
}

bool ExclusionLists::deleteLists(const QStringList& names) const {
    for (const QString& name : names) {
        // Every name is checked before any file changes, so one bad name leaves all the files
        // untouched.
        if (!isListName(name)) {
            Log_Exception(QStringLiteral("'%1' is not a list name; nothing deleted").arg(name));
            return false;
        }
    }
    // The indexes first: a number file goes only once no index names it any more.
    if (!rewriteBothIndexes(
            [&](const QString& name) { return names.contains(name) ? QString() : name; }))
        return false;
    for (const QString& name : names) {
        const QString path = listFile(name);
        // A missing file is skipped. A file that cannot be removed is only logged, and the result
        // stays true, since no index names it any more.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            Log_Exception(QStringLiteral("cannot delete %1").arg(path));
    }
    return true;
}
