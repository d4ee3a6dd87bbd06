#pragma once
// DOS file names: which host names are valid 8.3 names, the ~N aliases of
// those that are not, and wildcard matching on the blank-padded fields.

#include <map>
#include <string>
#include <string_view>
#include <vector>

// True for a name of 1-8 name characters, optionally a dot and 1-3 more,
// all of them characters that DOS allows in names (either case).
bool IsShortName(std::string_view name);

// The DOS names of one directory's host names, in the same order. A name
// already given keeps its DOS name (given: host name to DOS name, as DOS
// keeps a name with its file); valid 8.3 names become their capitals, unless
// a name earlier in byte order or one given already holds them; every other
// name gets an alias XXXXXX~N.EXT with the first number no other name of
// the directory holds. The same names always give the same result.
std::vector<std::string> AssignShortNames(const std::vector<std::string>& hostNames,
                                          const std::map<std::string, std::string>& given = {});

// Name and extension are compared separately, each blank-padded to 8 and 3
// characters: "?" matches any character there, blank included, and "*"
// fills the rest of its field with "?". Letters match either case.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);
