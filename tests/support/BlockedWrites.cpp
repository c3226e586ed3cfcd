/*
 * Blocks writes under a folder for the object's lifetime, either by lowering the soft file-size
 * limit or by removing the owner's write permission, and undoes that in the destructor.
 */
#include "support/BlockedWrites.h"

#include <QFile>

#include <csignal>

BlockedWrites::BlockedWrites(Way way, const QString& folder)
    : m_way(way)
    , m_folder(folder) {
    if (way == Way::FileSizeLimit) {
        getrlimit(RLIMIT_FSIZE, &m_previousLimit);
        // Without this the kernel ends the process with SIGXFSZ instead of failing the write.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previousLimit;
        limit.rlim_cur = SizeLimit;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        return;
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder + QStringLiteral("/probe"));
    // The probe shows whether the read-only folder really blocks this user; if it could be
    // created, it is removed and the object reports inactive.
    m_active = !probe.open(QIODevice::WriteOnly);
    if (!m_active)
        probe.remove();
}

BlockedWrites::~BlockedWrites() {
    if (m_way == Way::FileSizeLimit) {
        setrlimit(RLIMIT_FSIZE, &m_previousLimit);
        std::signal(SIGXFSZ, m_previousHandler);
        return;
    }
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
