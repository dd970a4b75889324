/*
 * Registers the parameter records of a story module's entry and offers a factory for building one
 * parameter in code.
 */
#include "model/story/EventParams.h"

#include <utility>

#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"

// objectForEvent is left out of the description below, so reflection knows nothing of it; code
// that needs it must set it by hand.
CR_REGISTER(EventParam);
CR_REGISTER(EventParams);

void EventParam::Describe(engine::ClassBuilder<EventParam>& c) {
    c.field("name", &EventParam::name).mark(XmlAttribute{});
    c.field("value", &EventParam::value).mark(XmlAttribute{});
    c.field("x", &EventParam::x).mark(XmlAttribute{});
    c.field("y", &EventParam::y).mark(XmlAttribute{});
}

// objectForEvent stays null in the result, and the caller may fill it in afterwards.
std::shared_ptr<EventParam> EventParam::Make(std::string name, std::string value, float x, float y) {
    auto param = std::make_shared<EventParam>();
    param->name = std::move(name);
    param->value = std::move(value);
    param->x = x;
    param->y = y;
    return param;
}

void EventParams::Describe(engine::ClassBuilder<EventParams>& c) {
    // Both lists are pointers that start out null, so a reader must tell an absent list from an
    // empty one.
    c.field("data", &EventParams::data).mark(XmlElement{"param"});
    c.field("answers", &EventParams::answers).mark(XmlElement{"answer"});
}
