#pragma once

#include "exports/RecordExport.h"

#include <QObject>

// The format dialog every export with a choice of formats shows: text, HTML or spreadsheet.
// It always opens with text ticked; callers set the format choice to text before they run it.
class Export_Option : public QObject {
    Q_OBJECT
public:
    using Format = RecordExport::Format;

    explicit Export_Option(QObject* parent = nullptr);

    Format formatChoice() const { return m_formatChoice; }
    void setFormatChoice(Format format);

    // The three choice buttons.
    bool textTicked() const { return m_export_in_txt; }
    bool htmlTicked() const { return m_export_in_html; }
    bool xlsxTicked() const { return m_export_in_Xlsx; }

    void Export_In_Text_RD();
    void Export_In_Html_RD();
    void Export_In_Xlsx_RD();
    // Ends with 1; the choice stays, the buttons are back at text for the next opening.
    void OKPressed();
    // Ends with 0; the choice is back at text.
    void CancelPressed();

    // Runs this dialog from text, then a save panel limited to the chosen format's extension
    // suggesting fileName; the path with that extension, or "" when either was cancelled. The
    // format is formatChoice() afterwards.
    QString chooseExportPath(const QString& fileName);

signals:
    void changed();
    // The window ends its modal run with this code.
    void finished(int code);

private:
    void tick(Format format);

    Format m_formatChoice = Format::Text;
    bool m_export_in_txt = true;
    bool m_export_in_html = false;
    bool m_export_in_Xlsx = false;
};
