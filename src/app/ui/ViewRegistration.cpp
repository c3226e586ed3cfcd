#include "app/ui/ViewRegistration.h"

#include "common/ui/QtUiServices.h"
#include "recipients/Load_Num_Info.h"
#include "recipients/Manually_Add_Num.h"
#include "recipients/ui/LoadNumInfoDialog.h"
#include "recipients/ui/ManuallyAddNumDialog.h"
#include "sending/Send_Msg_Info.h"
#include "sending/ui/SendMsgInfoDialog.h"

void registerViews(QtUiServices& services) {
    services.registerView(Send_Msg_Info::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new SendMsgInfoDialog(static_cast<Send_Msg_Info*>(c), p);
    });
    services.registerView(Load_Num_Info::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new LoadNumInfoDialog(static_cast<Load_Num_Info*>(c), p);
    });
    services.registerView(Manually_Add_Num::staticMetaObject.className(),
                          [](QObject* c, QWidget* p) {
                              return new ManuallyAddNumDialog(static_cast<Manually_Add_Num*>(c), p);
                          });
}
