#pragma once
// The hints block of the incident panel: one tag per hint of the shown scene
// (what it needs: armed suspects, fire, a doctor ...), each with its hint
// type's picture from "Graphics/Icons/SceneHints/<name>". The tags follow the
// scene's hint changes. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "incidents/marker/SceneHints.h"

class SceneHintIconsProvider {
public:
    static constexpr const char* kFolder = "Graphics/Icons/SceneHints/";
    // The picture name of each hint type, in the type's order.
    static const std::vector<std::string>& HintNames();

    std::shared_ptr<engine::Sprite> defaultHintIcon;
    // The hint pictures, found by name (a sprite's name is its picture path).
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::map<HintType, std::shared_ptr<engine::Sprite>> icons;

    // The packaged pictures of every hint name.
    void LoadPackaged();
    void Init();
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
    std::shared_ptr<engine::Sprite> GetSprite(HintType type) const;
};

class SceneHintTag {
public:
    std::shared_ptr<engine::Widget> tagObject;
    std::shared_ptr<engine::Text> text;
    std::shared_ptr<engine::Image> icon;
    void SetTag(const HintDetails& hint, const SceneHintIconsProvider& provider);
    void Show() { if (tagObject) tagObject->SetActive(true); }
    void Hide() { if (tagObject) tagObject->SetActive(false); }
};

class SceneHintsList {
public:
    SceneHintIconsProvider iconsProvider;
    std::vector<SceneHintTag> tags;
    SceneHints* lastSceneHints = nullptr;

    void Init();
    void HideTags();
    void SetHints(SceneHints* hints);
    void SetHints(const std::vector<HintDetails>& hints);

private:
    engine::Subscription updated_;
};
