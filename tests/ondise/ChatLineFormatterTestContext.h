// A room for the renderer's tests: a few users, the own id and files on disk.
#pragma once

#include <map>
#include <set>
#include <string>

#include "ChatLineFormatter.h"

class CTestLineContext : public IChatLineContext {
public:
    INT64 GetSelfID() const override { return self; }
    bool FindNickName(INT64 id, std::u16string& nick) const override {
        auto it = nicks.find(id);
        if (it == nicks.end()) return false;
        nick = it->second;
        return true;
    }
    std::u16string GetAppPath() const override { return appPath; }
    bool EscapeRoomCasts() const override { return escapeCasts; }
    bool ItemFileExists(const std::u16string& path) const override { return files.count(path) > 0; }

    INT64 self = 1000;
    std::map<INT64, std::u16string> nicks;
    std::u16string appPath = u"C:\\Host";
    bool escapeCasts = false;
    std::set<std::u16string> files;
};
