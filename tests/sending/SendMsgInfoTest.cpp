/*
 * Tests the dialog that fills the message text of recipient list entries. `OKPressed` writes the
 * text into every entry, or only into entries with an empty message after `Fill_To_Blank_Pressed`.
 * Continue and Cancel leave the list as it was. After every ending the choice returns to filling
 * all entries.
 */
#include "sending/Send_Msg_Info.h"
#include "sending/ui/SendMsgInfoDialog.h"

#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace {

RecipientList sampleList() {
    // The first entry already has a message, so filling blanks must leave "Kept" as it is.
    return {{"0711", "Kept"}, {"0722", ""}, {"0733", ""}};
}

TEST(SendMsgInfo, AppliesToAllOrToBlankEntries) {
    ScriptedUiServices ui;
    RecipientList list = sampleList();
    Send_Msg_Info dialog(list);
    dialog.setMessage("Office closed");
    dialog.OKPressed();
    EXPECT_EQ(dialog.result(), Send_Msg_Info::Applied);
    for (const RecipientEntry& entry : list)
        EXPECT_EQ(entry.Message, "Office closed");

    // The dialog keeps writing to the same `list` object, which is reset here to its starting
    // entries.
    list = sampleList();
    dialog.Fill_To_Blank_Pressed();
    EXPECT_FALSE(dialog.fillAll());
    dialog.OKPressed();
    EXPECT_EQ(list[0].Message, "Kept");
    EXPECT_EQ(list[1].Message, "Office closed");
    EXPECT_EQ(list[2].Message, "Office closed");
    EXPECT_TRUE(dialog.fillAll()); // radios back to "all" after every ending
    EXPECT_FALSE(dialog.fillBlank());
}

TEST(SendMsgInfo, ContinueAndCancelLeaveTheList) {
    RecipientList list = sampleList();
    Send_Msg_Info dialog(list);
    dialog.setMessage("x");
    dialog.Fill_To_Blank_Pressed();
    // Continue closes the dialog without writing and resets the choice to all, just as OK does.
    dialog.ContinuePressed();
    EXPECT_EQ(dialog.result(), Send_Msg_Info::Continue);
    EXPECT_TRUE(dialog.fillAll());
    dialog.CancelPressed();
    EXPECT_EQ(dialog.result(), Send_Msg_Info::Cancelled);
    EXPECT_EQ(list, sampleList());
}

TEST(SendMsgInfo, ClosingTheWindowCancels) {
    RecipientList list = sampleList();
    Send_Msg_Info controller(list);
    SendMsgInfoDialog window(&controller);
    window.show();
    // The close button gives the same result as Cancel.
    window.close(); // the title bar's close button rejects the dialog
    EXPECT_EQ(window.result(), Send_Msg_Info::Cancelled);
}

} // namespace
