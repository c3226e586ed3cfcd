#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// Points $XDG_RUNTIME_DIR, and with it the folder where virtual modems register their ports,
// at a temporary folder while it lives, so that no simulator of the user's session is listed.
class ScopedRuntimeFolder {
public:
    ScopedRuntimeFolder();
    ~ScopedRuntimeFolder();
    ScopedRuntimeFolder(const ScopedRuntimeFolder&) = delete;
    ScopedRuntimeFolder& operator=(const ScopedRuntimeFolder&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    QByteArray m_saved;
};
