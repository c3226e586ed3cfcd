/*
 * Sets $XDG_RUNTIME_DIR to the temporary folder before each test and restores it afterwards.
 */
#include "RuntimeFolderFixture.h"

void RuntimeFolderFixture::SetUp() {
    ASSERT_TRUE(m_runtime.isValid());
    m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
}

void RuntimeFolderFixture::TearDown() {
    // A null saved value means the variable was unset, so it is removed, not set empty.
    if (m_savedRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
}
