#pragma once
// Parameters of a story module's entry: "param" entries for the receiver and
// "answer" entries preset for a conversation.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class EventParam {
public:
    static void Describe(engine::ClassBuilder<EventParam>& c);
    // A parameter built in code, as a module's entry would give it.
    static std::shared_ptr<EventParam> Make(std::string name, std::string value, float x = 0, float y = 0);

    std::string name;
    std::string value;
    float x = 0;
    float y = 0;
    // An in-game object handed over by code that builds parameters itself
    // (the developer console); never read from a file nor saved.
    std::shared_ptr<void> objectForEvent;
};

class EventParams {
public:
    static void Describe(engine::ClassBuilder<EventParams>& c);

    std::shared_ptr<std::vector<std::shared_ptr<EventParam>>> data;
    std::shared_ptr<std::vector<std::shared_ptr<EventParam>>> answers;
};
