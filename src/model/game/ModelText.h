#pragma once
// The texts the model shows, through the localisation the composition root
// installs; without one a key stands for its own text.
#include <functional>
#include <string>
#include <vector>

namespace ModelText {
using Translator = std::function<std::string(const std::string& key)>;
void SetTranslator(Translator t);
std::string Get(const std::string& key);
// The text of a key with "{0}", "{1}" filled in; when the text's placeholders
// do not fit the values, "LEManager.Get string.Format" is logged and the text
// is empty.
std::string Format(const std::string& key, const std::vector<std::string>& values);
}  // namespace ModelText
