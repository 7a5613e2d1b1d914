// A DLL whose object has the table mingw-w64 g++ lays out by default for
// the class Visual C++ hosts see: the record returned in g++'s own way and
// two destructor slots. The C host must refuse it.

#include <cstdint>

namespace {

struct Record {
    char name[40];
    char displayName[40];
};

class GnuTable {
public:
    virtual std::int32_t getMediaTypesByAttributes(const char* const*) { return 0; }
    virtual Record getMediaType(const char*) { return Record{{'A', '4'}, {}}; }
    virtual unsigned char isOperationSupported() { return 1; }
    virtual void setOperationSupported(unsigned char) {}
    virtual void setDeviceAddress(std::uint32_t) {}
    virtual std::int32_t getMediaTypesByInformation(const char* const*) { return 0; }
    virtual ~GnuTable() = default;

private:
    // Room for a record written where the object is, as a host that
    // passes the record's address elsewhere makes it.
    char room[sizeof(Record)] = {};
};

} // namespace

extern "C" __declspec(dllexport) void* Kovrin() {
    return new GnuTable;
}
