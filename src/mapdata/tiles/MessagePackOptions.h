#pragma once
// Which record types the MessagePack codec may read and write. The standard
// resolver knows numbers, strings and arrays of them; the generated resolver
// knows the map data records and their arrays. The game installs both, the
// generated one first, in the default options once at start-up (every tile is
// decoded with the default options); until then a map record is refused.
#include <string_view>
#include <typeindex>
#include <vector>

class IFormatterResolver {
public:
    virtual ~IFormatterResolver() = default;
    virtual std::string_view Name() const = 0;
    // The resolver's number for the type, or -1 when it has no formatter.
    virtual int GetFormatter(std::type_index type) const = 0;
};

// The 21 map data types, numbered as the tile format's lookup table.
class GeneratedResolver : public IFormatterResolver {
public:
    static const GeneratedResolver& Instance();
    std::string_view Name() const override { return "GeneratedResolver"; }
    int GetFormatter(std::type_index type) const override;
};

class StandardResolver : public IFormatterResolver {
public:
    static const StandardResolver& Instance();
    std::string_view Name() const override { return "StandardResolver"; }
    int GetFormatter(std::type_index type) const override;
};

class MessagePackOptions {
public:
    explicit MessagePackOptions(std::vector<const IFormatterResolver*> resolvers) : resolvers(std::move(resolvers)) {}

    // Safe to read from any thread; changed only at start-up.
    static const MessagePackOptions& Default();
    // The composite of the generated and the standard resolver, installed
    // once per process; later calls do nothing.
    static void InstallDefault();
    static bool DefaultInstalled();
    // Back to the standard resolver alone (tests).
    static void ResetDefaultForTests();

    // The first resolver that knows the type, or none.
    const IFormatterResolver* Resolve(std::type_index type) const;

    template <class T>
    bool Knows() const {
        return Resolve(typeid(T)) != nullptr;
    }

private:
    std::vector<const IFormatterResolver*> resolvers;
};
