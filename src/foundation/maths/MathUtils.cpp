/*
 * Turns integers into display forms: Roman numerals and numbers rounded down to their leading
 * digit.
 */
#include "foundation/maths/MathUtils.h"

namespace MathUtils {

std::string ToRomanNumber(int number) {
    static constexpr struct {
        int value;
        const char* numeral;
    } kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                     {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string out;
    // Descending values with the subtractive pairs as entries of their own make greedy subtraction
    // work: 1994 gives M, CM, XC, IV.
    for (const auto& n : kNumerals) {
        while (number >= n.value) {
            out += n.numeral;
            number -= n.value;
        }
    }
    return out;
}

int RoundToBiggestNumber(int number) {
    int result = number;
    if (number > 9) {
        int power = 1;
        while (number / power >= 10) power *= 10;
        result = number / power * power;
    }
    // Values below 11, negative ones included, all become 10.
    return result < 11 ? 10 : result;
}

}  // namespace MathUtils
