#pragma once
// A node of a weighted union-find structure; a root carries the summed weight
// of its set. Nodes are linked by pointer and must outlive their set.

class UnionFindNode {
public:
    explicit UnionFindNode(float weight) : _parent(this), _weight(weight) {}
    UnionFindNode(const UnionFindNode&) = delete;
    UnionFindNode& operator=(const UnionFindNode&) = delete;

    float Weight() const { return _weight; }
    int Rank() const { return _rank; }

    // The root of the set; re-points the whole path to it.
    UnionFindNode* Find();
    bool IsUnionedWith(UnionFindNode* other);
    // Joins the two sets; false when they already are one.
    bool Union(UnionFindNode* other);

private:
    UnionFindNode* _parent;
    int _rank = 0;
    float _weight;
};
