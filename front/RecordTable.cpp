#include "front/RecordTable.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <stdexcept>

namespace kovrin::front {

namespace {

constexpr std::uint64_t kIndexMask = 0xFFFFFFFFu;

// The string hash spread over 64 bits (a 32-bit build's is 32 bits wide),
// so that a slot's high half tells most names apart; the multiplier is odd,
// so the low bits that pick the slot keep the hash's own spread.
std::uint64_t hashOf(std::string_view name) noexcept {
    return std::uint64_t{std::hash<std::string_view>{}(name)} * 0x9E3779B97F4A7C15u;
}

} // namespace

RecordTable::Slot RecordTable::slotOf(std::uint64_t hash, std::size_t index) noexcept {
    return (hash & ~kIndexMask) | (static_cast<std::uint64_t>(index) + 1);
}

template <class Named>
std::size_t RecordTable::probe(std::uint64_t hash, Named named) const noexcept {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
        const Slot slot = slots_[at];
        if (slot == 0)
            return at;
        if (((slot ^ hash) & ~kIndexMask) == 0 && named(entries_[(slot & kIndexMask) - 1].first))
            return at;
    }
}

std::size_t RecordTable::probe(std::string_view name, std::uint64_t hash) const noexcept {
    return probe(hash, [name](const std::string& other) { return other == name; });
}

std::size_t RecordTable::slotCountFor(std::size_t count) noexcept {
    std::size_t size = 16;
    while (size / 2 < count)
        size *= 2;
    return size;
}

bool RecordTable::place(std::size_t index, std::uint64_t hash) noexcept {
    // The entry's own name is read only where a hash agrees: the entries
    // come here out of their order, and each read of one was a cache miss.
    const std::size_t at = probe(
        hash, [this, index](const std::string& other) { return other == entries_[index].first; });
    if (slots_[at] == 0) {
        slots_[at] = slotOf(hash, index);
        return true;
    }
    // A name that came before: it keeps its place and takes the record.
    entries_[(slots_[at] & kIndexMask) - 1].second = entries_[index].second;
    return false;
}

void RecordTable::rehash(std::size_t count) {
    const std::size_t size = slotCountFor(count);
    if (size <= slots_.size())
        return;
    layOut(std::vector<Slot>(size, 0), entries_.size());
}

void RecordTable::layOut(std::vector<Slot> slots, std::size_t count) noexcept {
    slots_.swap(slots);
    for (std::size_t i = 0; i < count; ++i)
        place(i, hashOf(entries_[i].first));
}

void RecordTable::reserve(std::size_t count) {
    rehash(count);
    entries_.reserve(count);
}

void RecordTable::insert_or_assign(std::string name, const MediaTypeRecord& record) {
    // Grown before the entry goes in, so that a failure leaves the table as
    // it was.
    if (entries_.size() >= kIndexMask)
        throw std::length_error("record table full");
    rehash(entries_.size() + 1);
    const std::uint64_t hash = hashOf(name);
    const std::size_t at = probe(name, hash);
    if (slots_[at] != 0) {
        entries_[(slots_[at] & kIndexMask) - 1].second = record;
        return;
    }
    entries_.emplace_back(std::move(name), record);
    slots_[at] = slotOf(hash, entries_.size() - 1);
}

RecordTable::const_iterator RecordTable::find(std::string_view name) const noexcept {
    if (entries_.empty())
        return end();
    const Slot slot = slots_[probe(name, hashOf(name))];
    return slot == 0 ? end() : begin() + static_cast<std::ptrdiff_t>((slot & kIndexMask) - 1);
}

void RecordTable::clear() noexcept {
    entries_.clear();
    slots_.clear();
}

void RecordTable::swap(RecordTable& other) noexcept {
    entries_.swap(other.entries_);
    slots_.swap(other.slots_);
}

RecordTable::Filler::~Filler() {
    // A finished table may have moved on by now.
    if (finished_)
        return;
    table_.entries_.erase(table_.entries_.begin() + static_cast<std::ptrdiff_t>(settled_),
                          table_.entries_.end());
}

void RecordTable::Filler::add(std::string name, const MediaTypeRecord& record) {
    if (table_.entries_.size() >= kIndexMask)
        throw std::length_error("record table full");
    hashes_.push_back(hashOf(name));
    try {
        table_.entries_.emplace_back(std::move(name), record);
    } catch (...) {
        hashes_.pop_back();
        throw;
    }
}

void RecordTable::Filler::finish() {
    std::vector<value_type>& entries = table_.entries_;
    std::vector<Slot>& slots = table_.slots_;
    const std::size_t added = hashes_.size();
    // Every allocation comes first, so that a failure changes nothing.
    std::vector<Slot> grown;
    if (slotCountFor(entries.size()) > slots.size())
        grown.assign(slotCountFor(entries.size()), 0);
    const std::size_t mask = std::max(grown.size(), slots.size()) - 1;
    // The added entries in the order of the stretch of slots where each
    // name's probe starts, and in their own order within a stretch, so
    // that the slots are written a stretch at a time while it is in the
    // cache. All the entries of a name start in one stretch, so the first
    // of them still goes in first and the later ones find it.
    constexpr std::size_t kStretchSlots = 2048;
    std::vector<std::uint32_t> ends(mask / kStretchSlots + 2, 0);
    std::vector<std::uint32_t> order(added);
    std::vector<bool> later(added, false);

    if (!grown.empty())
        table_.layOut(std::move(grown), settled_);
    for (const std::uint64_t hash : hashes_)
        ++ends[(hash & mask) / kStretchSlots + 1];
    std::partial_sum(ends.begin(), ends.end(), ends.begin());
    for (std::size_t i = 0; i < added; ++i)
        order[ends[(hashes_[i] & mask) / kStretchSlots]++] = static_cast<std::uint32_t>(i);
    bool repeats = false;
    for (const std::uint32_t i : order)
        if (!table_.place(settled_ + i, hashes_[i]))
            later[i] = repeats = true;
    if (repeats) {
        // The later entries of a name go, which moves the entries after
        // them: the slots are laid out again, each name once.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < added; ++i) {
            if (later[i])
                continue;
            if (kept != i) {
                entries[settled_ + kept] = std::move(entries[settled_ + i]);
                hashes_[kept] = hashes_[i];
            }
            ++kept;
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(settled_ + kept),
                      entries.end());
        std::fill(slots.begin(), slots.end(), 0);
        for (std::size_t i = 0; i < entries.size(); ++i)
            table_.place(i, i < settled_ ? hashOf(entries[i].first) : hashes_[i - settled_]);
    }
    hashes_.clear();
    finished_ = true;
}

} // namespace kovrin::front
