#include "ModemState.h"

ModemState ModemState::poweredOn(const ModemProfile& profile) {
    ModemState state;
    state.echo = profile.echo;
    state.charset = profile.charset;
    state.messageFormat = profile.messageFormat;
    state.smsc = profile.smsc;
    state.smscType = profile.smscType;
    state.lineEnd = profile.lineEnd;
    state.sim.pukLocked = profile.pukLocked;
    state.sim.pinLocked = !profile.simPin.isEmpty() && !profile.pukLocked;
    state.sim.pinTries = profile.pinTries;
    return state;
}
