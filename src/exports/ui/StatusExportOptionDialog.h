#pragma once

#include "exports/ui/ExportChoiceDialog.h"

class Status_Export_Option;

// Chooses which records a status export holds: all, the sent ones or the unsent ones.
class StatusExportOptionDialog final : public ExportChoiceDialog {
    Q_OBJECT
public:
    StatusExportOptionDialog(Status_Export_Option* controller, QWidget* parent);
};
