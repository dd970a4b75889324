#pragma once
// An object graph serialised into its JSON document but not yet into text.
// The document refers to none of the objects, so its text can be made, and
// the document freed, later and on another thread (a save written off the
// frame pays on the frame only for reading the objects).
#include <memory>
#include <string>

#include "foundation/serialization/Serializer.h"

class ObjectGraphDocument {
public:
    ObjectGraphDocument();
    ~ObjectGraphDocument();
    ObjectGraphDocument(ObjectGraphDocument&&) noexcept;
    ObjectGraphDocument& operator=(ObjectGraphDocument&&) noexcept;

    // Reads the graph now, as Serializer::SaveObjectGraphToString does, with
    // the same failures and warnings in `result` (empty when it failed).
    template <class T>
    static ObjectGraphDocument Of(const std::shared_ptr<T>& obj, SerializeResult& result) {
        return Of(engine::ObjectRef::Of(obj), engine::typeOf<T>(), result);
    }
    static ObjectGraphDocument Of(const engine::ObjectRef& obj, const engine::TypeInfo* declared,
                                  SerializeResult& result);

    // The graph's text, as Serializer::SaveObjectGraphToString writes it.
    std::string Text() const;

private:
    struct Document;
    std::unique_ptr<Document> document_;
};
