/*
 * Binds the status filter dialog to a Status_Export_Option: each of the three choices reads one
 * ticked flag and calls the matching handler, and OK and Cancel go to OKPressed and CancelPressed.
 */
#include "exports/ui/StatusExportOptionDialog.h"

#include "exports/Status_Export_Option.h"

StatusExportOptionDialog::StatusExportOptionDialog(Status_Export_Option* c, QWidget* parent)
    : ExportChoiceDialog(
          c, tr("Export Status"), tr("Export which messages?"),
          {{tr("All messages"), [c] { return c->allTicked(); }, [c] { c->Export_All_RD(); }},
           {tr("Sent messages only"), [c] { return c->sentTicked(); },
            [c] { c->Export_Sent_RD(); }},
           {tr("Messages not sent"), [c] { return c->notSentTicked(); },
            [c] { c->Export_Not_Sent_RD(); }}},
          [c] { c->OKPressed(); }, [c] { c->CancelPressed(); }, parent) {}
