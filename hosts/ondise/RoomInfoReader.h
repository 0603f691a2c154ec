// The host's reading of the module's room-information record (id 1518).
#pragma once

#include "hosts/ondise/HostApi.h"
#include "ondise/RoomInfoRecord.h"

// A name without its NUL is taken up to the end of its field.
HOST_API ROOM_INFO_FIELDS ReadRoomInfoRecord(const STRU_ROOM_INFO_RECORD& record);
