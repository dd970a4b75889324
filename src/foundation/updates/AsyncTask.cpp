/*
 * Builds the text of an AggregateException once, at construction, from the first gathered error
 * only.
 */
#include "foundation/updates/AsyncTask.h"

namespace {

std::string FirstMessage(const std::vector<std::exception_ptr>& errors) {
    if (errors.empty() || !errors.front()) return {};
    try {
        std::rethrow_exception(errors.front());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

AggregateException::AggregateException(std::vector<std::exception_ptr> errors)
    : errors_(std::move(errors)) {
    // A first error reading "disk full" gives "One or more errors occurred. (disk full)".
    message_ = "One or more errors occurred.";
    std::string first = FirstMessage(errors_);
    if (!first.empty()) message_ += " (" + first + ")";
}
