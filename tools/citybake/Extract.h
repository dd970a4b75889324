#pragma once
// An OpenStreetMap extract held in memory: every node's position, the tags of
// tagged nodes, every way and every relation, and the box the extract was cut
// to. Read once; every later step looks elements up here.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace citybake {

using Tags = std::map<std::string, std::string>;

struct LonLatBox {
    double lonMin = 0, latMin = 0, lonMax = 0, latMax = 0;
    bool valid = false;
};

struct Node {
    double lon = 0, lat = 0;
};

struct Way {
    int64_t id = 0;
    Tags tags;
    std::vector<int64_t> refs;
};

struct Member {
    char type = 'w';  // 'n', 'w' or 'r'
    int64_t ref = 0;
    std::string role;
};

struct Relation {
    int64_t id = 0;
    Tags tags;
    std::vector<Member> members;
};

struct Extract {
    LonLatBox bounds;
    std::unordered_map<int64_t, Node> nodes;
    // Tagged nodes only, in id order (points of interest come from here).
    std::map<int64_t, Tags> nodeTags;
    // Ways and relations in id order, so every later walk is reproducible.
    std::map<int64_t, Way> ways;
    std::map<int64_t, Relation> relations;

    const Node* FindNode(int64_t id) const {
        auto it = nodes.find(id);
        return it == nodes.end() ? nullptr : &it->second;
    }
    const Way* FindWay(int64_t id) const {
        auto it = ways.find(id);
        return it == ways.end() ? nullptr : &it->second;
    }
};

// Reads a PBF or XML extract (by the file name's ending). The bounds come from
// the file's header; without one they are the box around all nodes. Throws
// std::runtime_error when the file cannot be read.
Extract ReadExtract(const std::string& path);

const std::string& Tag(const Tags& tags, const std::string& key);

}  // namespace citybake
