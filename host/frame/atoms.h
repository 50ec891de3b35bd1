#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "ASTypes.h"

namespace pdfhost {

// Interned strings: the same text always gives the same atom, and an atom's
// text stays valid as long as the table lives. Atom 0 is no atom.
class Atoms {
public:
    ASAtom intern(const std::string& text);
    // The text of `atom`, or nullptr for an atom this table never made.
    const char* text(ASAtom atom) const;

private:
    std::deque<std::string> texts_;  // atom n is texts_[n - 1]; a deque keeps c_str() stable
    std::unordered_map<std::string, ASAtom> byText_;
};

}  // namespace pdfhost
