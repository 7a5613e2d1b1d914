/*
 * Checks that each live host object adds one to the count of DOM lock uses until it is deleted,
 * and that a lookup by name finds the right record among 100000. The records go straight into the
 * object's table through the probe, so no device or query takes part, and getMediaType alone reads
 * them back.
 */
#include "CKovrinelProbe.h"
#include "dom/DomLock.h"
#include "front/CKovrinel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using CMFPDOM_TolvicNet_R2::domLockUses;

TEST(Kovrinel, HoldsOneDomLockUseForItsLifetime) {
    const auto before = domLockUses();
    auto* a = new kovrin::front::CKovrinel;
    auto* b = new kovrin::front::CKovrinel;
    EXPECT_EQ(domLockUses(), before + 2);
    delete a;
    EXPECT_EQ(domLockUses(), before + 1);
    delete b;
    EXPECT_EQ(domLockUses(), before);
}

// More records than one reply may carry, handed to the object directly.
TEST(Kovrinel, FindsEachRecordOfALargeTable) {
    constexpr int records = 100000;
    kovrin::front::CKovrinel object;
    auto& table = kovrin::front::CKovrinelProbe::mediaTypes(object);
    const auto nameOf = [](int i) { return "media-" + std::to_string(i); };
    for (int i = 0; i < records; ++i) {
        // The zeroed record supplies the terminators: memcpy copies only the characters, at most
        // 11 here ("media-99999").
        MediaTypeRecord record{};
        const std::string name = nameOf(i), displayName = "Media " + std::to_string(i);
        std::memcpy(record.name, name.data(), name.size());
        std::memcpy(record.displayName, displayName.data(), displayName.size());
        table.insert_or_assign(name, record);
    }
    for (const int i : {0, 1, records / 2, records - 1}) {
        const MediaTypeRecord found = object.getMediaType(nameOf(i).c_str());
        EXPECT_STREQ(found.name, nameOf(i).c_str());
        EXPECT_STREQ(found.displayName, ("Media " + std::to_string(i)).c_str());
    }
    const MediaTypeRecord none{};
    // Near misses: a bare prefix, the first number past the end, another case and nothing. An
    // absent name must give a record whose bytes are all zero.
    for (const char* absent : {"media-", "media-100000", "Media-1", ""}) {
        const MediaTypeRecord found = object.getMediaType(absent);
        EXPECT_EQ(std::memcmp(&found, &none, sizeof none), 0) << absent;
    }
}

} // namespace
