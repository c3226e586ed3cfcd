#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Points $XDG_RUNTIME_DIR, and with it the folder where virtual modems register their ports,
// at a temporary folder for the test's lifetime, so that no running simulator of the user's
// session is listed.
class RuntimeFolderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir m_runtime;

private:
    QByteArray m_savedRuntime;
};
