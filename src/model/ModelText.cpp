/*
 * Keeps one translator for the whole process; while it is empty, a lookup returns its key
 * unchanged.
 */
#include "model/ModelText.h"

namespace {
ModelText::Translator& Current() {
    static ModelText::Translator t;
    return t;
}
}  // namespace

void ModelText::SetTranslator(Translator t) { Current() = std::move(t); }

std::string ModelText::Get(const std::string& key) {
    const Translator& t = Current();
    return t ? t(key) : key;
}
