#pragma once
// Entry nodes from the heap, charged to the free-memory budget.

#include "packview/picker/picker_state.h"

// A blank node; none when the budget is short.
EntryNode* TakeNode();
