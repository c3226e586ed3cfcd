/*
 * Answers one AT command line for the modem simulator. parse splits the line into a Request
 * holding its name, form and argument text. answer looks the name up in the static table built by
 * commands(), refuses SIM-bound commands while the SIM is locked, and calls the handler for the
 * request's form. Handlers read the ModemProfile, read and change the ModemState, and return an
 * AtReply. Builder functions such as numericSetting, serviceCentre and simPin fill a Command's
 * four handler slots, and a slot left empty is a form the command lacks.
 */
#include "AtCommandTable.h"

#include "CharsetStrings.h"
#include "SubmissionHandler.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace {

// The four shapes of a command: bare (AT+CGMI, ATE1), "?" query, "=?" test and "=" set with
// arguments.
enum class Form { Action, Query, Test, Set };

// args holds the text after "=" for a set, or the digits after a basic command's name.
struct Request {
    QByteArray name; // "" for plain AT, "E", "&F", "+CMGF", ...
    Form form = Form::Action;
    QByteArray args;
};

using Handler = std::function<AtReply(const Request&, ModemState&, const ModemProfile&)>;

// A slot left null makes answer reply plain ERROR for that form.
struct Command {
    Handler action = nullptr;
    Handler query = nullptr;
    Handler test = nullptr;
    Handler set = nullptr;
};

// Equipment (+CME) codes; only 3, 4 and 50 have texts in AtReply for AT+CMEE=2, the others are
// written as numbers even then.
constexpr int CmeNotSupported = 4;
constexpr int CmeOperationNotAllowed = 3;
constexpr int CmeSimPinRequired = 11;
constexpr int CmeSimPukRequired = 12;
constexpr int CmeIncorrectPassword = 16;
constexpr int CmeIncorrectParameters = 50;
// Message service (+CMS) codes, which AtReply always writes as numbers.
constexpr int CmsNotSupported = 303;
constexpr int CmsInvalidTextParameter = 305;
// Type-of-address values for AT+CSCA: 145 goes with a number written with a leading '+', 129 with
// any other.
constexpr int InternationalNumber = 145;
constexpr int UnknownNumber = 129;

// The "AT" prefix is matched without regard to case; a shorter line or one without it is no
// command, and answer turns that into ERROR.
std::optional<Request> parse(const QByteArray& line) {
    if (line.size() < 2 || line.left(2).toUpper() != "AT")
        return std::nullopt;
    const QByteArray body = line.mid(2);
    Request request;
    // Extended commands: the name runs up to the first '?' or '=' and is upper-cased, so
    // "at+cmgf=1" gives name "+CMGF", form Set, args "1".
    if (body.startsWith('+')) {
        qsizetype end = 1;
        while (end < body.size() && body.at(end) != '?' && body.at(end) != '=')
            ++end;
        request.name = body.left(end).toUpper();
        const QByteArray rest = body.mid(end);
        if (rest == "?")
            request.form = Form::Query;
        else if (rest == "=?")
            request.form = Form::Test;
        else if (rest.startsWith('=')) {
            request.form = Form::Set;
            request.args = rest.mid(1);
        } else if (!rest.isEmpty())
            return std::nullopt;
        // An empty tail leaves the Action form, as for AT+CGMI; any other tail, such as "?x", has
        // already made the line no command.
        return request;
    }
    // Basic commands: one letter, or "&" and a letter, then an optional number.
    const qsizetype nameLength = body.startsWith('&') ? 2 : qMin<qsizetype>(1, body.size());
    request.name = body.left(nameLength).toUpper();
    request.args = body.mid(nameLength);
    // Only digits may follow a basic name, so a chained line such as "ATE0V1" is rejected as a
    // whole.
    for (const char c : request.args) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return request;
}

// Splits on commas outside double quotes; the quotes stay in the parts and each part is trimmed.
// For example "\"a,b\",145" gives two parts, "\"a,b\"" and "145", and empty text gives one empty
// part.
QList<QByteArray> splitArgs(const QByteArray& args) {
    QList<QByteArray> parts;
    QByteArray current;
    bool quoted = false;
    for (const char c : args) {
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            parts << current.trimmed();
            current.clear();
        } else
            current += c;
    }
    parts << current.trimmed();
    return parts;
}

// toInt fails on empty text or trailing characters, so "1x" gives nothing.
std::optional<int> intArg(const QByteArray& arg) {
    bool ok = false;
    const int value = arg.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Strips one pair of enclosing quotes; text without both quotes, or shorter than two characters,
// gives nothing.
std::optional<QByteArray> quotedArg(const QByteArray& arg) {
    if (arg.size() < 2 || !arg.startsWith('"') || !arg.endsWith('"'))
        return std::nullopt;
    return arg.mid(1, arg.size() - 2);
}

QByteArray quoted(const QByteArray& text) {
    return '"' + text + '"';
}

// {0, 1, 2} becomes "(0,1,2)", the list form a test reply uses.
QByteArray range(const QList<int>& values) {
    QList<QByteArray> texts;
    for (const int value : values)
        texts << QByteArray::number(value);
    return '(' + texts.join(',') + ')';
}

AtReply ok(const Request&, ModemState&, const ModemProfile&) {
    return AtReply::ok();
}

// A fixed information line, for test forms whose ranges do not come from the profile.
Handler says(const QByteArray& line) {
    return [line](const Request&, ModemState&, const ModemProfile&) { return AtReply::ok({line}); };
}

// An information command whose answer is a field of the profile, as product identification
// commands answer: the bare value on a line of its own.
Handler reports(QByteArray ModemProfile::*field, const QByteArray& prefix = QByteArray()) {
    // The field goes out as stored, so a value holding "\r\n", such as a revision over several
    // lines, reaches the terminal as several lines; battery "1,80" under prefix "+CBC: " answers
    // "+CBC: 1,80".
    return [field, prefix](const Request&, ModemState&, const ModemProfile& profile) {
        return AtReply::ok({prefix + profile.*field});
    };
}

// A numeric setting with a range of allowed values, read back as "<name>: <value>".
Command numericSetting(int ModemState::*field, QList<int> allowed, bool messageService) {
    // Query reads the field and test lists the allowed values. Set stores only a listed integer; a
    // refused value is a +CMS error for message service commands and a +CME error otherwise. For
    // example, AT+CMEE=3 gets CME 50 and AT+CMMS=5 gets CMS 303.
    Command command;
    command.query = [field](const Request& r, ModemState& state, const ModemProfile&) {
        return AtReply::ok({r.name + ": " + QByteArray::number(state.*field)});
    };
    command.test = [allowed](const Request& r, ModemState&, const ModemProfile&) {
        return AtReply::ok({r.name + ": " + range(allowed)});
    };
    command.set = [field, allowed, messageService](const Request& r, ModemState& state,
                                                   const ModemProfile&) {
        const std::optional<int> value = intArg(r.args);
        if (!value || !allowed.contains(*value))
            return messageService ? AtReply::cmsError(CmsNotSupported)
                                  : AtReply::cmeError(CmeIncorrectParameters);
        state.*field = *value;
        return AtReply::ok();
    };
    return command;
}

// A bare ATE counts as ATE0: an empty argument turns echo off.
AtReply setEcho(const Request& r, ModemState& state, const ModemProfile&) {
    if (r.args.isEmpty() || r.args == "0" || r.args == "1") {
        state.echo = r.args == "1";
        return AtReply::ok();
    }
    return AtReply::error();
}

// AT&F and ATZ, alone or with 0, return the state to the profile's power-on values but keep the
// SIM part, so an entered PIN or used tries are not undone.
AtReply powerOnSettings(const Request& r, ModemState& state, const ModemProfile& profile) {
    if (!r.args.isEmpty() && r.args != "0")
        return AtReply::error();
    const ModemState::Sim sim = state.sim;
    state = ModemState::poweredOn(profile);
    state.sim = sim;
    return AtReply::ok();
}

Command simPin() {
    Command command;
    command.query = [](const Request&, ModemState& state, const ModemProfile&) {
        const ModemState::Sim& sim = state.sim;
        // A PUK lock is reported ahead of a PIN lock.
        const QByteArray code = sim.pukLocked ? "SIM PUK" : sim.pinLocked ? "SIM PIN" : "READY";
        return AtReply::ok({"+CPIN: " + code});
    };
    command.test = ok;
    // The PIN is the first field and must be quoted; further fields are ignored.
    command.set = [](const Request& r, ModemState& state, const ModemProfile& profile) {
        ModemState::Sim& sim = state.sim;
        if (sim.pukLocked)
            return AtReply::cmeError(CmeSimPukRequired);
        // Entering a PIN when none is awaited is "operation not allowed".
        if (!sim.pinLocked)
            return AtReply::cmeError(CmeOperationNotAllowed);
        const std::optional<QByteArray> pin = quotedArg(splitArgs(r.args).value(0));
        if (!pin)
            return AtReply::cmeError(CmeIncorrectParameters);
        if (*pin == profile.simPin) {
            sim.pinLocked = false;
            sim.pinTries = profile.pinTries;
            return AtReply::ok();
        }
        // Each wrong PIN uses one try, and at zero the PIN lock becomes a PUK lock. With three
        // tries, the third wrong PIN still answers CME 16, and the next AT+CPIN? says SIM PUK. A
        // right PIN restores the full count from the profile.
        if (--sim.pinTries <= 0) {
            sim.pinLocked = false;
            sim.pukLocked = true;
        }
        return AtReply::cmeError(CmeIncorrectPassword);
    };
    return command;
}

// Tries left for the PIN: "+CPINR: SIM PIN,<left>,<of>".
Command simPinTries() {
    Command command;
    command.set = [](const Request& r, ModemState& state, const ModemProfile& profile) {
        // Only the "SIM PIN" code is known. With two of three tries left, AT+CPINR="SIM PIN"
        // answers "+CPINR: SIM PIN,2,3".
        if (quotedArg(r.args) != QByteArray("SIM PIN"))
            return AtReply::cmeError(CmeIncorrectParameters);
        return AtReply::ok({"+CPINR: SIM PIN," + QByteArray::number(state.sim.pinTries) + ',' +
                            QByteArray::number(profile.pinTries)});
    };
    return command;
}

// Commands a phone refuses while its SIM is locked.
bool needsSim(const QByteArray& name) {
    // answer checks this before choosing the form, so even a test such as AT+CMGF=? is refused
    // while the SIM is locked.
    static const QList<QByteArray> names = {"+COPS", "+CSCA", "+CSMS", "+CMGF",
                                            "+CSMP", "+CMGS", "+CMMS"};
    return names.contains(name);
}

Command serviceCentre() {
    Command command;
    command.query = [](const Request&, ModemState& state, const ModemProfile&) {
        // The stored number is encoded in the current character set on each query, so after
        // AT+CSCS="UCS2" the same centre reads back as hexadecimal digits.
        return AtReply::ok({"+CSCA: " + quoted(CharsetStrings::encode(state.smsc, state.charset)) +
                            ',' + QByteArray::number(state.smscType)});
    };
    command.test = ok;
    command.set = [](const Request& r, ModemState& state, const ModemProfile&) {
        const QList<QByteArray> args = splitArgs(r.args);
        const std::optional<QByteArray> number = quotedArg(args.value(0));
        // A first field that is not quoted, or more than two fields, is refused before any
        // decoding.
        if (!number || args.size() > 2)
            return AtReply::cmsError(CmsNotSupported);
        // The number is a string of the current character set: in "UCS2" or "HEX" plain digits
        // are no string at all.
        const std::optional<QString> decoded = CharsetStrings::decode(*number, state.charset);
        if (!decoded)
            return AtReply::cmsError(CmsInvalidTextParameter);
        // With only the number given, the type comes from its first character: a leading '+' gets
        // 145 and any other gets 129. A second field that is not an integer is refused.
        std::optional<int> type = args.size() > 1 ? intArg(args.at(1)) : std::nullopt;
        if (args.size() == 1)
            type = decoded->startsWith(QLatin1Char('+')) ? InternationalNumber : UnknownNumber;
        if (!type)
            return AtReply::cmsError(CmsNotSupported);
        state.smsc = decoded->toLatin1();
        state.smscType = *type;
        return AtReply::ok();
    };
    return command;
}

// The name is checked and stored upper-cased, so AT+CSCS="ucs2" selects "UCS2" when the profile
// lists it; an unknown set is CME 4.
Command characterSet() {
    Command command;
    command.query = [](const Request&, ModemState& state, const ModemProfile&) {
        return AtReply::ok({"+CSCS: " + quoted(state.charset)});
    };
    command.test = [](const Request&, ModemState&, const ModemProfile& profile) {
        QList<QByteArray> names;
        for (const QByteArray& charset : profile.charsets)
            names << quoted(charset);
        return AtReply::ok({"+CSCS: (" + names.join(',') + ')'});
    };
    command.set = [](const Request& r, ModemState& state, const ModemProfile& profile) {
        const std::optional<QByteArray> name = quotedArg(r.args);
        if (!name || !profile.charsets.contains(name->toUpper()))
            return AtReply::cmeError(CmeNotSupported);
        state.charset = name->toUpper();
        return AtReply::ok();
    };
    return command;
}

Command messageFormat() {
    Command command;
    command.query = [](const Request&, ModemState& state, const ModemProfile&) {
        return AtReply::ok({"+CMGF: " + QByteArray::number(state.messageFormat)});
    };
    command.test = [](const Request&, ModemState&, const ModemProfile& profile) {
        const QList<int>& formats = profile.messageFormats;
        // "(0-1)" as most modems write both formats, "(0)" or "(1)" for one.
        return AtReply::ok(
            {"+CMGF: " + (formats.size() == 2 ? QByteArray("(0-1)") : range(formats))});
    };
    // Only the formats the profile lists are accepted, so a text-only profile refuses AT+CMGF=0
    // with CMS 303.
    command.set = [](const Request& r, ModemState& state, const ModemProfile& profile) {
        const std::optional<int> format = intArg(r.args);
        if (!format || !profile.messageFormats.contains(*format))
            return AtReply::cmsError(CmsNotSupported);
        state.messageFormat = *format;
        return AtReply::ok();
    };
    return command;
}

// Starts from numericSetting for the test and the 0-or-1 check, then replaces query and set so
// that both also report the supported services.
Command messageService() {
    Command command = numericSetting(&ModemState::messageService, {0, 1}, true);
    command.query = [](const Request&, ModemState& state, const ModemProfile&) {
        return AtReply::ok({"+CSMS: " + QByteArray::number(state.messageService) + ",1,1,1"});
    };
    // The original set is copied out before command.set is replaced, so the new handler can still
    // call it to store the value.
    const Handler store = command.set;
    command.set = [store](const Request& r, ModemState& state, const ModemProfile& profile) {
        const AtReply reply = store(r, state, profile);
        // Setting the service reports what it supports for mobile terminated, originated and
        // broadcast messages.
        return reply.result() == AtReply::Result::Ok ? AtReply::ok({"+CSMS: 1,1,1"}) : reply;
    };
    // A modem without the message service does not know the command at all.
    for (Handler* handler : {&command.query, &command.test, &command.set}) {
        *handler = [known = *handler](const Request& r, ModemState& state,
                                      const ModemProfile& profile) {
            // Each wrapper keeps its own earlier handler. With messageService off, every form
            // answers plain ERROR; the action slot is empty and answers ERROR anyway.
            return profile.messageService ? known(r, state, profile) : AtReply::error();
        };
    }
    return command;
}

// Needs exactly four integer fields, each 0 to 255.
Command textModeParameters() {
    Command command;
    command.query = [](const Request&, ModemState& state, const ModemProfile&) {
        return AtReply::ok({"+CSMP: " + state.textModeParameters});
    };
    command.test = ok;
    command.set = [](const Request& r, ModemState& state, const ModemProfile&) {
        const QList<QByteArray> fields = splitArgs(r.args);
        if (fields.size() != 4)
            return AtReply::cmsError(CmsNotSupported);
        for (const QByteArray& field : fields) {
            const std::optional<int> value = intArg(field);
            if (!value || *value < 0 || *value > 255)
                return AtReply::cmsError(CmsNotSupported);
        }
        // The fields are trimmed by splitArgs before joining, so "17, 167,0,0" reads back as
        // "17,167,0,0".
        state.textModeParameters = fields.join(',');
        return AtReply::ok();
    };
    return command;
}

// Action reports the profile field and test answers a bare OK; query and set stay empty and so
// answer ERROR.
Command identity(QByteArray ModemProfile::*field) {
    return {.action = reports(field), .test = ok};
}

const QHash<QByteArray, Command>& commands() {
    // Built once, on first use. Keys are upper-case, as parse makes every name. +COPS has only a
    // query, and a +CMGS set passes its arguments and the state to SubmissionHandler::begin and
    // returns its reply.
    static const QHash<QByteArray, Command> table = {
        {"", {.action = ok}},
        {"E", {.action = setEcho}},
        {"&F", {.action = powerOnSettings}},
        {"Z", {.action = powerOnSettings}},
        {"+CMEE", numericSetting(&ModemState::cmee, {0, 1, 2}, false)},
        {"+CGMI", identity(&ModemProfile::manufacturer)},
        {"+GMI", identity(&ModemProfile::manufacturer)},
        {"+CGMM", identity(&ModemProfile::model)},
        {"+GMM", identity(&ModemProfile::model)},
        {"+CGMR", identity(&ModemProfile::revision)},
        {"+GMR", identity(&ModemProfile::revision)},
        {"+CGSN", identity(&ModemProfile::imei)},
        {"+GSN", identity(&ModemProfile::imei)},
        {"+CBC",
         {.action = reports(&ModemProfile::battery, "+CBC: "),
          .test = says("+CBC: (0-2),(0-100)")}},
        {"+CSQ",
         {.action = reports(&ModemProfile::signal, "+CSQ: "),
          .test = says("+CSQ: (0-31,99),(0-7,99)")}},
        {"+COPS",
         {.query =
              [](const Request&, ModemState&, const ModemProfile& profile) {
                  return AtReply::ok({"+COPS: 0,0," + quoted(profile.operatorName)});
              }}},
        {"+CSCA", serviceCentre()},
        {"+CSCS", characterSet()},
        {"+CMGF", messageFormat()},
        {"+CSMS", messageService()},
        {"+CSMP", textModeParameters()},
        {"+CMGS",
         {.test = ok,
          .set = [](const Request& r, ModemState& state,
                    const ModemProfile&) { return SubmissionHandler::begin(r.args, state); }}},
        {"+CMMS", numericSetting(&ModemState::moreMessages, {0, 1, 2}, true)},
        {"+CPIN", simPin()},
        {"+CPINR", simPinTries()},
    };
    return table;
}

// Returns a reference into the static table's entry, so the handler stays valid after the call.
const Handler& handlerFor(const Command& command, Form form) {
    switch (form) {
    case Form::Query:
        return command.query;
    case Form::Test:
        return command.test;
    case Form::Set:
        return command.set;
    case Form::Action:
        break;
    }
    return command.action;
}

} // namespace

AtReply AtCommandTable::answer(const QByteArray& line, ModemState& state,
                               const ModemProfile& profile) {
    // Trimming first keeps a stray space or line end from spoiling the parse.
    const std::optional<Request> request = parse(line.trimmed());
    if (!request)
        return AtReply::error();
    const auto found = commands().constFind(request->name);
    if (found == commands().cend())
        return AtReply::error();
    // This comes before the form is chosen, so a locked SIM answers CME 11 or 12 even for a form
    // the command lacks; a PUK lock gives 12.
    if (needsSim(request->name) && (state.sim.pinLocked || state.sim.pukLocked))
        return AtReply::cmeError(state.sim.pukLocked ? CmeSimPukRequired : CmeSimPinRequired);
    // Only the action form is overridden, so AT+GMI=? still reaches its test handler on a profile
    // that answers "Undefined".
    if (request->form == Form::Action && profile.undefinedCommands.contains(request->name))
        return AtReply::ok({"Undefined"});
    const Handler& handler = handlerFor(*found, request->form);
    // A null slot is a form this command does not have.
    if (!handler)
        return AtReply::error();
    return handler(*request, state, profile);
}
