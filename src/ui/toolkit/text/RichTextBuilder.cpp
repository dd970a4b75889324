/*
 * Builds rich text by replacing `text` with a tagged copy of itself and returning the same
 * builder. The order of calls sets the nesting: "Hi" made bold and then sized to 80 becomes
 * <size=80%><b>Hi</b></size>. The text is passed as a format argument, so braces inside it are
 * kept as plain characters.
 */
#include "ui/toolkit/text/RichTextBuilder.h"

#include <fmt/format.h>

RichTextBuilder& RichTextBuilder::ChangeToBold() {
    text = fmt::format("<b>{0}</b>", text);
    return *this;
}
RichTextBuilder& RichTextBuilder::ChangeSize(int percentage) {
    text = fmt::format("<size={0}%>{1}</size>", percentage, text);
    return *this;
}
RichTextBuilder& RichTextBuilder::ChangeLineAlignment(const std::string& alignment) {
    text = fmt::format("<align={0}>{1}</align>", alignment, text);
    return *this;
}
RichTextBuilder& RichTextBuilder::ChangeColor(const std::string& hexDigits) {
    text = fmt::format("<color=#{0}>{1}</color>", hexDigits, text);
    return *this;
}
RichTextBuilder& RichTextBuilder::ChangePosition(int percentage) {
    text = fmt::format("<pos={0}%>{1}</pos>", percentage, text);
    return *this;
}
RichTextBuilder& RichTextBuilder::AddSpace(int amount) {
    // A later call puts its tag in front of this one: AddSpace(2) on "Hi" gives <space=2em>Hi.
    text = fmt::format("<space={0}em>{1}", amount, text);
    return *this;
}
RichTextBuilder& RichTextBuilder::AddVerticalOffSet(float offset) {
    text = fmt::format("<voffset={0}em>{1}</voffset>", offset, text);
    return *this;
}
RichTextBuilder& RichTextBuilder::SupText() {
    text = fmt::format("<sup>{0}</sup>", text);
    return *this;
}
RichTextBuilder& RichTextBuilder::SubText() {
    text = fmt::format("<sub>{0}</sub>", text);
    return *this;
}
