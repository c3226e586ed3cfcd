/*
 * Keeps the export-format choice behind the options window. Each radio handler sets the three tick
 * flags, records the format and signals changed. OK and Cancel end the window through finished.
 * chooseExportPath runs the window and then asks for a save path carrying the chosen format's
 * extension.
 */
#include "exports/Export_Option.h"

#include "common/UiServices.h"
#include "exports/ExportFile.h"

Export_Option::Export_Option(QObject* parent)
    : QObject(parent) {}

void Export_Option::setFormatChoice(Format format) {
    m_formatChoice = format;
}

void Export_Option::Export_In_Text_RD() {
    tick(Format::Text);
    m_formatChoice = Format::Text;
}

void Export_Option::Export_In_Html_RD() {
    tick(Format::Html);
    m_formatChoice = Format::Html;
}

void Export_Option::Export_In_Xlsx_RD() {
    tick(Format::Spreadsheet);
    m_formatChoice = Format::Spreadsheet;
}

// OK keeps the recorded format but resets the radios to Text for the next showing.
void Export_Option::OKPressed() {
    tick(Format::Text);
    emit finished(1);
}

// Cancel also puts the recorded choice back to Text.
void Export_Option::CancelPressed() {
    m_formatChoice = Format::Text;
    tick(Format::Text);
    emit finished(0);
}

// Exactly one flag is true after each call, and changed tells the view to redraw the radios.
void Export_Option::tick(Format format) {
    m_export_in_txt = format == Format::Text;
    m_export_in_html = format == Format::Html;
    m_export_in_Xlsx = format == Format::Spreadsheet;
    emit changed();
}

QString Export_Option::chooseExportPath(const QString& fileName) {
    UiServices& ui = UiServices::instance();
    // Every run starts at Text, the same state OK and Cancel leave the radios in.
    setFormatChoice(Format::Text);
    // A result of 0 comes from Cancel's finished(0), and it gives an empty path.
    if (ui.runModal(this) == 0)
        return QString();
    const QString extension = RecordExport::extensionOf(m_formatChoice);
    const QString chosen = ui.chooseSaveFile({extension}, fileName + QLatin1Char('.') + extension);
    if (chosen.isEmpty())
        return QString();
    // The user may have changed the suggested name and dropped the extension, so it is added again
    // if needed.
    return ExportFile::withExtension(chosen, extension);
}
