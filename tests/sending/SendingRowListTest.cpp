/*
 * Unit tests of SendingRowList, the shared table of rows a sending run works through. One test
 * covers the CheckTo_Continue decision on its own. Another follows a small list as rows are
 * claimed and given results, checking the status queries at each step. Two threaded tests hand out
 * thousands of rows to many workers at once, and stop the waiting rows while devices keep
 * claiming. Two helpers build an open row and an already skipped row, so each test states only the
 * numbers it needs.
 */
#include "sending/SendingRowList.h"

#include <QSet>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Builds a row that is still open: both status columns read WaitToDispatch and Status is not set,
// so claimNextRow may hand it out.
SendingRow waiting(const QString& number) {
    SendingRow row;
    row.Number = number;
    row.Message = "Hello " + number;
    row.UseStatus = SendingText::WaitToDispatch;
    row.CurrentStatus = SendingText::WaitToDispatch;
    return row;
}

// Builds a row that already has a result: Status is Skipped and both status columns Done, so
// finishedCount counts it and claimNextRow passes over it.
SendingRow skipped(const QString& number) {
    SendingRow row = waiting(number);
    row.Status = SendingText::Skipped;
    row.UseStatus = row.CurrentStatus = SendingText::Done;
    return row;
}

TEST(SendingRowList, CheckToContinue) {
    struct Case {
        const char *status, *useStatus, *currStatus, *usePort;
        bool expected;
    };
    const QString port = "ttyUSB0";
    const QString prefix = port + " - ";
    // Each case is status, useStatus, currStatus, usePort and the expected answer for device
    // ttyUSB0. A row continues when its use or current status waits to dispatch, including an
    // ERROR row waiting for a retry. A row being sent by this or another device does not continue,
    // nor does one Done with a result, nor one whose status says Sending.
    const Case cases[] = {
        {"", "Wait to dispatch...", "Wait to dispatch...", "", true},
        {"", "Sending...", "Sending (ttyUSB1)", "ttyUSB1", false}, // another device has it
        {"", "Sending...", "Sending (ttyUSB0)", "ttyUSB0", false},
        {"Skipped.", "Done", "Done", "", false},
        {"Message sent successfully.", "Done", "Done (ttyUSB0)", "ttyUSB0", false},
        {"ERROR", "Wait to dispatch...(Retry 1)", "", "ttyUSB0", true},
        {"ERROR", "Done", "Wait to dispatch...(Retry 1)", "ttyUSB1", true},
        {"Sending...", "x", "", "", false},
    };
    // The streamed fields name the failing case, which the loop would otherwise not show.
    for (const Case& c : cases)
        EXPECT_EQ(SendingRowList::CheckTo_Continue(prefix, port, c.status, c.useStatus,
                                                   c.currStatus, c.usePort),
                  c.expected)
            << c.status << " / " << c.useStatus << " / " << c.usePort;
}

TEST(SendingRowList, UpdatesOnlyOpenRowsAndCountFinished) {
    SendingRowList list;
    list.append(waiting("1"));
    list.append(skipped("1"));
    list.append(waiting("2"));
    // Only the skipped row has a result yet, so one of three rows is finished.
    EXPECT_EQ(list.finishedCount(), 1);
    EXPECT_FALSE(list.hasEarlierDuplicate(0));
    // Row 1 repeats number 1 from row 0, so it alone has an earlier duplicate; row 2 has a number
    // of its own.
    EXPECT_TRUE(list.hasEarlierDuplicate(1));
    EXPECT_FALSE(list.hasEarlierDuplicate(2));

    // Claiming takes the first open row and writes the claiming port into its current status.
    EXPECT_EQ(list.claimNextRow("ttyA"), 0);
    EXPECT_EQ(list.row(0).CurrentStatus, "Sending (ttyA)");
    EXPECT_TRUE(
        list.Update_List_After_Sending(0, "Message sent successfully.", "Done", "Done", "ttyA"));
    // The finishing call appends the port to the passed current status the same way, "Done"
    // becoming "Done (ttyA)".
    EXPECT_EQ(list.row(0).CurrentStatus, "Done (ttyA)");
    EXPECT_EQ(list.finishedCount(), 2);
    // A row with a result never changes again.
    EXPECT_FALSE(list.Update_List_After_Sending(0, "Stopped.", "Stopped", "Stopped", "ttyA"));
    EXPECT_FALSE(list.Update_Column_Value(0, "Sent item", "1"));
    EXPECT_EQ(list.finishedCount(), 2);

    // Row 2 still waits, so the list reports work left and a row a device could still open.
    EXPECT_TRUE(list.CheckList_Status());
    EXPECT_TRUE(list.Check_Status_To_Device_Open());
    EXPECT_EQ(list.claimNextRow("ttyB"), 2); // the skipped row is never handed out
    // Once row 2 is claimed no waiting row is left, but the row being sent makes the list report a
    // run in progress.
    EXPECT_FALSE(list.Check_Status_To_Device_Open());
    EXPECT_TRUE(list.Check_Current_Running_Status());
    // No open row is left, so claiming returns -1, the value the worker loops below stop on.
    EXPECT_EQ(list.claimNextRow("ttyA"), -1);
    // An ERROR result still counts as a result, so afterwards nothing is left to send and nothing
    // is running.
    EXPECT_TRUE(list.Update_List_After_Sending(2, "ERROR", "Done", "Done", "ttyB"));
    EXPECT_FALSE(list.CheckList_Status());
    EXPECT_FALSE(list.Check_Current_Running_Status());
    EXPECT_EQ(list.Get_Item_Text(2, "Status"), "ERROR");
    // A row index past the end gives an empty text rather than failing.
    EXPECT_EQ(list.Get_Item_Text(7, "Status"), "");
}

TEST(SendingRowList, EveryRowIsClaimedExactlyOnceAcrossThreads) {
    SendingRowList list;
    constexpr int Rows = 20000;
    for (int i = 0; i < Rows; ++i)
        list.append(waiting(QString::number(i)));
    std::atomic<int> changes{0};
    // The listener is called from the worker threads, hence the atomic counter.
    list.setChangeListener([&](int) { ++changes; });

    constexpr int Workers = 32;
    // Each worker writes only its own vector, so no lock is needed; the vectors are read only
    // after join.
    std::vector<std::vector<int>> claimed(Workers);
    std::vector<std::thread> threads;
    for (int w = 0; w < Workers; ++w) {
        threads.emplace_back([&, w] {
            const QString port = QStringLiteral("port%1").arg(w);
            for (int row; (row = list.claimNextRow(port)) >= 0;) {
                claimed[w].push_back(row);
                list.Update_List_After_Sending(row, "Message sent successfully.", "Done", "Done",
                                               port);
            }
        });
    }
    for (auto& t : threads)
        t.join();

    // A row claimed by two workers would show up as already seen, and each row must carry its
    // claimer's port.
    QSet<int> seen;
    for (int w = 0; w < Workers; ++w) {
        for (int row : claimed[w]) {
            EXPECT_FALSE(seen.contains(row)) << row;
            seen.insert(row);
            EXPECT_EQ(list.row(row).UsePort, QStringLiteral("port%1").arg(w));
        }
    }
    EXPECT_EQ(seen.size(), Rows);
    EXPECT_EQ(list.finishedCount(), Rows);
    // Each row is claimed once and given a result once, and the listener fires for both, so 20000
    // rows give 40000 calls.
    EXPECT_EQ(changes.load(), 2 * Rows);
}

TEST(SendingRowList, StoppingTheWaitingRowsNeverStopsAClaimedOne) {
    SendingRowList list;
    constexpr int Rows = 20000;
    for (int i = 0; i < Rows; ++i)
        list.append(waiting(QString::number(i)));
    list.append(skipped("0"));

    // Devices keep claiming while the waiting rows are stopped.
    constexpr int Workers = 4;
    std::vector<std::vector<int>> claimed(Workers);
    std::vector<std::thread> threads;
    // The go flag holds the workers back until the main thread is about to stop rows, so claiming
    // and stopping overlap.
    std::atomic<bool> go{false};
    for (int w = 0; w < Workers; ++w) {
        threads.emplace_back([&, w] {
            while (!go)
                std::this_thread::yield();
            for (int row; (row = list.claimNextRow(QStringLiteral("port%1").arg(w))) >= 0;)
                claimed[w].push_back(row);
        });
    }
    go = true;
    // markWaitingStopped returns how many rows it stopped.
    const int stopped = list.markWaitingStopped();
    for (auto& t : threads)
        t.join();

    int claimedRows = 0;
    for (const std::vector<int>& rows : claimed) {
        for (int row : rows) {
            // These workers never write results, so an empty status and Sending... show that the
            // stop never overwrote a claimed row.
            EXPECT_EQ(list.row(row).Status, "") << row;
            EXPECT_EQ(list.row(row).UseStatus, "Sending...") << row;
            ++claimedRows;
        }
    }
    // Each waiting row is claimed or stopped, never both and never neither.
    EXPECT_EQ(claimedRows + stopped, Rows);
    // Finished rows are the skipped one plus the stopped ones; claimed rows have no result yet.
    EXPECT_EQ(list.finishedCount(), 1 + stopped);
    for (const SendingRow& row : list.rows()) {
        if (row.Status == "Stopped.")
            EXPECT_EQ(row.CurrentStatus, "Stopped");
    }
    // After the stop no waiting row is left for a device to open.
    EXPECT_FALSE(list.Check_Status_To_Device_Open());
}

} // namespace
