#pragma once
// The reader's stack of namespace contexts. Each level behaves as a copy of
// the level below with its own declarations applied, but is stored as those
// declarations only, so deep documents and long declaration lists cost time
// and memory in proportion to their size.

#include "dom/interfaces/DOMString.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;

class NamespaceContexts {
public:
    // Leaves the bottom context alone: the empty prefix bound to the empty URI
    // and the prefix xml to its fixed URI.
    void restart();
    // Opens a level above the top one; declarations then go into it.
    void push();
    // A later declaration of the same prefix on one level replaces the earlier.
    void declare(const DOMString& prefix, const DOMString& uri);
    void pop();
    std::size_t depth() const { return levels_.size(); }
    // The URI of prefix in the top context, or null when it is not declared.
    const DOMString* find(const DOMString& prefix) const;

private:
    struct Binding {
        std::size_t level;
        DOMString uri;
    };
    using Bindings = std::vector<Binding>;

    // Every prefix's bindings, innermost last.
    std::unordered_map<DOMString, Bindings> bindings_;
    // The binding lists each declaration pushed onto, in order, so a level
    // can take its own declarations back.
    std::vector<Bindings*> declared_;
    // Where each level's part of declared_ begins.
    std::vector<std::size_t> levels_;
};

} // namespace CMFPDOM_TolvicNet_R2
