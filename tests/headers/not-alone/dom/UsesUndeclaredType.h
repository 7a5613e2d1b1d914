#pragma once
// Uses a type whose header it does not include.

namespace fixture {

std::uint32_t answer();

} // namespace fixture
