/*
 * Points $XDG_RUNTIME_DIR at the temporary folder on construction and puts the previous value back
 * on destruction.
 */
#include "ScopedRuntimeFolder.h"

ScopedRuntimeFolder::ScopedRuntimeFolder()
    : m_saved(qgetenv("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", m_folder.path().toUtf8());
}

ScopedRuntimeFolder::~ScopedRuntimeFolder() {
    // Null means it was unset before.
    if (m_saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", m_saved);
}
