#pragma once
// The texts the model shows, through the localisation the composition root
// installs; without one a key stands for its own text.
#include <functional>
#include <string>

namespace ModelText {
using Translator = std::function<std::string(const std::string& key)>;
void SetTranslator(Translator t);
std::string Get(const std::string& key);
}  // namespace ModelText
