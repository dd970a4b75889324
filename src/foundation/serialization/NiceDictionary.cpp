/*
 * Captures up to 64 stack frames as text, one line each, for error messages.
 */
#include "foundation/serialization/NiceDictionary.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace nice_detail {

std::string CurrentStackTrace() {
    void* frames[64];
    int count = backtrace(frames, 64);
    // backtrace_symbols allocates one block for the pointers and texts, so one free suffices.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    if (!symbols) return text;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        text += "  at ";
        text += symbols.get()[i];
        text += '\n';
    }
    return text;
}

}  // namespace nice_detail
