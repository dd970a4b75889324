#include "calls/maptexts/SceneMarkerTextsView.h"

#include <algorithm>

#include "engine/ui/UiFonts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneTagName.h"

namespace {
// The label's full width in pixels for its text: the text as the interface
// font measures it at the label's size, with the panel's margins, so that it
// stays on one line.
float LabelWidth(const std::string& text, float fontSize = 13) {
    return engine::UiFonts::TextWidth(text, fontSize, false) + 16.0f;
}
}  // namespace

void SceneMarkerTextsView::LateUpdate() {
    Scene* marker = scene.Get();
    if (!marker) {
        points.Hide();
        label.Hide();
        return;
    }
    if (marker->pointsShown) {
        MapScreenText::Look look;
        look.text = marker->pointsText;
        look.size = {LabelWidth(look.text, 16), 26};
        look.pivot = {0.5f, 0};
        // On a plate, as the name is: the map's light streets and its dark
        // water would each take one of the two colours.
        look.panelColor = {0.08f, 0.09f, 0.12f, 0.92f};
        look.textColor = marker->pointsColor;
        engine::GameObject* anchor = pointsAnchor.Get();
        points.Show((anchor ? anchor : marker->gameObject())->transform()->position(), look);
    } else {
        points.Hide();
    }
    SceneTagName* name = marker->nameLabel.Get();
    if (name && name->textShown && name->cutOff > 0) {
        MapScreenText::Look look;
        look.text = name->message;
        look.size = {LabelWidth(look.text) * std::min(1.0f, name->cutOff), 22};
        look.pivot = {0.5f, 0};
        look.panelColor = {0.08f, 0.09f, 0.12f, 0.85f};
        look.textColor = {1, 1, 1, std::clamp(name->textAlpha, 0.0f, 1.0f)};
        label.Show(name->transform()->position(), look);
    } else {
        label.Hide();
    }
}

void SceneMarkerTextsView::OnDestroy() {
    points.Release();
    label.Release();
}

void SceneMarkerTextsDrawing::Attach(Scene& marker) {
    engine::GameObject* object = marker.gameObject();
    if (!object) return;
    auto* view = object->AddComponent<SceneMarkerTextsView>();
    view->scene = engine::Handle<Scene>(&marker);
    engine::Transform* root = object->transform();
    for (int i = 0; i < root->childCount(); ++i)
        if (engine::Transform* child = root->GetChild(i); child && child->gameObject()->name == "points")
            view->pointsAnchor = engine::Handle<engine::GameObject>(child->gameObject());
}
