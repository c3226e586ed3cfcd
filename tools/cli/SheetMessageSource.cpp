/*
 * Loads the recipient list from a workbook whose rows carry their own messages. loadEntries
 * registers a handler for the Excel_Dynamic_Msg window and then presses the main window's load
 * button, so the handler answers that window when it opens. The handler picks the template or
 * message-column radio, lets WizardScript open the file and sheet, marks the number columns, sets
 * the message column or (after Next) the template text, and presses Finish. Every refusal is kept
 * in exit, which the handler captures by reference. After the button returns, the read error and
 * the row count are checked. check decides beforehand that at most one of the message options is
 * given.
 */
#include "SheetMessageSource.h"

#include "CommandLine.h"
#include "SheetArguments.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "app/ParvelAppDelegate.h"
#include "spreadsheets/Excel_Dynamic_Msg.h"

namespace {

// check only asks whether "--message" was given, so a bare option of that name is enough for
// isSet.
const QString MessageOptionName = QStringLiteral("message");

// Drives the wizard's screens; the exit code when the command ends with a choice refused.
class WizardScript {
public:
    // Holds references only, so the window, line and path must outlive the script; they do,
    // because each script lives within one handler call.
    WizardScript(Excel_Dynamic_Msg& window, const CommandLine& line, const QString& path,
                 bool hasTitleRow)
        : m_window(window)
        , m_line(line)
        , m_path(path)
        , m_hasTitleRow(hasTitleRow) {}

    // Presses Continue, loads the file and selects the --sheet choice. It returns Failure when the
    // window reports a read error, BadArguments when sheetOf refuses (sheetOf says why), and
    // nothing when the sheet is open. The read error is checked twice because both fileChosen and
    // sheetChosen read the workbook, and sheetChosen is only called when the choice differs from
    // the sheet already shown.
    std::optional<int> openSheet() {
        m_window.OKPressed(); // Continue
        m_window.fileChosen(m_path);
        if (!m_window.readError().isEmpty())
            return CommandLine::Failure;
        const std::optional<int> sheet = SheetArguments::sheetOf(
            m_line, m_window.sheetItems, m_path, m_line.value(SheetArguments::sheetOption()));
        if (!sheet)
            return CommandLine::BadArguments;
        if (*sheet != m_window.selectedSheet)
            m_window.sheetChosen(*sheet);
        if (!m_window.readError().isEmpty())
            return CommandLine::Failure;
        return std::nullopt;
    }

    // The column value names; -1 after saying why when the sheet has none such.
    int column(const QString& value) {
        // Looks the value up among the window's column titles, passing m_hasTitleRow along; a
        // negative result means no match.
        const int column = SheetArguments::columnOf(m_window.columnTitles, m_hasTitleRow, value);
        if (column < 0) {
            // The message names the sheet and lists all its columns, so the user can correct the
            // option from the error alone.
            m_line.usageError(QStringLiteral("the sheet \"%1\" has no column \"%2\" (its "
                                             "columns: %3)")
                                  .arg(m_window.sheetItems.at(m_window.selectedSheet), value,
                                       m_window.columnTitles.join(QStringLiteral(", "))));
        }
        return column;
    }

    // Presses the forward button; false when the wizard refused (it said why) and stays.
    bool forward() {
        const int before = m_window.step;
        m_window.OKPressed();
        // A refused press leaves step unchanged and the result code not 1; either a closed wizard
        // (result 1) or a changed step counts as accepted.
        return m_window.resultCode() == 1 || m_window.step != before;
    }

private:
    Excel_Dynamic_Msg& m_window;
    const CommandLine& m_line;
    const QString& m_path;
    bool m_hasTitleRow;
};

} // namespace

QCommandLineOption SheetMessageSource::messageColumnOption() {
    return QCommandLineOption(QStringLiteral("message-column"),
                              QStringLiteral("With an .xlsx list: the column holding each "
                                             "number's own message (letters or title)."),
                              QStringLiteral("COL"));
}

QCommandLineOption SheetMessageSource::templateOption() {
    return QCommandLineOption(QStringLiteral("template"),
                              QStringLiteral("With an .xlsx list: a personalised message; "
                                             "<COL-1> to <COL-10> stand for the values of the "
                                             "columns A to J of each number's row."),
                              QStringLiteral("TEXT"));
}

bool SheetMessageSource::bringsMessages(const CommandLine& line) {
    return line.isSet(messageColumnOption()) || line.isSet(templateOption());
}

std::optional<int> SheetMessageSource::check(const CommandLine& line) {
    // Each given option adds one, so "--message X --template Y" gives 2 and is rejected before any
    // workbook is opened.
    const int given = int(line.isSet(QCommandLineOption(MessageOptionName))) +
                      int(line.isSet(messageColumnOption())) + int(line.isSet(templateOption()));
    if (given > 1)
        return line.usageError(QStringLiteral("--message, --message-column and --template "
                                              "exclude each other: give one of them"));
    // Catches one option given twice, such as "--template a --template b", which gives two values
    // where value() would silently keep one.
    if (line.values(messageColumnOption()).size() > 1 || line.values(templateOption()).size() > 1)
        return line.usageError(QStringLiteral("give --message-column or --template once"));
    return std::nullopt;
}

std::optional<int> SheetMessageSource::loadEntries(ParvelAppDelegate& app, TerminalUiServices& ui,
                                                   const CommandLine& line, const QString& path,
                                                   const QCommandLineOption& numberColumn,
                                                   bool hasTitleRow) {
    // Template mode can tick any number of number columns; message-column mode needs exactly one,
    // so zero or two "--number-column" values are refused here.
    const bool personalised = line.isSet(templateOption());
    const QStringList numberColumns = line.values(numberColumn);
    if (!personalised && numberColumns.size() != 1)
        return line.usageError(QStringLiteral("with --message-column give one --number-column"));

    std::optional<int> exit;
    // The handler runs while Excel_Msg_Load_Btn runs below and captures this function's locals by
    // reference. The window must therefore open before loadEntries returns.
    ui.setModalHandler("Excel_Dynamic_Msg", [&](QObject* controller) {
        Excel_Dynamic_Msg& window = *static_cast<Excel_Dynamic_Msg*>(controller);
        WizardScript script(window, line, path, hasTitleRow);
        if (personalised)
            window.Radio_Dyn_SMS_Pressed();
        else
            window.Radio_Exl_SMS_Pressed();
        exit = script.openSheet();
        // Once openSheet has failed, the loop runs over an empty list, so no column is touched on
        // a sheet that is not open.
        for (const QString& value : exit ? QStringList() : numberColumns) {
            const int column = script.column(value);
            // An unknown column sets exit, but the loop goes on, so each unknown column gets its
            // own error message.
            if (column < 0) {
                exit = CommandLine::BadArguments;
            } else if (personalised) {
                window.setColumnState(column, true);
            } else {
                window.numberColumnChosen(column);
            }
        }
        if (!exit && !personalised) {
            // The message column is chosen only after the number column was accepted.
            const int column = script.column(line.value(messageColumnOption()));
            if (column < 0)
                exit = CommandLine::BadArguments;
            else
                window.messageColumnChosen(column);
        }
        if (!exit && personalised) {
            // The template text can only be set on the screen after Next, so a refused Next ends
            // the command with BadArguments.
            if (script.forward()) // Next
                window.setTemplateText(line.value(templateOption()));
            else
                exit = CommandLine::BadArguments;
        }
        // Finish is pressed in both modes. If the wizard stays open after it, the choices are
        // treated as bad arguments.
        if (!exit && !script.forward()) // Finish
            exit = CommandLine::BadArguments;
        // Any wizard not closed with result 1 is closed here as a cancel, so the load button can
        // return; its result code goes back as the modal's result.
        if (window.resultCode() != 1)
            window.close_form();
        return window.resultCode();
    });
    Excel_Dynamic_Msg& wizard = app.excelDynamicMsg();
    // Opens the wizard modally; the handler above answers it before this call returns.
    app.Excel_Msg_Load_Btn();
    if (!wizard.readError().isEmpty()) {
        Terminal::note(wizard.readError());
        return CommandLine::Failure;
    }
    // Rows beyond MaxRows are only noted; exit is unchanged, so the command still goes on with the
    // first MaxRows rows.
    if (wizard.rowsInSheet() > Excel_Dynamic_Msg::MaxRows) {
        Terminal::note(QStringLiteral("the sheet has %1 rows; only the first %2 are used")
                           .arg(wizard.rowsInSheet())
                           .arg(Excel_Dynamic_Msg::MaxRows));
    }
    return exit;
}
