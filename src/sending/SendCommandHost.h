#pragma once

#include "common/ComboChoice.h"
#include "sending/SendingOptions.h"

#include <QString>

class DIDIDO;

// What the Send command needs of the window whose button it serves (the main window): its
// device chooser, the number field, the wait sheet, its own modem engine and its option boxes.
// The recipient list and the composer come from their own object. Main thread only.
class SendCommandHost {
public:
    virtual ~SendCommandHost() = default;

    // The choosers beside the Send button: the device chosen for sending ("All Device" for every
    // selected one), and the one the sending window gets, filled with the devices that answered.
    virtual const ComboChoice& portChooser() const = 0;
    virtual ComboChoice& sendingPortChooser() = 0;
    // The number field's text: a number typed but not yet added stops the command.
    virtual QString typedNumber() const = 0;
    virtual void focusNumberField() = 0;
    virtual void Show_Create_Modeless() = 0;
    virtual void Hide_Destroy_Modeless() = 0;
    // The window's own engine, which checks each chosen device before a run.
    virtual DIDIDO& checkingEngine() = 0;
    // Closes the ports of every device slot before the devices are checked again.
    virtual void close_all_ports() = 0;
    // The option boxes and choosers as a run takes them; the admission options, the excluded
    // numbers and the device name are filled in by the Send command.
    virtual SendingOptions windowOptions() const = 0;
    // The window shows its changed state.
    virtual void notifyChanged() = 0;
};
