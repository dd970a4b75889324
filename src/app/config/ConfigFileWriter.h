#pragma once
// Writes a whole file so that a crash never leaves it half-written: the text
// goes to a temporary file beside it, which is then renamed over the old one.
#include <string>

// mode: the permission bits of a newly written file (0644 for documents, 0600
// for files only their owner may read). Returns false and sets error when the
// file could not be written; the old file then stays as it was.
bool WriteFileReplacing(const std::string& path, const std::string& text, unsigned mode,
                        std::string* error);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* text);
