#pragma once
// The whole-file writer (foundation/FileReplacing.h) and its reader.
#include <string>

#include "foundation/serialization/FileReplacing.h"

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* text);
