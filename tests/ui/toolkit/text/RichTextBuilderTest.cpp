/*
 * Checks the markup that RichTextBuilder makes from chained calls, as exact strings. Each call
 * wraps everything built so far, so the tag of the last call ends up outermost and the order of
 * calls decides the nesting.
 */
#include "ui/toolkit/text/RichTextBuilder.h"

#include <gtest/gtest.h>

TEST(RichTextBuilder, TagsWrapFromTheInsideOut) {
    struct Case {
        const char* what;
        std::string got, want;
    };
    // ChangeColor puts its own number sign in front, so callers pass the bare digits. An empty
    // text is still wrapped and gives a pair of tags with nothing between them.
    const Case cases[] = {
        {"bold then size", RichTextBuilder("abc").ChangeToBold().ChangeSize(80).GetResult(),
         "<size=80%><b>abc</b></size>"},
        {"alignment and colour", RichTextBuilder("x").ChangeLineAlignment("center").ChangeColor("FF8800").text,
         "<color=#FF8800><align=center>x</align></color>"},
        {"a number sign doubles", RichTextBuilder("x").ChangeColor("#FF8800").text, "<color=##FF8800>x</color>"},
        {"space opens only, and is enclosed", RichTextBuilder("x").AddSpace(2).ChangeToBold().text,
         "<b><space=2em>x</b>"},
        {"position, offset, sup and sub",
         RichTextBuilder("n").ChangePosition(40).AddVerticalOffSet(0.5f).SupText().SubText().text,
         "<sub><sup><voffset=0.5em><pos=40%>n</pos></voffset></sup></sub>"},
        {"empty text", RichTextBuilder("").ChangeToBold().text, "<b></b>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}
