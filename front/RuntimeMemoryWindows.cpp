// Memory that the C++ runtime linked into Kovrin.dll takes when the
// library is loaded and keeps for good: libstdc++'s emergency buffer for
// throwing when the heap runs out (about 70 KiB). libstdc++ frees it only
// when asked, so a host that loads and unloads the library again and again
// would lose it each time; the library asks as it is unloaded.

namespace __gnu_cxx {
// libstdc++'s, declared in none of its headers.
void __freeres() noexcept;
} // namespace __gnu_cxx

namespace {

struct RuntimeMemory {
    RuntimeMemory() = default;
    ~RuntimeMemory() { __gnu_cxx::__freeres(); }
    RuntimeMemory(const RuntimeMemory&) = delete;
    RuntimeMemory& operator=(const RuntimeMemory&) = delete;
} runtimeMemory;

} // namespace
