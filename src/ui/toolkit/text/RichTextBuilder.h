#pragma once
// Wraps a text in the interface's rich-text tags, one tag per call, inside
// out: the first call's tag is innermost. Calls chain.
#include <string>

class RichTextBuilder {
public:
    explicit RichTextBuilder(std::string initial = {}) : text(std::move(initial)) {}
    std::string text;

    const std::string& GetResult() const { return text; }
    RichTextBuilder& ChangeToBold();
    RichTextBuilder& ChangeSize(int percentage);
    RichTextBuilder& ChangeLineAlignment(const std::string& alignment);
    // Bare hexadecimal digits: the "#" is added here.
    RichTextBuilder& ChangeColor(const std::string& hexDigits);
    RichTextBuilder& ChangePosition(int percentage);
    // An opening space tag before the text; nothing is closed.
    RichTextBuilder& AddSpace(int amount);
    RichTextBuilder& AddVerticalOffSet(float offset);
    RichTextBuilder& SupText();
    RichTextBuilder& SubText();
};
