/*
 * Maps strings to atoms numbered from 1 in the order they are first interned. text() maps an atom
 * back by its index.
 */
#include "atoms.h"

namespace pdfhost {

ASAtom Atoms::intern(const std::string& text) {
    auto found = byText_.find(text);
    if (found != byText_.end()) return found->second;
    texts_.push_back(text);
    const auto atom = static_cast<ASAtom>(texts_.size());
    byText_.emplace(text, atom);
    return atom;
}

const char* Atoms::text(ASAtom atom) const {
    if (atom == ASAtomNull || atom > texts_.size()) return nullptr;
    return texts_[atom - 1].c_str();
}

}  // namespace pdfhost
