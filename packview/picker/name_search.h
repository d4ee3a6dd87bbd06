#pragma once
// Art mode's search of the list by typed keys: the keys typed one after
// another, each within a second of the last, are the start of a name, and
// the highlight moves to the next entry whose real name starts so.

#include <cstdint>

// A printable key but Space, in art mode: the search goes on with it (or
// starts anew after a pause of a second) and the highlight moves to the
// next entry that matches, from the one after it for a new search, from
// itself for one that goes on, wrapping round; where none matches nothing
// moves. True when the key was the search's.
bool SearchByName(std::uint8_t code);

// The search typed so far ends; the next key starts a new one.
void EndNameSearch();
