#pragma once
// The escape menu's error reporter: its button shows when a report address is
// configured and opens the report.
#include "ui/menu/escape/MenuEscapeWindows.h"

class ErrorReportWindows : public IEscapeErrorReport {
public:
    bool HasErrorReporter() const override;
    bool IsErrorReportShowing() const override;
    void ShowErrorReport() override;
};
