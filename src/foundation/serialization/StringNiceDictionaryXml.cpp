/*
 * Converts a StringNiceDictionary to and from key and value elements under an element the caller
 * supplies. Neither direction keeps state between calls, and reading only adds entries, so a
 * caller wanting replacement clears the map first.
 */
#include "foundation/serialization/StringNiceDictionaryXml.h"

#include <pugixml.hpp>

#include <string>

#include "foundation/serialization/NiceDictionary.h"

void StringNiceDictionaryXml::WriteXml(const StringNiceDictionary& map, pugi::xml_node& element) {
    for (const std::string& key : map.Keys()) {
        element.append_child("key").text().set(key.c_str());
        element.append_child("value").text().set(map.Item(key).c_str());
    }
}

void StringNiceDictionaryXml::ReadXml(StringNiceDictionary& map, const pugi::xml_node& element) {
    std::string key, value;
    bool haveKey = false, haveValue = false;
    for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) break;
        std::string_view name = node.name();
        if (name == "key") {
            // Repeats before the pair is complete are ignored: k1, k2, v gives k1 with v.
            if (!haveKey) key = node.text().get();
            haveKey = true;
        } else if (name == "value") {
            if (!haveValue) value = node.text().get();
            haveValue = true;
        } else {
            break;
        }
        if (haveKey && haveValue) {
            if (!key.empty() && !value.empty()) map.Add(key, value);
            // Reset even when an empty part kept the pair out.
            haveKey = haveValue = false;
        }
    }
}
