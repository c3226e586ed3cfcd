/*
 * Copies the profile's power-on echo, character set, message format, service centre and line end;
 * every other setting keeps its declared default.
 */
#include "ModemState.h"

ModemState ModemState::poweredOn(const ModemProfile& profile) {
    ModemState state;
    state.echo = profile.echo;
    state.charset = profile.charset;
    state.messageFormat = profile.messageFormat;
    state.smsc = profile.smsc;
    state.smscType = profile.smscType;
    state.lineEnd = profile.lineEnd;
    return state;
}
