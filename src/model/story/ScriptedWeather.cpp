/*
 * Registers the weather series for reading and writing, each marked as an XML attribute.
 */
#include "model/story/ScriptedWeather.h"

#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"

CR_REGISTER(ScriptedWeather);

void ScriptedWeather::Describe(engine::ClassBuilder<ScriptedWeather>& c) {
    // Each series is held by pointer, so null can stand for an absent one, apart from a series
    // that is present but empty.
    c.field("precipitation", &ScriptedWeather::precipitation).mark(XmlAttribute{});
    c.field("temperature", &ScriptedWeather::temperature).mark(XmlAttribute{});
    c.field("windSpeed", &ScriptedWeather::windSpeed).mark(XmlAttribute{});
    c.field("windDirection", &ScriptedWeather::windDirection).mark(XmlAttribute{});
    c.field("clouds", &ScriptedWeather::clouds).mark(XmlAttribute{});
    c.field("storm", &ScriptedWeather::storm).mark(XmlAttribute{});
}
