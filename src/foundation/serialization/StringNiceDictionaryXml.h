#pragma once
// The XML form of StringNiceDictionary: inside the map's own element, one
// `key` element and one `value` element per entry, key first. The element
// around the pairs belongs to whoever serializes the map.
namespace pugi {
class xml_node;
}
class StringNiceDictionary;

class StringNiceDictionaryXml {
public:
    // The form has no schema.
    static const void* GetSchema() { return nullptr; }
    static void WriteXml(const StringNiceDictionary& map, pugi::xml_node& element);
    // Pairs are formed by the first key and the first value read after the
    // previous pair, in either order; pairs with an empty key or value are not
    // added; any other node ends the pairs.
    static void ReadXml(StringNiceDictionary& map, const pugi::xml_node& element);
};
