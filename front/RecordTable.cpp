#include "front/RecordTable.h"

#include <functional>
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

std::size_t RecordTable::probe(std::string_view name, std::uint64_t hash) const noexcept {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
        const Slot slot = slots_[at];
        if (slot == 0)
            return at;
        if (((slot ^ hash) & ~kIndexMask) == 0 && entries_[(slot & kIndexMask) - 1].first == name)
            return at;
    }
}

void RecordTable::rehash(std::size_t count) {
    std::size_t size = 16;
    while (size / 2 < count)
        size *= 2;
    if (size <= slots_.size())
        return;
    std::vector<Slot> slots(size, 0);
    slots_.swap(slots);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::uint64_t hash = hashOf(entries_[i].first);
        slots_[probe(entries_[i].first, hash)] = slotOf(hash, i);
    }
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

} // namespace kovrin::front
