#pragma once
// The children of a node in draw order, read as plain pointers. The parent owns them through its
// RefPtrs; a caller that keeps a child past the next change of the tree takes a RefPtr of its own.
#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Node;

class ChildList {
public:
    using Storage = std::vector<RefPtr<Node>>;

    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Node*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Node*;

        Iterator() = default;
        explicit Iterator(Storage::const_iterator at) : at_(at) {}
        Node* operator*() const { return at_->get(); }
        Iterator& operator++() { ++at_; return *this; }
        Iterator operator++(int) { Iterator before = *this; ++at_; return before; }
        Iterator& operator--() { --at_; return *this; }
        Iterator operator--(int) { Iterator before = *this; --at_; return before; }
        bool operator==(const Iterator& other) const = default;

    private:
        Storage::const_iterator at_;
    };

    explicit ChildList(const Storage& children) : children_(&children) {}

    Iterator begin() const { return Iterator(children_->begin()); }
    Iterator end() const { return Iterator(children_->end()); }
    std::reverse_iterator<Iterator> rbegin() const { return std::reverse_iterator<Iterator>(end()); }
    std::reverse_iterator<Iterator> rend() const { return std::reverse_iterator<Iterator>(begin()); }
    size_t size() const { return children_->size(); }
    bool empty() const { return children_->empty(); }
    Node* operator[](size_t index) const { return (*children_)[index].get(); }
    Node* at(size_t index) const { return children_->at(index).get(); }
    Node* front() const { return children_->front().get(); }
    Node* back() const { return children_->back().get(); }

private:
    const Storage* children_;
};

}  // namespace engine
