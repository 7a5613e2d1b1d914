#include "dom/DomLock.h"
#include "front/CKovrinel.h"

#include <gtest/gtest.h>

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

} // namespace
