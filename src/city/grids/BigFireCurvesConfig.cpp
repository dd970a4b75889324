/*
 * Builds the five fire curves from a JSON document. Parse throws at the first curve that breaks a
 * rule, and LoadPackaged turns that exception into a log line and a null pointer, so a caller gets
 * either all five curves or none.
 */
#include "city/grids/BigFireCurvesConfig.h"

#include <cmath>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"

namespace {

AnimationCurve ReadCurve(const nlohmann::json& doc, const char* name) {
    if (!doc.contains(name) || !doc.at(name).is_array() || doc.at(name).empty())
        throw std::runtime_error(std::string("curve ") + name + " is missing or empty");
    AnimationCurve curve;
    for (const nlohmann::json& key : doc.at(name)) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
            throw std::runtime_error(std::string("curve ") + name + " has a key that is not [time, value]");
        const float t = key[0].get<float>(), v = key[1].get<float>();
        // Checked after the narrowing to float, because a JSON number can be finite as a double
        // and still lie beyond the range of a float.
        if (!std::isfinite(t) || !std::isfinite(v)) throw std::runtime_error(std::string("curve ") + name + " is not finite");
        // Times must rise strictly: keys at 0, 0.5 and 0.5 fail on the third. The first key has
        // nothing to be compared with.
        if (!curve.keys.empty() && t <= curve.keys.back().x)
            throw std::runtime_error(std::string("curve ") + name + " has keys out of order");
        curve.keys.push_back({t, v});
    }
    return curve;
}

}  // namespace

BigFireCurvesConfig BigFireCurvesConfig::Parse(const std::string& json) {
    // A syntax error throws here too, as a type derived from std::exception, which LoadPackaged
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(json);
    if (!doc.is_object()) throw std::runtime_error("the fire curves are not an object");
    BigFireCurvesConfig c;
    c.fireCurve = ReadCurve(doc, "fireCurve");
    c.burningOutCurve = ReadCurve(doc, "burningOutCurve");
    c.burnedOutCurve = ReadCurve(doc, "burnedOutCurve");
    c.fireDecayOnRain = ReadCurve(doc, "fireDecayOnRain");
    c.fireDecayOnFuel = ReadCurve(doc, "fireDecayOnFuel");
    return c;
}

std::shared_ptr<BigFireCurvesConfig> BigFireCurvesConfig::LoadPackaged() {
    std::optional<std::string> text = engine::Resources::LoadText(kResource);
    if (!text) {
        engine::Log::Error(std::string("Fire curves missing: ") + kResource);
        return nullptr;
    }
    try {
        return std::make_shared<BigFireCurvesConfig>(Parse(*text));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Fire curves broken: ") + kResource + ": " + e.what());
        return nullptr;
    }
}
