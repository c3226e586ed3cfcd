#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// A zip package read straight into memory, one entry at a time: nothing is unpacked to disk.
//
// Opening walks the central directory once and refuses the whole package when an entry is
// unsafe: a name that is absolute or climbs out with "..", or a size past the limits (a zip
// bomb). Reading an entry inflates it with the same limits counted on the bytes that really
// come out, and checks its CRC, so a damaged or truncated entry is an error, never half a part.
// Failures are values: open() and read() say what went wrong through errorString().
class SSZipArchive {
public:
    static constexpr qint64 DefaultMaxEntryBytes = qint64(256) * 1024 * 1024;
    static constexpr qint64 DefaultMaxTotalBytes = qint64(1024) * 1024 * 1024;

    explicit SSZipArchive(qint64 maxEntryBytes = DefaultMaxEntryBytes,
                          qint64 maxTotalBytes = DefaultMaxTotalBytes);
    ~SSZipArchive();
    SSZipArchive(const SSZipArchive&) = delete;
    SSZipArchive& operator=(const SSZipArchive&) = delete;

    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_zip != nullptr; }

    // Entry names as the package gives them ("\\" read as "/"), in archive order.
    QStringList entryNames() const { return m_names; }
    // Package part names are not case-sensitive.
    bool contains(const QString& name) const;
    // The whole uncompressed entry; nothing when it is missing, too large or damaged.
    std::optional<QByteArray> read(const QString& name);

    QString errorString() const { return m_error; }

    // True for a name that stays inside the folder it would be unpacked into.
    static bool isSafeEntryName(const QString& name);

private:
    struct Entry {
        quint64 directoryOffset = 0;
        quint64 entryNumber = 0;
        qint64 uncompressedSize = 0;
    };

    bool fail(const QString& reason);
    bool readDirectory();

    qint64 m_maxEntryBytes;
    qint64 m_maxTotalBytes;
    void* m_zip = nullptr;
    QString m_path;
    QStringList m_names;
    QHash<QString, Entry> m_entries; // by lower-case name
    QString m_error;
};
