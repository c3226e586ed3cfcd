#pragma once

#include <QString>

#include <sys/resource.h>

// Makes writing files into a folder fail for as long as the object lives, in one of two ways.
// A read-only folder does not stop a privileged user (tests may run as root), so that way
// checks whether it really blocks; the file-size limit blocks everyone.
class BlockedWrites {
public:
    enum class Way { ReadOnlyFolder, FileSizeLimit };
    // Files may still grow to this many bytes under the file-size limit.
    static constexpr rlim_t SizeLimit = 1024;

    BlockedWrites(Way way, const QString& folder);
    ~BlockedWrites();
    BlockedWrites(const BlockedWrites&) = delete;
    BlockedWrites& operator=(const BlockedWrites&) = delete;

    // False when this way cannot block writes for the user running the tests.
    bool active() const { return m_active; }

private:
    Way m_way;
    QString m_folder;
    bool m_active = false;
    rlimit m_previousLimit{};
    void (*m_previousHandler)(int) = nullptr;
};
