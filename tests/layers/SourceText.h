#pragma once
// Source text as the layer checks read it: a file's text, and its code with
// comments, string and character literals blanked (newlines kept), so that
// braces, keywords and names in them do not count.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sourcetext {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string CodeOnly(const std::string& text) {
    std::string out = text;
    enum { Code, Line, Block, Str, Chr } state = Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i], next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '/' && next == '/') state = Line;
                else if (c == '/' && next == '*') state = Block;
                else if (c == '"') state = Str;
                else if (c == '\'') state = Chr;
                else continue;
                out[i] = ' ';
                break;
            case Line:
                if (c == '\n') state = Code;
                else out[i] = ' ';
                break;
            case Block:
                if (c == '*' && next == '/') {
                    out[i] = out[i + 1] = ' ';
                    ++i;
                    state = Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
            case Str:
            case Chr:
                if (c == '\\') {
                    out[i] = ' ';
                    if (i + 1 < out.size() && out[i + 1] != '\n') out[++i] = ' ';
                    break;
                }
                if ((state == Str && c == '"') || (state == Chr && c == '\'')) state = Code;
                if (c != '\n') out[i] = ' ';
                break;
        }
    }
    return out;
}

}  // namespace sourcetext
