/*
 * Rethrows the stored exception to learn its type, which an exception_ptr does not reveal; a null
 * pointer logs nothing.
 */
#include "foundation/LogException.h"

#include "engine/log/Log.h"

void LogException(const std::exception_ptr& error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    } catch (...) {
        engine::Log::Error("unknown exception");
    }
}
