#pragma once

#include "exports/ui/ExportChoiceDialog.h"

class Export_Option;

// Chooses the format of an export: text, HTML or spreadsheet.
class ExportOptionDialog final : public ExportChoiceDialog {
    Q_OBJECT
public:
    ExportOptionDialog(Export_Option* controller, QWidget* parent);
};
