#pragma once
// The names of a drive held in memory, as a tree: each node keeps its own
// name and its parent's number, so that a path of any depth is stored a
// part at a time and a folder's path is never repeated in what it holds.
// Names are one whatever the case of their ASCII letters, as DOS names
// are; a node keeps the spelling it was added with.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class NameTree {
 public:
  static constexpr std::size_t Root = 0;
  static constexpr std::size_t None = SIZE_MAX;

  NameTree();
  NameTree(const NameTree&) = delete;
  NameTree& operator=(const NameTree&) = delete;

  // Back to the root alone.
  void Clear();

  // The node directly in `directory` of this name, in any case, or None.
  std::size_t Child(std::size_t directory, std::string_view name) const;
  // The node at a path ("/" between its parts, "" the root), or None; a
  // file on the way is None too.
  std::size_t Find(std::string_view path) const;
  // A new node in `directory`, which holds none of that name.
  std::size_t Add(std::size_t directory, std::string_view name, bool isDirectory);

  std::string Path(std::size_t node) const;
  std::string_view Name(std::size_t node) const { return NameAt(nodes_[node]); }
  std::size_t Parent(std::size_t node) const { return nodes_[node].parent; }
  bool IsDirectory(std::size_t node) const { return nodes_[node].directory; }
  // The names in a directory, in the order they were added.
  std::vector<std::string> Names(std::size_t directory) const;
  std::size_t Size() const { return nodes_.size(); }

 private:
  // A node's name lies in the one text of all names; what a directory holds
  // is a chain of siblings, so that no node takes memory of its own.
  struct Node {
    std::size_t nameAt = 0;
    std::uint32_t nameSize = 0;
    bool directory = false;
    std::size_t parent = None;
    std::size_t firstChild = None, lastChild = None, nextSibling = None;
  };
  // A node's place among its siblings: its parent, then its name in lower case.
  struct Key {
    std::size_t parent;
    std::string_view name;
  };
  struct Order {
    using is_transparent = void;
    const NameTree* tree;
    Key Of(std::size_t node) const {
      return {tree->nodes_[node].parent, tree->NameAt(tree->nodes_[node])};
    }
    static Key Of(const Key& key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return Less(Of(a), Of(b));
    }
    static bool Less(const Key& a, const Key& b);
  };

  std::string_view NameAt(const Node& node) const {
    return std::string_view(names_).substr(node.nameAt, node.nameSize);
  }

  std::string names_;
  std::vector<Node> nodes_;
  std::set<std::size_t, Order> index_;
};
