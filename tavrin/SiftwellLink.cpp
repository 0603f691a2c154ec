/*
 * Gets the filter through a chain of steps: library, creator function, factory, service, instance.
 * Each pointer is tested before the next step uses it, and the service is started before the
 * instance is requested.
 */
#include "tavrin/SiftwellLink.h"

#include <string>

#include "tavrin/LibraryLoader.h"

ISiftwellFilter* AcquireSiftwell() {
    std::string dir = ModuleDirectory();
    // With an empty directory the path would begin at the root instead of beside the module.
    if (dir.empty()) return nullptr;
    ILibraryLoader& loader = CurrentLibraryLoader();
    void* library = loader.Load(dir + "/" + kSiftwellFileName);
    if (!library) return nullptr;
    auto create =
        reinterpret_cast<CallSiftwellCreateFn>(loader.Symbol(library, "CallSiftwellCreate"));
    if (!create) return nullptr;
    ISiftwellFactory* factory = create(&kSiftwellFactoryId, kSiftwellVersion);
    if (!factory || !factory->ops || !factory->ops->CreateObject) return nullptr;
    ISiftwellService* service =
        factory->ops->CreateObject(factory, &kSiftwellServiceId, kSiftwellVersion);
    if (!service || !service->ops || !service->ops->Start) return nullptr;
    service->ops->Start(service, 0);
    auto get =
        reinterpret_cast<GetSiftwellInstanceFn>(loader.Symbol(library, "GetSiftwellInstance"));
    if (!get) return nullptr;
    // The getter fills this record through the pointer and reports success by its result.
    SiftwellLink link;
    if (!get(&link)) return nullptr;
    return link.instance;
}
