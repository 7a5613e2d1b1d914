/* A DLL the export and import check must refuse: it exports another name
 * than Kovrin and imports from a DLL that is not the system's. */

__declspec(dllimport) void* Kovrin(void);

__declspec(dllexport) void* extra(void) {
    return Kovrin();
}
