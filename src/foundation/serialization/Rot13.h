#pragma once
#include <string>
#include <string_view>

namespace Rot13 {

// Rotates the ASCII letters by 13 places; every other character stays.
inline std::string Transform(std::string_view value) {
    std::string out(value);
    for (char& c : out) {
        if ((c >= 'A' && c <= 'M') || (c >= 'a' && c <= 'm'))
            c = static_cast<char>(c + 13);
        else if ((c >= 'N' && c <= 'Z') || (c >= 'n' && c <= 'z'))
            c = static_cast<char>(c - 13);
    }
    return out;
}

}  // namespace Rot13
