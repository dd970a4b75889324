#pragma once
// Writes a whole file so that a crash never leaves it half-written: the text
// goes to a temporary file beside it ("<name>.tmp<pid>_<n>"), flushed to the
// disk and then renamed over the old one. A process killed mid-write leaves
// the old file as it was and the temporary file behind; the next start
// removes those (RemoveLeftTemporaryFiles).
//
// A test build also knows two variables of the environment, so that a test
// can stop the writer at a point of its own progress rather than at a time:
// CONTROLROOM_WRITE_KILL_AT=N raises SIGKILL at the writer's Nth step in the
// process (a step: a temporary file made, one write call, the flush, the
// rename), CONTROLROOM_WRITE_CHUNK=B makes each write call pass at most B
// bytes, and CONTROLROOM_WRITE_TRACE=FILE appends one line per step to FILE
// ("<step> <kind> <path>").
#include <cstddef>
#include <string>
#include <string_view>

// mode: the permission bits of a newly written file (0644 for documents, 0600
// for files only their owner may read). Returns false and sets error (and
// errorNumber, the errno of the failed call) when the file could not be
// written; the old file then stays as it was and no temporary file is left.
bool WriteFileReplacing(const std::string& path, std::string_view text, unsigned mode, std::string* error,
                        int* errorNumber = nullptr);

// Whether a file name is one of the writer's temporary names
// ("<name>.tmp<pid>", as earlier builds named them, or "<name>.tmp<pid>_<n>");
// the pid of the process that made it when it is.
bool IsTemporaryFileName(std::string_view fileName, long* pid);

// Removes, in `folder` and the folders below it, the writer's temporary files
// whose process is no longer running; nothing else. Symbolic links are
// neither followed nor removed. How many were removed (each logged).
std::size_t RemoveLeftTemporaryFiles(const std::string& folder);
