// What the chat window offers to whoever speaks through it: the slash
// commands and the window itself.
#pragma once

#include <string>

class IChatOutput {
public:
    virtual void SendSystem(std::string text) = 0;
    virtual void SendWhisper(std::string prefix, std::string target, std::string echoPrefix,
                             std::string text) = 0;
    virtual void SendPrefixed(const std::string& prefix, const std::string& argument) = 0;
    virtual void SendChat(const char* text) = 0;
    virtual void ShowBoxedLine(const std::string& text) = 0;
    virtual ~IChatOutput() = default;
};
