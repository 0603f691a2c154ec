#include "ondise/RaceRoom/race_room_factory.h"

#include <new>

std::unique_ptr<IRaceRoom> RaceRoomFactory::CreateRaceRoom() {
    try {
        return std::make_unique<CRaceRoom>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
