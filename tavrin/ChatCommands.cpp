/*
 * Runs the slash commands of the chat input and composes emote lines. Dispatch cuts a line into a
 * word and an argument, gives them to the first command that matches the word, and lets Check
 * decide whether Execute runs. Commands send their results through the output set by SetOutput,
 * and those in this file test it for null first. The emote command owns the access to the emote
 * table, which the help command reads too, and it also rewrites received lines.
 */
#include "tavrin/ChatCommands.h"

#include <algorithm>
#include <functional>

#include "platform/win32/CodePage.h"

namespace {

// Command words and prefixes are held in GBK, so the words and arguments compared with them must
// be GBK as well. Bytes of a double-byte GBK character are never below 0x40, so searching for a
// blank, a slash or a line break cannot hit the middle of one.
std::string G(const char8_t* utf8) {
    return plat::gbk(utf8);
}

// A command that sends prefix + argument (or + nothing) as a system record.
class PrefixedCommand : public ChatCommand {
public:
    using Check_ = std::function<bool(const std::string&)>;
    PrefixedCommand(std::vector<std::string> names, std::string prefix, bool keepArgument,
                    Check_ check = {})
        : ChatCommand(std::move(names)),
          m_Prefix(std::move(prefix)),
          m_Keep(keepArgument),
          m_Check(std::move(check)) {}
    // Without a check function any argument passes, the empty one included.
    bool Check(std::string argument) override { return !m_Check || m_Check(argument); }
    int Execute(std::string argument) override {
        // With keepArgument false the typed argument is dropped: "/hide abc" sends the same record
        // as "/hide".
        if (m_Output) m_Output->SendPrefixed(m_Prefix, m_Keep ? argument : std::string());
        return 1;
    }

private:
    std::string m_Prefix;
    bool m_Keep;
    Check_ m_Check;
};

class WhisperCommand : public ChatCommand {
public:
    WhisperCommand() : ChatCommand({"m", "M"}) {}
    int Execute(std::string argument) override {
        // The first blank parts target and text: "Ann hi there" gives "Ann" and "hi there".
        // Without a blank there is no text, so nothing is sent and the result is 0.
        std::size_t blank = argument.find(' ');
        if (blank == std::string::npos) return 0;
        std::string target = argument.substr(0, blank);
        std::string text = argument.substr(blank + 1);
        if (m_Output) {
            // The first string is worded for the receiver and the third for the sender's own side;
            // target and bare text go along separately.
            m_Output->SendWhisper(G(u8"悄悄对") + G(u8"你") + G(u8"说:") + text, target,
                                  G(u8"(私聊)你悄悄对") + target + G(u8"说:"), text);
        }
        return 1;
    }
};

class SystemCommand : public ChatCommand {
public:
    SystemCommand() : ChatCommand({"system", "SYSTEM"}) {}
    int Execute(std::string argument) override {
        if (m_Output) m_Output->SendSystem(argument);
        return 1;
    }
};

class EmoteHelpCommand : public ChatCommand {
public:
    // The help line is built once, here, so the emote command must have loaded its table before.
    // The reference also requires that command to live as long as this one is used.
    explicit EmoteHelpCommand(const EmoteCommand& emotes) : ChatCommand({"?"}), m_Emotes(emotes) {
        std::vector<std::string> names;
        for (const auto& [name, record] : emotes.Table().All()) names.push_back(name);
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) m_Help += n + "   ";
    }
    int Execute(std::string argument) override {
        // With no output nothing is looked up: the bare command counts as done, and one with an
        // argument as failed.
        if (!m_Output) return argument.empty() ? 1 : 0;
        if (argument.empty()) {
            m_Output->ShowBoxedLine(G(u8"下面按顺序列出了所有的动作命令，命令中间用空格隔开:"));
            m_Output->ShowBoxedLine(m_Help);
            return 1;
        }
        const EmoteRecord* r = m_Emotes.Table().Find(argument);
        if (!r) {
            m_Output->ShowBoxedLine(G(u8"无此动作表情命令!"));
            return 0;
        }
        m_Output->ShowBoxedLine(r->command + G(u8"的详细内容为："));
        // Seven variants in fixed order: no target, oneself as target, then another person as
        // target. Each text belongs to the heading beside it, so the pairs must move together.
        const std::pair<const char8_t*, const std::string*> rows[] = {
            {u8"无动作对象，自己这边显示：", &r->publicOwn},
            {u8"无动作对象，其它人显示：", &r->public_},
            {u8"动作对象是自己，自己这边显示：", &r->selfOwn},
            {u8"动作对象是自己，其它人显示：", &r->self},
            {u8"动作对象是某人，自己这边显示：", &r->withOwn},
            {u8"动作对象是某人，对象那边显示：", &r->withTarget},
            {u8"动作对象是某人，其它人显示：", &r->with}};
        for (const auto& [heading, text] : rows) {
            m_Output->ShowBoxedLine(G(heading));
            m_Output->ShowBoxedLine(*text);
        }
        return 1;
    }

private:
    const EmoteCommand& m_Emotes;
    std::string m_Help;
};

// Takes digits and commas only, with at least one comma: "12,34" passes, while "12, 34", "-1,5"
// and the empty string fail.
bool IsGotoArgument(const std::string& a) {
    bool comma = a.find(',') != std::string::npos;
    return comma && std::all_of(a.begin(), a.end(),
                                [](char c) { return c == ',' || (c >= '0' && c <= '9'); });
}

}  // namespace

bool ChatCommand::Check(std::string) {
    return true;
}

int ChatCommand::Execute(std::string) {
    return 1;
}

bool ChatCommand::Match(std::string word) {
    // The comparison is exact and case-sensitive, which is why commands list both spellings:
    // "goto" and "GOTO" match, "Goto" does not.
    return std::find(m_Names.begin(), m_Names.end(), word) != m_Names.end();
}

EmoteCommand::EmoteCommand() : ChatCommand({}), m_Table(&EmoteTable::Instance()) {
    m_Table->Load();
}

// The names are the table's entries, not the name list, which is empty for this command.
bool EmoteCommand::Match(std::string word) {
    return m_Table->Find(word) != nullptr;
}

bool EmoteCommand::IsEmoteText(const std::string& text) const {
    if (text.empty() || text[0] != '/') return false;
    std::size_t blank = text.find(' ');
    // The length is blank - 1 because the slash is skipped: in "/smile Bob" the blank is at 6, so
    // five characters, "smile", are looked up.
    return m_Table->Find(
        text.substr(1, blank == std::string::npos ? std::string::npos : blank - 1));
}

bool EmoteCommand::Compose(std::string& line, const std::string& actor) const {
    return ComposeEmote(*m_Table, line, actor);
}

// Expects a head, a carriage return, the sender, a line feed and the text. In "x\rAnn\n/smile" the
// marks are at 1 and 5, which gives the sender "Ann" and the text "/smile". A line with an empty
// head, a missing mark or marks in the wrong order is left untouched.
bool EmoteCommand::ComposeReceivedLine(std::string& line) const {
    std::size_t cr = line.find('\r');
    std::size_t lf = line.find('\n');
    if (cr == std::string::npos || lf == std::string::npos || cr == 0 || lf <= cr) return false;
    std::string sender = line.substr(cr + 1, lf - cr - 1);
    std::string text = line.substr(lf + 1);
    if (text.empty() || text[0] != '/') return false;
    bool composed = Compose(text, sender);
    // The line is put back together even when composing failed, with the text as Compose left it;
    // the part up to the line feed stays as it was.
    line = line.substr(0, lf + 1) + text;
    return composed;
}

// The order of the list is the order of matching. The emote command goes last, so a fixed command
// word wins over an emote of the same name.
ChatCommandManager::ChatCommandManager() {
    auto onlyOnline = [](const std::string& a) { return a == plat::gbk(u8"在线人数"); };
    auto onlyRumour = [](const std::string& a) { return a == plat::gbk(u8"传闻"); };
    m_Commands.push_back(std::make_unique<WhisperCommand>());
    m_Commands.push_back(std::make_unique<SystemCommand>());
    m_Commands.push_back(std::make_unique<PrefixedCommand>(
        std::vector<std::string>{"COUNT", "count"}, G(u8"在线人数:"), true, onlyOnline));
    m_Commands.push_back(std::make_unique<PrefixedCommand>(std::vector<std::string>{"goto", "GOTO"},
                                                           G(u8"移动:"), true, IsGotoArgument));
    m_Commands.push_back(std::make_unique<PrefixedCommand>(std::vector<std::string>{G(u8"查看")},
                                                           G(u8"查看传闻:"), true, onlyRumour));
    m_Commands.push_back(std::make_unique<PrefixedCommand>(
        std::vector<std::string>{G(u8"禁止聊天")}, G(u8"禁止聊天:"), true));
    m_Commands.push_back(std::make_unique<PrefixedCommand>(std::vector<std::string>{G(u8"踢人")},
                                                           G(u8"踢人:"), true));
    m_Commands.push_back(
        std::make_unique<PrefixedCommand>(std::vector<std::string>{"move"}, G(u8"移动到:"), true));
    m_Commands.push_back(
        std::make_unique<PrefixedCommand>(std::vector<std::string>{"admini"}, "admini:", false));
    m_Commands.push_back(std::make_unique<PrefixedCommand>(std::vector<std::string>{"hide", "HIDE"},
                                                           "hide:", false));
    // Made before the help command, which reads its table while being built, though it joins the
    // list later.
    auto emote = std::make_unique<EmoteCommand>();
    m_Commands.push_back(std::make_unique<EmoteHelpCommand>(*emote));
    m_Commands.push_back(std::make_unique<PrefixedCommand>(std::vector<std::string>{"show", "SHOW"},
                                                           "show:", false));
    m_Commands.push_back(std::make_unique<PrefixedCommand>(
        std::vector<std::string>{"hidemove", "HIDEMOVE"}, G(u8"隐身移动到:"), true));
    m_Commands.push_back(std::make_unique<PrefixedCommand>(
        std::vector<std::string>{"hidegoto", "HIDEGOTO"}, G(u8"隐身移动:"), true, IsGotoArgument));
    // The plain pointer is taken before the move empties the unique_ptr. The object itself stays
    // in place, so this pointer and the help command's reference remain valid.
    m_Emote = emote.get();
    m_Commands.push_back(std::move(emote));
}

int ChatCommandManager::Dispatch(const std::string& line) {
    // An empty line must stop here, because substr(1) would throw on it.
    if (line.empty()) return 0;
    std::size_t blank = line.find(' ');
    // The first character is dropped without a look, so the caller must pass only lines that begin
    // with the command mark. "/goto 12,34" gives the word "goto" and the argument "12,34".
    std::string word = blank == std::string::npos ? line.substr(1) : line.substr(1, blank - 1);
    std::string argument = blank == std::string::npos ? "" : line.substr(blank + 1);
    for (auto& command : m_Commands) {
        if (!command->Match(word)) continue;
        // The first match settles the line: when its Check refuses, the result is 0 and no later
        // command is tried.
        return command->Check(argument) ? command->Execute(argument) : 0;
    }
    return 0;
}

void ChatCommandManager::SetOutput(IChatOutput* output) {
    // Reaches the commands that exist now; all of them are made in the constructor.
    for (auto& command : m_Commands) command->SetOutput(output);
}
