// The host's record table: the last record of a name wins, every name is
// found under its whole bytes and only under them, however many there are,
// whether or not room was made for them first and whether they come one by
// one or through a filler.

#include "front/RecordTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using kovrin::front::RecordTable;

MediaTypeRecord recordOf(const std::string& name, int n) {
    MediaTypeRecord record{};
    std::strncpy(record.name, name.c_str(), sizeof record.name - 1);
    std::snprintf(record.displayName, sizeof record.displayName, "%d", n);
    return record;
}

std::string displayNameAt(const RecordTable& table, const std::string& name) {
    const auto found = table.find(name);
    return found == table.end() ? "absent" : found->second.displayName;
}

TEST(RecordTable, TheLastRecordOfANameWinsInTheFirstOnesPlace) {
    RecordTable table;
    EXPECT_EQ(displayNameAt(table, "a"), "absent");
    table.insert_or_assign("a", recordOf("a", 1));
    table.insert_or_assign("b", recordOf("b", 2));
    table.insert_or_assign("a", recordOf("a", 3));
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(displayNameAt(table, "a"), "3");
    EXPECT_EQ(displayNameAt(table, "b"), "2");
    EXPECT_EQ(table.begin()->first, "a");
    // Whole bytes only: no prefix, no longer name, a zero byte counts.
    table.insert_or_assign(std::string("a\0b", 3), recordOf("z", 4));
    EXPECT_EQ(displayNameAt(table, std::string("a\0b", 3)), "4");
    EXPECT_EQ(displayNameAt(table, "ab"), "absent");
    EXPECT_EQ(displayNameAt(table, ""), "absent");
    EXPECT_EQ(displayNameAt(table, "aa"), "absent");
}

// Many names, with and without room made first, so that the slots are laid
// out again while names collide; then the table is emptied and swapped.
TEST(RecordTable, FindsEveryNameAfterItGrows) {
    for (const std::size_t reserved : {0, 10, 5000}) {
        SCOPED_TRACE(reserved);
        RecordTable table;
        table.reserve(reserved);
        constexpr int kNames = 5000;
        for (int i = 0; i < kNames; ++i)
            table.insert_or_assign("media-" + std::to_string(i), recordOf("m", i));
        for (int i = 0; i < kNames; i += 2)
            table.insert_or_assign("media-" + std::to_string(i), recordOf("m", -i));
        ASSERT_EQ(table.size(), static_cast<std::size_t>(kNames));
        for (int i = 0; i < kNames; ++i)
            ASSERT_EQ(displayNameAt(table, "media-" + std::to_string(i)),
                      std::to_string(i % 2 ? i : -i));
        EXPECT_EQ(displayNameAt(table, "media-" + std::to_string(kNames)), "absent");
        int n = 0;
        for (const auto& [name, record] : table)
            EXPECT_EQ(name, "media-" + std::to_string(n++));

        RecordTable other;
        other.insert_or_assign("x", recordOf("x", 7));
        other.swap(table);
        EXPECT_EQ(table.size(), 1u);
        EXPECT_EQ(displayNameAt(other, "media-1"), "1");
        other.clear();
        EXPECT_TRUE(other.empty());
        EXPECT_EQ(displayNameAt(other, "media-1"), "absent");
        other.insert_or_assign("y", recordOf("y", 8));
        EXPECT_EQ(displayNameAt(other, "y"), "8");
    }
}

// The filler lays the slots out a stretch at a time, not in the order the
// records came: a table it fills must answer exactly as one filled by
// insert_or_assign, repeated names (among the added and with names there
// before) included, whether or not the slots have to grow.
TEST(RecordTable, AFillerGivesTheTableInsertionOneByOneGives) {
    for (const std::size_t reserved : {0, 20000}) {
        SCOPED_TRACE(reserved);
        RecordTable filled, oneByOne;
        filled.reserve(reserved);
        for (RecordTable* table : {&filled, &oneByOne}) {
            table->insert_or_assign("media-7", recordOf("before", 1));
            table->insert_or_assign("before", recordOf("before", 2));
        }
        RecordTable::Filler filler(filled);
        for (int i = 0; i < 12000; ++i) {
            // Every seventh name comes again, some of them many times over.
            const std::string name = "media-" + std::to_string(i % 7 ? i : i % 700);
            filler.add(name, recordOf(name, i));
            oneByOne.insert_or_assign(name, recordOf(name, i));
        }
        filler.finish();
        ASSERT_EQ(filled.size(), oneByOne.size());
        for (auto a = filled.begin(), b = oneByOne.begin(); a != filled.end(); ++a, ++b) {
            ASSERT_EQ(a->first, b->first);
            ASSERT_EQ(std::string(a->second.displayName), b->second.displayName);
            ASSERT_EQ(filled.find(a->first), a);
        }
        EXPECT_EQ(displayNameAt(filled, "media-7"), "11907");
        EXPECT_EQ(displayNameAt(filled, "media-12000"), "absent");
        filled.insert_or_assign("after", recordOf("after", 3));
        EXPECT_EQ(displayNameAt(filled, "after"), "3");
    }
}

TEST(RecordTable, AFillerThatDoesNotFinishLeavesTheTableAsItWas) {
    RecordTable table;
    table.insert_or_assign("a", recordOf("a", 1));
    {
        RecordTable::Filler filler(table);
        filler.add("a", recordOf("a", 2));
        filler.add("b", recordOf("b", 3));
    }
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(displayNameAt(table, "a"), "1");
    EXPECT_EQ(displayNameAt(table, "b"), "absent");
}

} // namespace
