/*
 * Answers sprite queries from a table built out of the public list on demand, and describes
 * ScriptableFloat's value for reflection.
 */
#include "foundation/assets/StringToSprite.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(ScriptableFloat);

void ScriptableFloat::Describe(engine::ClassBuilder<ScriptableFloat>& c) { c.field("value", &ScriptableFloat::value); }

void StringToSprite::Build() {
    if (built_) return;
    dictionary_.clear();
    // The ids are unique; should one repeat, the first entry keeps it.
    for (const StringToSpriteFake& entry : list) dictionary_.emplace(entry.id, entry.sprite);
    // From here on, changes to the list go unseen until Rebuild clears this flag.
    built_ = true;
}

std::shared_ptr<engine::Sprite> StringToSprite::GetSprite(const std::string& id) {
    Build();
    auto it = dictionary_.find(id);
    // An id listed with a null sprite returns null; the default serves unknown ids only.
    return it == dictionary_.end() ? defaultSprite : it->second;
}

bool StringToSprite::SpriteContains(const std::string& id) {
    Build();
    return dictionary_.count(id) != 0;
}
