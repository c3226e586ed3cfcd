/*
 * Binds each dialog controller class to the widget that displays it, by handing the UI services
 * one factory per controller. The registry key is the controller's class name from its Qt
 * meta-object, and each factory receives the controller as a plain QObject together with a parent
 * widget. The factory casts the controller back to its own class and builds the matching dialog or
 * window around it. The controllers hold the logic and the widgets only present it, so a new
 * controller needs one more pair here before it can be shown.
 */
#include "app/ui/ViewRegistration.h"

#include "common/ui/QtUiServices.h"
#include "devices/Automated_GSM_Sending.h"
#include "devices/Connection_Info.h"
#include "devices/Phone_List_Wnd.h"
#include "devices/Selected_Device_Details_GSM.h"
#include "devices/ui/AutomatedGsmSendingDialog.h"
#include "devices/ui/ConnectionInfoDialog.h"
#include "devices/ui/PhoneListDialog.h"
#include "devices/ui/SelectedDeviceDetailsDialog.h"
#include "exports/Export_Option.h"
#include "exports/Open_Export_Log.h"
#include "exports/Status_Export_Option.h"
#include "exports/ui/ExportOptionDialog.h"
#include "exports/ui/OpenExportLogDialog.h"
#include "exports/ui/StatusExportOptionDialog.h"
#include "recipients/Fill_Msg_In_List.h"
#include "recipients/Load_Num_Info.h"
#include "recipients/Manually_Add_Num.h"
#include "recipients/Update_Num_SMS.h"
#include "recipients/Update_Sel_Num_SMS.h"
#include "recipients/ui/FillMsgInListDialog.h"
#include "recipients/ui/LoadNumInfoDialog.h"
#include "recipients/ui/ManuallyAddNumDialog.h"
#include "recipients/ui/UpdateNumSmsDialog.h"
#include "recipients/ui/UpdateSelNumSmsDialog.h"
#include "sending/SMS_Sending.h"
#include "sending/Send_Msg_Info.h"
#include "sending/ui/SendMsgInfoDialog.h"
#include "sending/ui/SmsSendingWindow.h"
#include "spreadsheets/Excel_Dynamic_Msg.h"
#include "spreadsheets/Excel_SMS_Example.h"
#include "spreadsheets/Import_Excel.h"
#include "spreadsheets/ui/ExcelDynamicMsgDialog.h"
#include "spreadsheets/ui/ExcelSmsExampleDialog.h"
#include "spreadsheets/ui/ImportExcelDialog.h"
#include "stores/Exclusion_Wizard.h"
#include "stores/Sent_Items.h"
#include "stores/Templates.h"
#include "stores/UpdateTemp.h"
#include "stores/Update_Ex_Num.h"
#include "stores/ui/ExclusionWizardWindow.h"
#include "stores/ui/SentItemsWindow.h"
#include "stores/ui/TemplatesWindow.h"
#include "stores/ui/UpdateExNumDialog.h"
#include "stores/ui/UpdateTempDialog.h"

// Must run before any controller asks the UI services for its view; each controller class gets
// exactly one entry, and the call order among them carries no meaning here.
void registerViews(QtUiServices& services) {
    // The key comes from staticMetaObject rather than a string literal, so the key in this file
    // cannot drift from the class it names. The static_cast does no run-time check: the factory
    // must only be handed an object of the class whose name keys it.
    services.registerView(Import_Excel::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new ImportExcelDialog(static_cast<Import_Excel*>(c), p);
    });
    // Same pattern: the controller pointer and the parent go straight into the view's constructor,
    // and the lambda keeps no pointer to the widget it returns.
    services.registerView(
        Excel_Dynamic_Msg::staticMetaObject.className(), [](QObject* c, QWidget* p) {
            return new ExcelDynamicMsgDialog(static_cast<Excel_Dynamic_Msg*>(c), p);
        });
    services.registerView(
        Excel_SMS_Example::staticMetaObject.className(), [](QObject* c, QWidget* p) {
            return new ExcelSmsExampleDialog(static_cast<Excel_SMS_Example*>(c), p);
        });
    // Here the sending controller is shown by a window type rather than a dialog type; the
    // registry treats both alike, since each factory only returns a new widget.
    services.registerView(SMS_Sending::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new SmsSendingWindow(static_cast<SMS_Sending*>(c), p);
    });
    // Message information for a send.
    services.registerView(Send_Msg_Info::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new SendMsgInfoDialog(static_cast<Send_Msg_Info*>(c), p);
    });
    // The four recipient-list controllers follow, each paired with the dialog of the same stem.
    services.registerView(Load_Num_Info::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new LoadNumInfoDialog(static_cast<Load_Num_Info*>(c), p);
    });
    // The lambdas capture nothing, so every factory is stateless and may be called any number of
    // times, each call building a fresh widget.
    services.registerView(Manually_Add_Num::staticMetaObject.className(),
                          [](QObject* c, QWidget* p) {
                              return new ManuallyAddNumDialog(static_cast<Manually_Add_Num*>(c), p);
                          });
    services.registerView(Fill_Msg_In_List::staticMetaObject.className(),
                          [](QObject* c, QWidget* p) {
                              return new FillMsgInListDialog(static_cast<Fill_Msg_In_List*>(c), p);
                          });
    // Two update dialogs sit side by side, one for the selected numbers and one for the list; the
    // keys differ by "Sel", so each keeps its own view.
    services.registerView(
        Update_Sel_Num_SMS::staticMetaObject.className(), [](QObject* c, QWidget* p) {
            return new UpdateSelNumSmsDialog(static_cast<Update_Sel_Num_SMS*>(c), p);
        });
    services.registerView(Update_Num_SMS::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new UpdateNumSmsDialog(static_cast<Update_Num_SMS*>(c), p);
    });
    // The device controllers follow.
    services.registerView(Connection_Info::staticMetaObject.className(),
                          [](QObject* c, QWidget* p) {
                              return new ConnectionInfoDialog(static_cast<Connection_Info*>(c), p);
                          });
    // The controller class name ends in "Wnd" but its view is a dialog type; the key is still the
    // controller's class name.
    services.registerView(Phone_List_Wnd::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new PhoneListDialog(static_cast<Phone_List_Wnd*>(c), p);
    });
    // Details of one selected device.
    services.registerView(
        Selected_Device_Details_GSM::staticMetaObject.className(), [](QObject* c, QWidget* p) {
            return new SelectedDeviceDetailsDialog(static_cast<Selected_Device_Details_GSM*>(c), p);
        });
    // The stores controllers: exclusion wizard, excluded-number update, sent items, templates and
    // template update.
    services.registerView(
        Exclusion_Wizard::staticMetaObject.className(), [](QObject* c, QWidget* p) {
            return new ExclusionWizardWindow(static_cast<Exclusion_Wizard*>(c), p);
        });
    services.registerView(Update_Ex_Num::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new UpdateExNumDialog(static_cast<Update_Ex_Num*>(c), p);
    });
    // The export controllers follow, each tied to its own dialog.
    services.registerView(Export_Option::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new ExportOptionDialog(static_cast<Export_Option*>(c), p);
    });
    services.registerView(
        Status_Export_Option::staticMetaObject.className(), [](QObject* c, QWidget* p) {
            return new StatusExportOptionDialog(static_cast<Status_Export_Option*>(c), p);
        });
    services.registerView(Open_Export_Log::staticMetaObject.className(),
                          [](QObject* c, QWidget* p) {
                              return new OpenExportLogDialog(static_cast<Open_Export_Log*>(c), p);
                          });
    // Automated sending is registered under the devices header group.
    services.registerView(
        Automated_GSM_Sending::staticMetaObject.className(), [](QObject* c, QWidget* p) {
            return new AutomatedGsmSendingDialog(static_cast<Automated_GSM_Sending*>(c), p);
        });
    // Sent items and templates use window types, like the sending view above.
    services.registerView(Sent_Items::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new SentItemsWindow(static_cast<Sent_Items*>(c), p);
    });
    services.registerView(Templates::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new TemplatesWindow(static_cast<Templates*>(c), p);
    });
    // Last entry; a controller added later needs its own line here, or the UI services will have
    // no view for it.
    services.registerView(UpdateTemp::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new UpdateTempDialog(static_cast<UpdateTemp*>(c), p);
    });
}
