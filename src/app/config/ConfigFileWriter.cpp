/*
 * Reads a file's bytes unconverted and touches the caller's string only once the read has
 * succeeded.
 */
#include "app/config/ConfigFileWriter.h"

#include <fstream>
#include <sstream>

bool ReadWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets failbit on buffer, not on in, so it counts as read.
    buffer << in.rdbuf();
    if (in.bad()) return false;
    *text = buffer.str();
    return true;
}
