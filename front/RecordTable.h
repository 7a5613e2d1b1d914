#pragma once
// Records under their names, hashed: the host looks names up one at a time
// and never lists them, so a lookup costs the same in a table of a hundred
// records as in one of a hundred thousand. A reply's table is made in one
// go and only read afterwards, so the records lie in one array, in the
// order their names first came, and the hash is an array of slots beside
// it (open addressing): making a large table writes two arrays from end to
// end, where a node-based map allocated twice per record and chased a
// chain of scattered nodes on every insertion.

#include "kovrin/kovrin.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovrin::front {

class RecordTable {
public:
    using value_type = std::pair<std::string, MediaTypeRecord>;
    using const_iterator = std::vector<value_type>::const_iterator;

    // Room for count names without growing.
    void reserve(std::size_t count);
    // The record under name from now on: a name that is there already keeps
    // its place and takes the new record.
    void insert_or_assign(std::string name, const MediaTypeRecord& record);
    // The entry of name, or end().
    const_iterator find(std::string_view name) const noexcept;

    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    void clear() noexcept;
    void swap(RecordTable& other) noexcept;

    class Filler;

private:
    // A slot holds 0, or the entry's index + 1 in its low half and the top
    // half of the name's hash in its high half, so that a probe compares
    // names only where their hashes agree.
    using Slot = std::uint64_t;
    static Slot slotOf(std::uint64_t hash, std::size_t index) noexcept;
    // The slot of name: its entry's, or the empty one where it would go.
    std::size_t probe(std::string_view name, std::uint64_t hash) const noexcept;
    // The same for the name named(name) answers true for.
    template <class Named> std::size_t probe(std::uint64_t hash, Named named) const noexcept;
    // The slots for count names: a power of two, at most half of them used.
    static std::size_t slotCountFor(std::size_t count) noexcept;
    // Gives entry index the empty slot its name probes to, or, when an
    // earlier entry has the name, that entry its record; true in the first
    // case.
    bool place(std::size_t index, std::uint64_t hash) noexcept;
    // Lays the slots out again for at least count names.
    void rehash(std::size_t count);
    // Takes slots, all empty, as the table's and places the first count
    // entries in them.
    void layOut(std::vector<Slot> slots, std::size_t count) noexcept;

    std::vector<value_type> entries_;
    // A power of two in size, at most half of them in use.
    std::vector<Slot> slots_;
};

// Fills a table with many records at once, as insert_or_assign would one
// after the other. A large table's slots lie beyond the caches, and each
// insertion waited for its slot to come from memory; the filler takes the
// records in order and lays their slots out when it finishes, a stretch
// of the slots at a time. Until it finishes the table is the filler's
// alone; a filler that goes unfinished takes its records out again.
class RecordTable::Filler {
public:
    explicit Filler(RecordTable& table) noexcept : table_(table), settled_(table.entries_.size()) {}
    Filler(const Filler&) = delete;
    Filler& operator=(const Filler&) = delete;
    ~Filler();

    // The record under name, in its turn after the records added before.
    void add(std::string name, const MediaTypeRecord& record);
    // Makes every record added part of the table, with the same entries,
    // order and records as insert_or_assign one by one would give; the
    // table is as it was when this throws. The filler is done with then.
    void finish();

private:
    RecordTable& table_;
    // Entries of the table before the filler's first.
    std::size_t settled_;
    // The name hash of each entry added.
    std::vector<std::uint64_t> hashes_;
    bool finished_ = false;
};

} // namespace kovrin::front
