/*
 * Checks how empty keys are shown and how comma lists are split with their whitespace removed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/Utils.h"

TEST(Utils, CheckKeyNamesOnlyTheEmptyKey) {
    EXPECT_EQ(Utils::CheckKey(""), "(empty key/ID)");
    EXPECT_EQ(Utils::CheckKey("ve_truck"), "ve_truck");
    // A key of one space is not empty and passes through unchanged.
    EXPECT_EQ(Utils::CheckKey(" "), " ");
}

TEST(Utils, SplitRemovesWhitespaceAndKeepsEmptyParts) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        V parts;
    };
    // One comma gives two empty parts, and empty or blank text gives one, not zero.
    for (const Case& c : {Case{"1, 2 ,3", V{"1", "2", "3"}}, Case{" 4,\t5\n,6 ", V{"4", "5", "6"}},
                          Case{"1,,2", V{"1", "", "2"}}, Case{"", V{""}}, Case{"   ", V{""}},
                          Case{",", V{"", ""}}}) {
        auto parts = Utils::RemoveWhitespaceAndSeparateStrings(std::string_view(c.text), ',');
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(*parts, c.parts) << "text '" << c.text << "'";
    }
    // No text at all gives no list, unlike empty text.
    EXPECT_FALSE(Utils::RemoveWhitespaceAndSeparateStrings(std::nullopt, ',').has_value());
}
