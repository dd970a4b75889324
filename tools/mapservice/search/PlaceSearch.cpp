// The only translation unit of the service that includes ICU.
#include "tools/mapservice/search/PlaceSearch.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace mapservice {

// Turns names into a form in which spellings that differ only in case or accents match exactly;
// the ASCII lowering also stands in when ICU reports an error.
std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string SearchFold(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return AsciiLower(text);
    icu::UnicodeString folded = icu::UnicodeString::fromUTF8(text);
    folded.foldCase();
    const icu::UnicodeString decomposed = nfd->normalize(folded, status);
    if (U_FAILURE(status)) return AsciiLower(text);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        // Decomposition has already split "è" into "e" and U+0300, so dropping the mark leaves the
        // bare letter.
        if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
        // Code points above U+FFFF take two UTF-16 units, so the step is 1 or 2.
        i += U16_LENGTH(c);
    }
    std::string out;
    bare.toUTF8String(out);
    return out;
}

}  // namespace mapservice
