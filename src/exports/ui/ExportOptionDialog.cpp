/*
 * Binds the format dialog to an Export_Option: the three choices read the controller's ticked
 * flags and call its per-format handlers, and OK and Cancel call OKPressed and CancelPressed.
 */
#include "exports/ui/ExportOptionDialog.h"

#include "exports/Export_Option.h"

ExportOptionDialog::ExportOptionDialog(Export_Option* c, QWidget* parent)
    : ExportChoiceDialog(
          c, tr("Export"), tr("Export the list as:"),
          {{tr("Text file (.txt)"), [c] { return c->textTicked(); },
            [c] { c->Export_In_Text_RD(); }},
           {tr("Web page (.html)"), [c] { return c->htmlTicked(); },
            [c] { c->Export_In_Html_RD(); }},
           {tr("Spreadsheet (.xlsx)"), [c] { return c->xlsxTicked(); },
            [c] { c->Export_In_Xlsx_RD(); }}},
          [c] { c->OKPressed(); }, [c] { c->CancelPressed(); }, parent) {}
