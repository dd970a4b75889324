/*
 * Passes the escape menu's questions and its request to ErrorHandler::instance(); while that is
 * null, both answers are false and ShowErrorReport does nothing.
 */
#include "services/errors/ErrorReportWindows.h"

#include "services/errors/ErrorHandler.h"

bool ErrorReportWindows::HasErrorReporter() const { return ErrorHandler::instance() != nullptr; }

bool ErrorReportWindows::IsErrorReportShowing() const {
    return ErrorHandler::instance() && ErrorHandler::instance()->IsShowing();
}

void ErrorReportWindows::ShowErrorReport() {
    if (ErrorHandler* reporter = ErrorHandler::instance()) reporter->ShowReport();
}
