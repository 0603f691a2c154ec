// Loading an outside library at run time. Only absolute paths are loaded,
// and the handle from the load is the one used afterwards, so a library
// planted on a search path is never picked up. Tests install a loader of
// their own.
#pragma once

#include <string>

class ILibraryLoader {
public:
    virtual ~ILibraryLoader() = default;
    // Null when the path is not absolute or the library does not load.
    virtual void* Load(const std::string& absolutePath) = 0;
    virtual void* Symbol(void* library, const char* name) = 0;
};

ILibraryLoader& CurrentLibraryLoader();
// Null puts the real loader back. The loader is the caller's.
void SetLibraryLoader(ILibraryLoader* loader);
// The folder of the file this module was loaded from ("" when unknown).
std::string ModuleDirectory();
