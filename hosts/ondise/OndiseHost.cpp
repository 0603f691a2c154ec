// The show-room host program (see ShowRoomHost.h and README.md).
#include "hosts/ondise/ShowRoomHost.h"

int main(int argc, char** argv) {
    SHOW_ROOM_HOST host;
    host.pszName = "ondise";
    host.create = [](void* createExport, int unused, CRoomDataMgr* roomData) {
        return reinterpret_cast<PFN_CREATE_MODULE>(createExport)(unused, roomData);
    };
    return RunShowRoomHost(argc, argv, host);
}
