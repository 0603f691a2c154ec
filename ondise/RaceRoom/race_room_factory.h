// Makes the contest room of a chat window.
#pragma once

#include <memory>

#include "ondise/RaceRoom/race_room.h"

class RaceRoomFactory {
public:
    // A new room with its model and no window; null when memory ran out.
    static std::unique_ptr<IRaceRoom> CreateRaceRoom();
    // Deletes the room (and its window); room is empty afterwards.
    static void ReleaseRaceRoom(std::unique_ptr<IRaceRoom>& room);
};
