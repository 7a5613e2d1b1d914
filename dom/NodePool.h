#pragma once
// The process-wide pool that node memory comes from, made on the first call.
// How long it lives depends on how the platform unloads a library and ends a
// process, so each platform's file makes it its own way.

#include "dom/SlabPool.h"

namespace CMFPDOM_TolvicNet_R2 {

SlabPool& nodePool() noexcept;

} // namespace CMFPDOM_TolvicNet_R2
