/*
 * Checks that the port enumerator lists registered virtual ports in sorted order, drops
 * registrations whose target is gone, leaves out console devices and can be walked again after
 * rewind(). A ScopedRuntimeFolder member gives each test a fresh, empty ports folder. collect()
 * fills the list once, then next() hands out one port at a time until it returns false.
 */
#include "modem/PortEnumerator.h"
#include "ScopedRuntimeFolder.h"
#include "modem/VirtualPorts.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class PortEnumeratorTest : public ::testing::Test {
protected:
    // Registration writes into the temporary folder, so a test cannot run without it.
    void SetUp() override { ASSERT_TRUE(m_runtime.isValid()); }

    ScopedRuntimeFolder m_runtime;
};

// Reads from the enumerator's current position until next() returns false; the test calls rewind()
// before walking a second time.
QStringList walk(PortEnumerator& ports) {
    QStringList paths;
    PortEnumerator::Port port;
    while (ports.next(port))
        paths << port.path;
    return paths;
}

TEST_F(PortEnumeratorTest, ListsRegisteredVirtualPortsSortedAndSkipsDanglingOnes) {
    // The file must exist so that modemB points at a live path, while no-such-pty is never created
    // and so stays dangling.
    const QString target = m_runtime.filePath("pty-target");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Registered out of order; "gone" points at a pty that no longer exists.
    ASSERT_TRUE(VirtualPorts::registerPort("modemB", target));
    ASSERT_TRUE(VirtualPorts::registerPort("modemA", "/dev/null"));
    ASSERT_TRUE(VirtualPorts::registerPort("gone", m_runtime.filePath("no-such-pty")));

    PortEnumerator ports;
    EXPECT_EQ(ports.collect(), 0);
    const QStringList paths = walk(ports);
    ASSERT_EQ(paths.size(), ports.count());

    QStringList sorted = paths;
    sorted.sort();
    EXPECT_EQ(paths, sorted);

    const QString folder = VirtualPorts::folder();
    const qsizetype a = paths.indexOf(folder + "/modemA");
    const qsizetype b = paths.indexOf(folder + "/modemB");
    ASSERT_GE(a, 0);
    // Registered as B before A, yet A comes first and B directly after it, so the order is by
    // path, not by registration.
    EXPECT_EQ(b, a + 1);
    EXPECT_FALSE(paths.contains(folder + "/gone"));
    EXPECT_EQ(ports.ports().at(a).name, "modemA");

    // Virtual consoles and the tty multiplexers have no hardware behind them.
    const QRegularExpression console("^/dev/(tty\\d*|console|ptmx)$");
    for (const QString& path : paths)
        EXPECT_FALSE(console.match(path).hasMatch()) << path.toStdString();

    // A rewound walk must give the very same list, order included.
    ports.rewind();
    EXPECT_EQ(walk(ports), paths);
}

TEST_F(PortEnumeratorTest, VirtualOnlyListsNothingButTheRegisteredPorts) {
    ASSERT_TRUE(VirtualPorts::registerPort("modemA", "/dev/null"));
    PortEnumerator ports(PortEnumerator::Sources::VirtualOnly);
    EXPECT_EQ(ports.collect(), 0);
    EXPECT_EQ(walk(ports), QStringList{VirtualPorts::folder() + "/modemA"});
}

TEST(PortEnumerator, DisplayNameIsTheLastPathComponent) {
    // Everything after the last slash, whatever folder the port lives in.
    EXPECT_EQ(PortEnumerator::displayName("/dev/ttyUSB0"), "ttyUSB0");
    EXPECT_EQ(PortEnumerator::displayName("/run/user/1000/parvel/ports/sim-1"), "sim-1");
}

} // namespace
