/*
 * Stores names as numbered nodes and finds them by parent and name. Add writes a node into three
 * places: its text into names_, its links into nodes_, its number into the sorted index_. Child
 * searches the index, and Find walks a path by one Child call per part. Nodes are not removed
 * singly, so a number stays good until Clear.
 */
#include "platform/host/drives/name_tree.h"

#include <algorithm>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool NameTree::Order::Less(const Key& a, const Key& b) {
  if (a.parent != b.parent) return a.parent < b.parent;
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

// The index's order reads names and parents back from this tree through the pointer.
NameTree::NameTree() : index_(Order{this}) { Clear(); }

void NameTree::Clear() {
  index_.clear();
  nodes_.clear();
  names_.clear();
  Node root;
  root.directory = true;
  nodes_.push_back(root);
}

std::size_t NameTree::Child(std::size_t directory, std::string_view name) const {
  // The transparent order lets a parent and name be looked up without making a node for them.
  const auto found = index_.find(Key{directory, name});
  return found == index_.end() ? None : *found;
}

std::size_t NameTree::Find(std::string_view path) const {
  std::size_t node = Root;
  while (!path.empty() && node != None) {
    // Only a directory can be searched further: "X.TXT/B" ends here when X.TXT is a file.
    if (!nodes_[node].directory) return None;
    const std::size_t slash = path.find('/');
    node = Child(node, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node;
}

// A node holds its own name and its parent's number, never a whole path
// (docs/quirks.md).
std::size_t NameTree::Add(std::size_t directory, std::string_view name, bool isDirectory) {
  const std::size_t node = nodes_.size();
  Node added;
  added.nameAt = names_.size();
  added.nameSize = static_cast<std::uint32_t>(name.size());
  added.directory = isDirectory;
  added.parent = directory;
  names_.append(name);
  nodes_.push_back(added);
  // Taken only after the push_back, which may move the nodes and would leave an earlier reference
  // dangling.
  Node& holder = nodes_[directory];
  if (holder.lastChild == None)
    holder.firstChild = node;
  else
    nodes_[holder.lastChild].nextSibling = node;
  holder.lastChild = node;
  // Must follow the writes to names_ and nodes_, since the insertion compares the new node through
  // them.
  index_.insert(node);
  return node;
}

std::string NameTree::Path(std::size_t node) const {
  std::vector<std::size_t> parts;
  std::size_t length = 0;
  // Climbs from the node to the root, so the parts come out last first and are joined in reverse.
  for (std::size_t n = node; n != Root; n = nodes_[n].parent) {
    parts.push_back(n);
    length += nodes_[n].nameSize + 1;
  }
  std::string path;
  path.reserve(length);
  for (auto n = parts.rbegin(); n != parts.rend(); ++n) {
    if (!path.empty()) path += '/';
    path += Name(*n);
  }
  return path;
}

std::vector<std::string> NameTree::Names(std::size_t directory) const {
  std::vector<std::string> names;
  for (std::size_t child = nodes_[directory].firstChild; child != None;
       child = nodes_[child].nextSibling)
    names.emplace_back(Name(child));
  return names;
}
