/*
 * Reads a zip package into memory with minizip, one entry at a time. open() walks the central
 * directory once and refuses the whole package on an unsafe name or a claimed size past the
 * limits. For each file entry it records the entry's directory position under its lower-case name.
 * read() jumps straight to a recorded position, inflates the entry in chunks while counting the
 * real output against the per-entry limit, and lets minizip's close call report a checksum
 * mismatch. Every failure goes through fail(), which stores the reason for errorString() and
 * returns false.
 */
#include "SSZipArchive.h"

#include <QFile>

#include <minizip/unzip.h>

namespace {

// Each unzReadCurrentFile call in read() fills at most this many bytes of one reused buffer.
constexpr int ChunkBytes = 64 * 1024;
// A reservation larger than this grows with the data instead, so a size in a damaged header
// never reserves memory the entry does not fill.
constexpr qint64 MaxReserveBytes = qint64(64) * 1024 * 1024;

// The member is held as void*, so every use casts it back here.
unzFile zipOf(void* handle) {
    return static_cast<unzFile>(handle);
}

// Integer division rounds down: the 256 MiB default gives "256", and 1.5 MiB gives "1".
QString megabytes(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

SSZipArchive::SSZipArchive(qint64 maxEntryBytes, qint64 maxTotalBytes)
    : m_maxEntryBytes(maxEntryBytes)
    , m_maxTotalBytes(maxTotalBytes) {}

SSZipArchive::~SSZipArchive() {
    close();
}

// Only whole steps equal to ".." count: "a/../b" is refused, while "a/..b" and "x/./y" pass.
// Backslashes are not treated as separators here; readDirectory turns them into slashes before
// calling.
bool SSZipArchive::isSafeEntryName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return false;
    // "C:/x" is absolute to the programs that made such archives.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    const QStringList steps = name.split(QLatin1Char('/'));
    return !steps.contains(QStringLiteral(".."));
}

// close() comes first, so a failed open never leaves the previous package open. On a failed
// directory walk, the handle and any partly filled lists are dropped, isOpen() turns false and
// m_error keeps the reason.
bool SSZipArchive::open(const QString& path) {
    close();
    m_error.clear();
    m_path = path;
    // encodeName gives the path in the file system's 8-bit encoding, which minizip expects.
    m_zip = unzOpen64(QFile::encodeName(path).constData());
    if (!m_zip)
        return fail(QStringLiteral("%1 is not a zip package").arg(path));
    if (!readDirectory()) {
        unzClose(zipOf(m_zip));
        m_zip = nullptr;
        m_names.clear();
        m_entries.clear();
        return false;
    }
    return true;
}

void SSZipArchive::close() {
    if (m_zip)
        unzClose(zipOf(m_zip));
    m_zip = nullptr;
    m_names.clear();
    m_entries.clear();
}

bool SSZipArchive::readDirectory() {
    unzFile zip = zipOf(m_zip);
    qint64 total = 0;
    // An archive with no entries stops here, so an empty zip is refused.
    int status = unzGoToFirstFile(zip);
    if (status != UNZ_OK)
        return fail(QStringLiteral("%1 holds no readable entry").arg(m_path));
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        // minizip copies at most the buffer's size, while info.size_filename holds the real
        // length. Truncating to the smaller of the two drops the zero padding: "xl/workbook.xml"
        // keeps 15 bytes.
        QByteArray rawName(1024, '\0');
        if (unzGetCurrentFileInfo64(zip, &info, rawName.data(), uLong(rawName.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            return fail(QStringLiteral("%1 has a damaged entry list").arg(m_path));
        rawName.truncate(qsizetype(qMin<uLong>(info.size_filename, uLong(rawName.size()))));
        QString name = QString::fromUtf8(rawName);
        // Slashes are unified before the safety check, so "..\\x" is caught and keys match
        // forward-slash part names.
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!isSafeEntryName(name))
            return fail(
                QStringLiteral("%1 holds an entry with an unsafe name: \"%2\"").arg(m_path, name));
        // This is only the size the directory claims; read() checks the bytes that really come out
        // again.
        if (info.uncompressed_size > quint64(m_maxEntryBytes))
            return fail(QStringLiteral("%1: the entry \"%2\" would unpack to more than %3 MB")
                            .arg(m_path, name, megabytes(m_maxEntryBytes)));
        // Every entry, folders and skipped duplicates included, counts toward the total. Each
        // entry is at most m_maxEntryBytes, so the sum passes the limit long before it could
        // overflow. Three 400 MiB entries reach 1200 MiB on the third and fail against the 1024
        // MiB default.
        total += qint64(info.uncompressed_size);
        if (total > m_maxTotalBytes)
            return fail(QStringLiteral("%1 would unpack to more than %2 MB")
                            .arg(m_path, megabytes(m_maxTotalBytes)));
        // Directory offset and entry number let read() return to this entry without walking the
        // directory again.
        unz64_file_pos position{};
        unzGetFilePos64(zip, &position);
        const QString key = name.toLower();
        // Names ending in "/" are folders and are not stored. Of names that differ only in case,
        // the first is kept and the later ones are left out of both m_names and m_entries.
        if (!name.endsWith(QLatin1Char('/')) && !m_entries.contains(key)) {
            m_entries.insert(key, Entry{position.pos_in_zip_directory, position.num_of_file,
                                        qint64(info.uncompressed_size)});
            m_names << name;
        }
        status = unzGoToNextFile(zip);
    }
    // The loop stops on any status other than UNZ_OK; only end-of-list means the walk was
    // complete.
    if (status != UNZ_END_OF_LIST_OF_FILE)
        return fail(QStringLiteral("%1 has a damaged entry list").arg(m_path));
    return true;
}

bool SSZipArchive::contains(const QString& name) const {
    return m_entries.contains(name.toLower());
}

// m_error is cleared first, so errorString() is empty after a successful read.
std::optional<QByteArray> SSZipArchive::read(const QString& name) {
    m_error.clear();
    if (!m_zip) {
        fail(QStringLiteral("no zip package is open"));
        return std::nullopt;
    }
    const auto found = m_entries.constFind(name.toLower());
    if (found == m_entries.constEnd()) {
        fail(QStringLiteral("%1 has no part \"%2\"").arg(m_path, name));
        return std::nullopt;
    }
    unzFile zip = zipOf(m_zip);
    unz64_file_pos position{found->directoryOffset, found->entryNumber};
    if (unzGoToFilePos64(zip, &position) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
        fail(QStringLiteral("%1: the part \"%2\" cannot be opened").arg(m_path, name));
        return std::nullopt;
    }
    QByteArray data;
    // The reservation follows the claimed size, capped at 64 MiB: an entry claiming 200 MiB
    // reserves 64 MiB, and append grows the rest.
    data.reserve(qsizetype(qMin(found->uncompressedSize, MaxReserveBytes)));
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    int got = 0;
    // The loop ends when the read returns 0 at the end of the entry, or a negative error; got
    // keeps that last value for the check below.
    while ((got = unzReadCurrentFile(zip, chunk.data(), unsigned(chunk.size()))) > 0) {
        // The directory's size is only a claim; the limit holds for what really comes out.
        if (data.size() + got > m_maxEntryBytes) {
            // The entry is closed before returning, so the next read() can open another one.
            unzCloseCurrentFile(zip);
            fail(QStringLiteral("%1: the part \"%2\" unpacks to more than %3 MB")
                     .arg(m_path, name, megabytes(m_maxEntryBytes)));
            return std::nullopt;
        }
        data.append(chunk.constData(), got);
    }
    // After a complete read, minizip's close call reports UNZ_CRCERROR when the checksum does not
    // match.
    const int closed = unzCloseCurrentFile(zip);
    if (got < 0 || closed != UNZ_OK) {
        // A read error, or any close failure other than a CRC error, reads "cannot be unpacked";
        // only a clean read with a bad checksum reads "checksum mismatch".
        fail(QStringLiteral("%1: the part \"%2\" is damaged (%3)")
                 .arg(m_path, name,
                      got < 0 || closed != UNZ_CRCERROR ? QStringLiteral("cannot be unpacked")
                                                        : QStringLiteral("checksum mismatch")));
        return std::nullopt;
    }
    return data;
}

bool SSZipArchive::fail(const QString& reason) {
    m_error = reason;
    return false;
}
