#include "ModemProfile.h"

#include <functional>

namespace {

using Adjust = std::function<void(ModemProfile&)>;

// Each profile is the generic modem with a few fields changed.
const QList<QPair<QString, Adjust>>& profileTable() {
    static const QList<QPair<QString, Adjust>> table = {
        {QStringLiteral("generic"), [](ModemProfile&) {}},
        {QStringLiteral("silent"),
         [](ModemProfile& p) {
             p.answers = false;
             p.echo = false;
         }},
        {QStringLiteral("noecho"), [](ModemProfile& p) { p.echo = false; }},
        // Repeats what it hears and nothing else, like a phone whose modem part is switched
        // off while its serial line is still up.
        {QStringLiteral("echoonly"), [](ModemProfile& p) { p.answers = false; }},
        {QStringLiteral("stream"), [](ModemProfile& p) { p.streams = true; }},
        {QStringLiteral("slowok"), [](ModemProfile& p) { p.wakeAfterSeconds = 12.0; }},
        // A phone still starting up when it is first spoken to: the retries of a connection
        // check reach it only after some twenty seconds.
        {QStringLiteral("slowcheck"), [](ModemProfile& p) { p.wakeAfterSeconds = 20.0; }},
        {QStringLiteral("badutf8"), [](ModemProfile& p) { p.corruptsAnswers = true; }},
        // The network refuses every message (38: network out of order).
        {QStringLiteral("failing"), [](ModemProfile& p) { p.refusesSubmissions = true; }},
        {QStringLiteral("textonly"),
         [](ModemProfile& p) {
             p.messageFormats = {1};
             p.messageFormat = 1;
         }},
        {QStringLiteral("pduonly"),
         [](ModemProfile& p) {
             p.messageFormats = {0};
             p.messageFormat = 0;
         }},
        // Unplugged while a message is on its way.
        {QStringLiteral("dropsend"), [](ModemProfile& p) { p.dropsMidSend = true; }},
        // A phone as users have them ("\r\r\n", unsolicited lines) that sends three messages,
        // takes the fourth and locks up.
        {QStringLiteral("freezesend"),
         [](ModemProfile& p) {
             p.lineEnd = "\r\r\n";
             p.unsolicitedLines = {"^RSSI: 12", "+CMTI: \"SM\",3", "+CREG: 1"};
             p.unsolicitedChance = 0.5;
             p.freezesAtSubmission = 4;
         }},
        // An older handset: no echo, "Undefined" for the short identification commands, a
        // labelled model, its factory character set UCS2 (so AT+CSCA? comes in hexadecimal
        // even after AT&F), on its charger.
        {QStringLiteral("quirky"),
         [](ModemProfile& p) {
             p.echo = false;
             p.undefinedCommands = {"+GMI", "+GMM", "+CGSN"};
             p.manufacturer = "QuirkTel";
             p.model = "Model: X200";
             p.imei = "353918051234561";
             p.revision = "V 08.62\r\n24-07-09\r\nRM-520";
             p.battery = "1,80";
             p.signal = "12,0";
             p.operatorName = "Quirk Mobile";
             p.smsc = "+447802092035";
             p.charset = "UCS2";
         }},
        // A phone whose USB link shows two modem ports; run two of them side by side.
        {QStringLiteral("twoports"), [](ModemProfile& p) { p.portsPerPhone = 2; }},
        {QStringLiteral("nosms"), [](ModemProfile& p) { p.messageService = false; }},
        // A handset as users plug it in: lines ended "\r\r\n", a revision over several lines,
        // and a stream of unsolicited codes (signal, ring, new message, indicators) that land
        // anywhere in its answers.
        {QStringLiteral("realphone"),
         [](ModemProfile& p) {
             p.lineEnd = "\r\r\n";
             p.revision = "V 21.04\r\nBuild 2207\r\nBand 900/1800";
             p.unsolicitedLines = {"^RSSI: 12",  "RING",     "+CMTI: \"SM\",3",
                                   "+CIEV: 2,3", "+CREG: 1", "^BOOT: 20,0,0,0,0"};
             p.unsolicitedChance = 0.5;
         }},
        // The network answers a message only after the read window of a send has closed.
        {QStringLiteral("lateanswer"), [](ModemProfile& p) { p.submissionAnswerSeconds = 9.0; }},
        // Says "Undefined" to both IMEI commands.
        {QStringLiteral("noimei"),
         [](ModemProfile& p) {
             p.undefinedCommands = {"+CGSN", "+GSN"};
         }},
        // A SIM card waiting for its PIN, 1234.
        {QStringLiteral("simpin"), [](ModemProfile& p) { p.simPin = "1234"; }},
        // A SIM card locked by three wrong PINs.
        {QStringLiteral("simpuk"),
         [](ModemProfile& p) {
             p.simPin = "1234";
             p.pinTries = 0;
             p.pukLocked = true;
         }},
    };
    return table;
}

} // namespace

std::optional<ModemProfile> ModemProfile::named(const QString& name) {
    for (const auto& [profileName, adjust] : profileTable()) {
        if (profileName == name) {
            ModemProfile profile;
            profile.name = name;
            adjust(profile);
            return profile;
        }
    }
    return std::nullopt;
}

QStringList ModemProfile::names() {
    QStringList list;
    for (const auto& entry : profileTable())
        list << entry.first;
    return list;
}
