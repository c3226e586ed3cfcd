#pragma once

#include "stores/StoreFile.h"

#include <QStringList>

// The exclusion lists in the data folder: the index of available lists ("Exclusion/
// ExListIndex.TULM"), the applied lists ("AppExclusion.TULM") and one number file per list
// ("Exclusion/<name>.TULM"), all one entry per line. A list name becomes a file name, so every
// operation refuses a name that is not a plain file name before it touches any file. Rewrites
// are atomic; the operations that change several files put back what they had changed when a
// later file fails, so a failure leaves every file as it was. Safe from any thread (StoreFile).
class ExclusionLists {
public:
    static const QString IndexName;  // "ExListIndex", reserved
    static const QString ListSuffix; // "TULM"
    static constexpr int MaxNameLength = 50;

    explicit ExclusionLists(const DataFolder& folder);

    // True when name can stand in a file name: no character below 32 or from 128 to 255, none
    // of / \ ? % * | " < > :, and no "..". Characters above 255 are allowed.
    static bool IsValidFileName(const QString& name);
    // A name a list may have: a valid file name other than the index's own.
    static bool isListName(const QString& name);

    // The number file of a list; empty for a name that is not a list name.
    QString listFile(const QString& name) const;

    // The entries of each file, trimmed, empty lines dropped; a missing or unreadable file reads
    // as empty. Names that are not list names (a hand-edited file) are left out.
    QStringList availableLists() const;
    QStringList appliedLists() const;
    QStringList listNumbers(const QString& name) const;
    // The numbers of every applied list, list after list, in file order.
    QStringList appliedNumbers() const;

    // A new list: its number file written whole, then its name appended to the index. False
    // (nothing left behind) when either fails or the name is not a list name.
    bool createList(const QString& name, const QStringList& numbers) const;
    // Replaces the numbers of a list.
    bool writeNumbers(const QString& name, const QStringList& numbers) const;
    // Creates the list's number file empty when it is missing.
    bool ensureListFile(const QString& name) const;
    bool rewriteApplied(const QStringList& names) const;
    // Moves the number file to the new name and renames the list in both index files. Only the
    // name changes in the applied file: applied lists chosen but not saved yet stay unsaved.
    bool renameList(const QString& oldName, const QString& newName) const;
    // Takes the lists out of both index files, then deletes their number files. A deleted list
    // must leave the applied file too, or a new list of the same name would start out applied.
    bool deleteLists(const QStringList& names) const;

private:
    static QStringList entriesOf(const QString& text);
    static QByteArray linesOf(const QStringList& entries);
    QStringList readNames(const StoreFile& file) const;
    // Rewrites both index files with every entry passed through change (an empty result drops
    // the entry); when the second rewrite fails, the first file is put back.
    bool rewriteBothIndexes(const std::function<QString(const QString&)>& change) const;

    DataFolder m_folder;
    StoreFile m_index;
    StoreFile m_applied;
};
