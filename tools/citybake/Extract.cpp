/*
 * Loads a whole OpenStreetMap file into an Extract by streaming it once through a libosmium
 * handler that copies each element into id-keyed maps. The bounds are settled afterwards, from the
 * header or, failing that, from the collected nodes.
 */
#include "tools/citybake/Extract.h"

#include <algorithm>
#include <stdexcept>

#include <osmium/handler.hpp>
#include <osmium/io/reader.hpp>
#include <osmium/osm/box.hpp>
#include <osmium/visitor.hpp>

#include "tools/citybake/ExtractFormats.h"

namespace citybake {

namespace {
Tags CopyTags(const osmium::TagList& list) {
    Tags tags;
    // emplace keeps the first value if a key is repeated.
    for (const osmium::Tag& t : list) tags.emplace(t.key(), t.value());
    return tags;
}

class Collector : public osmium::handler::Handler {
public:
    explicit Collector(Extract& out) : out(out) {}

    void node(const osmium::Node& n) {
        // Nodes without a usable position are dropped, so a way may hold a ref for which FindNode
        // returns null.
        if (!n.location().valid()) return;
        out.nodes[n.id()] = Node{n.location().lon(), n.location().lat()};
        if (!n.tags().empty()) out.nodeTags[n.id()] = CopyTags(n.tags());
    }
    void way(const osmium::Way& w) {
        Way way{w.id(), CopyTags(w.tags()), {}};
        way.refs.reserve(w.nodes().size());
        for (const osmium::NodeRef& r : w.nodes()) way.refs.push_back(r.ref());
        out.ways[w.id()] = std::move(way);
    }
    void relation(const osmium::Relation& r) {
        Relation rel{r.id(), CopyTags(r.tags()), {}};
        for (const osmium::RelationMember& m : r.members()) {
            char type = m.type() == osmium::item_type::node ? 'n' : m.type() == osmium::item_type::way ? 'w' : 'r';
            rel.members.push_back(Member{type, m.ref(), m.role()});
        }
        out.relations[r.id()] = std::move(rel);
    }

private:
    Extract& out;
};
}  // namespace

Extract ReadExtract(const std::string& path) {
    Extract extract;
    try {
        // This must stay ahead of the Reader: the call is also what pulls the format registrations
        // into the program.
        if (!ExtractFormatsRegistered()) throw std::runtime_error("the reader has no file formats");
        osmium::io::Reader reader{path};
        const osmium::io::Header header = reader.header();
        Collector collector(extract);
        osmium::apply(reader, collector);
        // Closing explicitly lets a late read error surface here, inside the try.
        reader.close();
        if (!header.boxes().empty() && header.box().valid()) {
            const osmium::Box box = header.box();
            extract.bounds = {box.bottom_left().lon(), box.bottom_left().lat(), box.top_right().lon(),
                              box.top_right().lat(), true};
        }
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot read the extract " + path + ": " + e.what());
    }
    if (!extract.bounds.valid && !extract.nodes.empty()) {
        // The box starts inside out, so the first node replaces all four limits.
        LonLatBox box{1e9, 1e9, -1e9, -1e9, true};
        for (const auto& [id, n] : extract.nodes) {
            box.lonMin = std::min(box.lonMin, n.lon);
            box.latMin = std::min(box.latMin, n.lat);
            box.lonMax = std::max(box.lonMax, n.lon);
            box.latMax = std::max(box.latMax, n.lat);
        }
        extract.bounds = box;
    }
    return extract;
}

const std::string& Tag(const Tags& tags, const std::string& key) {
    // Static, so the returned reference outlives the call. A missing tag and an empty one look the
    // same to callers.
    static const std::string none;
    auto it = tags.find(key);
    return it == tags.end() ? none : it->second;
}

}  // namespace citybake
