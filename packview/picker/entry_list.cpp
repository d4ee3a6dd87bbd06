#include "packview/picker/entry_list.h"

#include "packview/picker/entry_nodes.h"

EntryNode* TakeNode() {
  if (!DosTakeMemory(sizeof(EntryNode))) return nullptr;
  return new EntryNode{};
}

void FreeEntries() {
  while (EntryNode* node = Pick.Head) {
    Pick.Head = node->Next;
    delete node;
    DosReturnMemory(sizeof(EntryNode));
  }
}

EntryNode* EntryAt(int k) {
  EntryNode* node = Pick.Forward ? Pick.Head : Pick.Tail;
  for (int i = 1; i < k; ++i) node = Pick.Forward ? node->Next : node->Prev;
  return node;
}

PickerText EntryFileName(int k) {
  const EntryNode* e = EntryAt(k);
  PickerText name(e->Name);
  if (!e->Extension.Empty()) {
    name.Append('.');
    name.Append(e->Extension.View());
  }
  return name;
}
