/*
 * Creates and deletes the contest room behind its interface and turns a failed allocation into a
 * null pointer, so a caller has to test the result.
 */
#include "ondise/RaceRoom/race_room_factory.h"

#include <new>

#include "ondise/Trace.h"

std::unique_ptr<IRaceRoom> RaceRoomFactory::CreateRaceRoom() {
    ondise::Trace(ondise::ETraceUnit::RaceRoomFactory, u8"enter RaceRoomFactory::CreateRaceRoom");
    try {
        return std::make_unique<CRaceRoom>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void RaceRoomFactory::ReleaseRaceRoom(std::unique_ptr<IRaceRoom>& room) {
    ondise::Trace(ondise::ETraceUnit::RaceRoomFactory, u8"enter RaceRoomFactory::ReleaseRaceRoom");
    // On an already empty pointer this does nothing.
    room.reset();
    ondise::Trace(ondise::ETraceUnit::RaceRoomFactory, u8"leave RaceRoomFactory::ReleaseRaceRoom");
}
