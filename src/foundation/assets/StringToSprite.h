#pragma once
// Sprites by id: an ordered list of (id, sprite) with a default for unknown
// ids. The lookup table is built from the list on the first query, so a list
// filled after construction is still seen. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Sprite;
template <class T>
class ClassBuilder;
}  // namespace engine

class StringToSprite {
public:
    struct StringToSpriteFake {
        std::string id;
        std::shared_ptr<engine::Sprite> sprite;
    };
    std::vector<StringToSpriteFake> list;
    std::shared_ptr<engine::Sprite> defaultSprite;

    // The sprite of the id, else defaultSprite.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& id);
    bool SpriteContains(const std::string& id);
    // Drops the table; the next query builds it again (after the list changed).
    void Rebuild() { built_ = false; }

private:
    void Build();
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> dictionary_;
    bool built_ = false;
};

// One number shared by reference between the scene components holding it.
class ScriptableFloat {
public:
    float value = 0;
    static void Describe(engine::ClassBuilder<ScriptableFloat>& c);
};
