#pragma once
// The reader's stack of namespace contexts. Each level behaves as a copy of
// the level below with its own declarations applied, but is stored as those
// declarations only, so deep documents and long declaration lists cost time
// and memory in proportion to their size. A level that declares nothing,
// which is most of them, is a count and nothing else.

#include "dom/interfaces/DOMString.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;

class NamespaceContexts {
public:
    // Leaves the bottom context alone: the empty prefix bound to the empty URI
    // and the prefix xml to its fixed URI.
    void restart();
    // Opens a level above the top one; declarations then go into it.
    void push() noexcept { ++depth_; }
    // A later declaration of the same prefix on one level replaces the earlier.
    void declare(std::string_view prefix, std::string_view uri);
    void pop() noexcept {
        if (!levels_.empty() && levels_.back().depth == depth_)
            undeclare();
        --depth_;
    }
    std::size_t depth() const noexcept { return depth_; }
    // The URI of prefix in the top context, or null when it is not declared.
    const DOMString* find(std::string_view prefix) const {
        return prefix.empty() ? &bindings_[unprefixed_->second].uri : findPrefixed(prefix);
    }

private:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    struct Binding {
        DOMString uri;
        std::size_t level;
        // The binding of the same prefix this one hides, or none.
        std::size_t hidden;
        // The prefix's entry in innermost_, whose nodes never move.
        std::pair<const DOMString, std::size_t>* entry;
    };
    struct Level {
        std::size_t depth;
        // Where the level's part of bindings_ begins.
        std::size_t begin;
    };

    // Takes back the top level's bindings and the level itself.
    void undeclare() noexcept;
    const DOMString* findPrefixed(std::string_view prefix) const;

    // Every prefix declared since the restart, with its innermost binding,
    // or none once the levels that bound it are closed. Entries stay until
    // the restart: a closing level then costs no hash lookup, and the map
    // holds no more prefixes than the document declares.
    std::unordered_map<DOMString, std::size_t> innermost_;
    // The empty prefix's entry there, which the bottom context keeps: most
    // names have no prefix, and need no hashing to find its URI.
    const std::pair<const DOMString, std::size_t>* unprefixed_ = nullptr;
    // The bindings in force in the order they were made, so the top
    // level's are the last ones. One array for all of them spares an
    // allocation for each prefix.
    std::vector<Binding> bindings_;
    // The open levels that declare something, innermost last.
    std::vector<Level> levels_;
    std::size_t depth_ = 0;
};

} // namespace CMFPDOM_TolvicNet_R2
