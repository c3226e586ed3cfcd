#pragma once

#include "support/ModemFixture.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Runs the parvel-cli program against virtual modems of this process. The modems are
// registered in a ports folder of the test's own; the program gets that folder, a data folder,
// a log folder, its waits scaled down, and virtual ports only, so the machine's own serial
// ports and files are never touched.
class CliFixture : public ModemFixture {
protected:
    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
        QStringList outLines() const;
    };

    void SetUp() override;
    void TearDown() override;

    // Starts one modem per profile and registers them; returns the registered paths.
    QStringList startRegisteredModems(const QStringList& profiles);
    static QStringList portArguments(const QStringList& paths);

    Result runCli(const QStringList& args, double timeScale = DefaultScale);
    std::unique_ptr<QProcess> startCli(const QStringList& args, double timeScale = DefaultScale);
    static Result finish(QProcess& process);

    QString dataFolder() const;
    QString writeTempFile(const QString& name, const QByteArray& bytes) const;
    // Every message the modems accepted, over all modems.
    QList<SubmittedMessage> allMessages() const;

private:
    QTemporaryDir m_root;
    QByteArray m_savedRuntime;
    QStringList m_registered;
};
