#include "app/ui/ViewRegistration.h"

#include "common/ui/QtUiServices.h"
#include "sending/Send_Msg_Info.h"
#include "sending/ui/SendMsgInfoDialog.h"

void registerViews(QtUiServices& services) {
    services.registerView(Send_Msg_Info::staticMetaObject.className(), [](QObject* c, QWidget* p) {
        return new SendMsgInfoDialog(static_cast<Send_Msg_Info*>(c), p);
    });
}
