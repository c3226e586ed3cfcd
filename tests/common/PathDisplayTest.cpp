/*
 * Checks that PathComboBox and ElidedPathLabel shorten long paths in the middle, keeping the start
 * and the distinguishing end, and give the whole path as a tooltip. Both widgets are laid out in a
 * narrow window. The chooser is filled after the window is shown, and each item's shown text is
 * compared. The window is then widened, and the test waits for the label to show the whole path.
 */
#include "common/ui/ElidedPathLabel.h"
#include "common/ui/PathComboBox.h"

#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Two ports of one adapter: the same long start, different ends.
const QString First = QStringLiteral(
    "/dev/serial/by-id/usb-HUAWEI_Technology_HUAWEI_Mobile_0123456789ABCDEF-if00-port0");
const QString Second = QStringLiteral(
    "/dev/serial/by-id/usb-HUAWEI_Technology_HUAWEI_Mobile_0123456789ABCDEF-if02-port0");
// U+2026, the single-character ellipsis that middle elision inserts.
const QChar Ellipsis(0x2026);

TEST(PathDisplayTest, LongPathsKeepTheirEndsAndShowWhollyAsTooltips) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* chooser = new PathComboBox(&window);
    chooser->setMinimumContentsLength(16);
    auto* label = new ElidedPathLabel(&window);
    layout->addWidget(chooser);
    layout->addWidget(label, 1);
    // 420 pixels is too narrow for either path, so both widgets have to elide.
    window.resize(420, 60);
    window.show();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return window.isVisible(); }));
    // As in the windows: the devices are chosen while the window is open.
    chooser->addItems({First, Second, QStringLiteral("All Device")});
    label->setPath(First);

    QStringList shown;
    for (int i = 0; i < 2; ++i) {
        chooser->setCurrentIndex(i);
        shown << chooser->shownText();
        EXPECT_TRUE(shown.last().contains(Ellipsis)) << shown.last().toStdString();
        EXPECT_TRUE(shown.last().startsWith(QStringLiteral("/dev")));
        EXPECT_EQ(chooser->toolTip(), chooser->itemText(i));
    }
    // The two paths differ only in if00 and if02 near the end, so keeping the end is what tells
    // the two ports apart.
    EXPECT_TRUE(shown.at(0).endsWith(QStringLiteral("if00-port0")));
    EXPECT_TRUE(shown.at(1).endsWith(QStringLiteral("if02-port0")));
    chooser->setCurrentIndex(2);
    // A short item is shown unchanged, with no ellipsis.
    EXPECT_EQ(chooser->shownText(), QStringLiteral("All Device"));

    chooser->showPopup();
    // The popup list also gives each item its full path as a tooltip.
    EXPECT_EQ(chooser->itemData(1, Qt::ToolTipRole).toString(), Second);
    EXPECT_EQ(chooser->view()->textElideMode(), Qt::ElideMiddle);
    chooser->hidePopup();

    EXPECT_TRUE(label->text().contains(Ellipsis)) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("if00-port0")));
    EXPECT_EQ(label->toolTip(), First);
    TestSupport::saveScreenshot(&window, "device-paths-elided");
    // Given room, the whole path shows.
    window.resize(1400, 60);
    // Waited for rather than checked at once, because the label shows the new width only once the
    // resize has been processed.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return label->text() == First; }));
}

} // namespace
