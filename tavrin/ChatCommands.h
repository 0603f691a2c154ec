// The slash commands of the chat input: a whisper, the game-master
// commands (a system record for the server), the emote help and the action
// emotes. Dispatch gives non-zero when a command took the line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tavrin/EmoteTable.h"
#include "tavrin/IChatOutput.h"

class ChatCommand {
public:
    ChatCommand(std::vector<std::string> names) : m_Names(std::move(names)) {}
    virtual ~ChatCommand() = default;
    virtual bool Check(std::string argument);
    virtual int Execute(std::string argument);
    virtual bool Match(std::string word);
    // The output is the chat window, which outlives its commands.
    void SetOutput(IChatOutput* output) { m_Output = output; }

protected:
    std::vector<std::string> m_Names;
    IChatOutput* m_Output = nullptr;
};

class EmoteCommand : public ChatCommand {
public:
    EmoteCommand();
    bool Match(std::string word) override;
    int Execute(std::string) override { return 0; }
    // "/" and an emote's command word.
    bool IsEmoteText(const std::string& text) const;
    bool Compose(std::string& line, const std::string& actor) const;
    // A received line (tag CR sender LF text) whose text is an emote gets the
    // composed sentence, the sender acting; false otherwise.
    bool ComposeReceivedLine(std::string& line) const;
    const EmoteTable& Table() const { return *m_Table; }

private:
    EmoteTable* m_Table;  // module-wide
};

class ChatCommandManager {
public:
    ChatCommandManager();
    int Dispatch(const std::string& line);
    void SetOutput(IChatOutput* output);
    EmoteCommand* GetEmoteCommand() { return m_Emote; }

private:
    std::vector<std::unique_ptr<ChatCommand>> m_Commands;  // dispatch order
    EmoteCommand* m_Emote = nullptr;                       // the last of m_Commands
};
