/*
 * Keeps disjoint sets as trees of parent links, where a root is its own parent; queries and joins
 * both work on the roots that Find returns.
 */
#include "foundation/maths/UnionFindNode.h"

#include <stdexcept>

UnionFindNode* UnionFindNode::Find() {
    UnionFindNode* root = this;
    while (root->_parent != root) root = root->_parent;
    for (UnionFindNode* n = this; n != root;) {
        UnionFindNode* next = n->_parent;
        n->_parent = root;
        n = next;
    }
    return root;
}

bool UnionFindNode::IsUnionedWith(UnionFindNode* other) {
    if (!other) throw std::invalid_argument("other");
    return Find() == other->Find();
}

bool UnionFindNode::Union(UnionFindNode* other) {
    if (!other) throw std::invalid_argument("other");
    UnionFindNode* r1 = Find();
    UnionFindNode* r2 = other->Find();
    if (r1 == r2) return false;
    // The lower-ranked root goes below the other, which keeps trees shallow. The absorbed root
    // keeps its old weight, so only the root's weight is the set's sum.
    if (r1->_rank < r2->_rank) {
        r1->_parent = r2;
        r2->_weight += r1->_weight;
    } else {
        r2->_parent = r1;
        r1->_weight += r2->_weight;
        if (r1->_rank == r2->_rank) ++r1->_rank;
    }
    return true;
}
