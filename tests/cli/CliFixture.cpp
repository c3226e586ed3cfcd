/*
 * Helpers for running the parvel-cli binary as a child process against simulated modems. SetUp
 * points XDG_RUNTIME_DIR at a folder under the fixture root, so ports registered in this process
 * are the ones the child sees. TearDown unregisters those ports and restores the variable.
 * startCli gives the child its own data, state and runtime folders and time scales, and finish
 * collects the exit code and output, killing a process that outruns the timeout.
 */
#include "CliFixture.h"

#include "modem/VirtualPorts.h"

#include <QFileInfo>

namespace {

// A single CLI run gets two minutes before it is killed.
constexpr int ProcessTimeoutMs = 120000;

} // namespace

QStringList CliFixture::Result::outLines() const {
    // Empty lines are dropped, including the one after a trailing newline.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void CliFixture::SetUp() {
    ModemFixture::SetUp();
    ASSERT_TRUE(m_root.isValid());
    // Registration happens in this process, so the ports folder must be ours already here.
    m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", m_root.filePath(QStringLiteral("runtime")).toUtf8());
    QDir().mkpath(m_root.filePath(QStringLiteral("runtime")));
}

void CliFixture::TearDown() {
    // Only ports this fixture registered are removed, and they are removed before the base fixture
    // tears down.
    for (const QString& name : m_registered)
        VirtualPorts::unregisterPort(name);
    if (m_savedRuntime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    ModemFixture::TearDown();
}

QStringList CliFixture::startRegisteredModems(const QStringList& profiles) {
    std::vector<ModemProfile> chosen;
    for (const QString& name : profiles)
        chosen.push_back(profile(name));
    startModems(std::move(chosen));
    QStringList paths;
    // The loop does nothing when m_modems is null.
    for (int i = 0; m_modems && i < m_modems->count(); ++i) {
        // Ports are named vmodem0, vmodem1 and so on by position. The returned paths are these
        // names inside the virtual ports folder, not the simulator's own device paths.
        const QString name = QStringLiteral("vmodem%1").arg(i);
        m_modems->setModemName(i, name);
        EXPECT_TRUE(VirtualPorts::registerPort(name, m_modems->path(i)));
        m_registered << name;
        paths << VirtualPorts::folder() + QLatin1Char('/') + name;
    }
    return paths;
}

QStringList CliFixture::portArguments(const QStringList& paths) {
    QStringList args;
    for (const QString& path : paths)
        args << QStringLiteral("--port") << path;
    return args;
}

std::unique_ptr<QProcess> CliFixture::startCli(const QStringList& args, double timeScale) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       m_root.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), m_root.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("PARVEL_TIME_SCALE"), QString::number(timeScale));
    // The read scale follows the time scale only when the fixture waits out silence; otherwise it
    // stays at 1.0.
    environment.insert(QStringLiteral("PARVEL_READ_SCALE"),
                       QString::number(waitsOutSilence() ? timeScale : 1.0));
    environment.insert(QStringLiteral("PARVEL_VIRTUAL_PORTS_ONLY"), QStringLiteral("1"));
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(PARVEL_CLI_BINARY), args);
    // A failed start is recorded, but the process is still returned to the caller.
    EXPECT_TRUE(process->waitForStarted()) << process->errorString().toStdString();
    return process;
}

CliFixture::Result CliFixture::finish(QProcess& process) {
    const bool finished = process.waitForFinished(ProcessTimeoutMs);
    EXPECT_TRUE(finished) << "parvel-cli did not end in time";
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    Result result;
    // A crash or a kill gives -1, so it cannot be mistaken for a normal exit code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Both streams are read only after the process has ended and are decoded as UTF-8.
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

CliFixture::Result CliFixture::runCli(const QStringList& args, double timeScale) {
    const std::unique_ptr<QProcess> process = startCli(args, timeScale);
    return finish(*process);
}

QString CliFixture::dataFolder() const {
    // This path matches the XDG_DATA_HOME given to the child, followed by parvel/PARVEL_DATA.
    return m_root.filePath(QStringLiteral("data/parvel/PARVEL_DATA"));
}

QString CliFixture::writeTempFile(const QString& name, const QByteArray& bytes) const {
    const QString path = m_root.filePath(name);
    QFile file(path);
    // Any existing file is overwritten. The path is returned even if opening failed, with the
    // failure recorded by EXPECT.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QList<SubmittedMessage> CliFixture::allMessages() const {
    QList<SubmittedMessage> messages;
    // Messages from all the modems are collected in modem order.
    for (int i = 0; m_modems && i < m_modems->count(); ++i)
        messages += m_modems->messages(i);
    return messages;
}
