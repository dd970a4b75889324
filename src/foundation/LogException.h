#pragma once
// Logs a caught failure the way the engine reports exceptions; for failures
// that are not std::exception, an error line saying so.
#include <exception>

void LogException(const std::exception_ptr& error);
