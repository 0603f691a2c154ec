// The module's one chat window (dialog 5001). The module object owns it by
// value, creates it without a parent and keeps it disabled until the room is
// entered. Command, AddChatLine, IsLegalText and AutoStopSpeak keep what they
// are given in the window's log until the window's own paths take them over;
// of Command's cases only the target, the click timer and the passing of
// unhandled ids to the host act already.
#pragma once

#include "hosts/ondise/ChannelModule.h"
#include "mfc/Dialog.h"
#include "ondise/ChatDialogLog.h"

constexpr UINT IDD_CHAT_DIALOG = 5001;
constexpr UINT IDC_TARGET_COMBO = 5059;

class CChatDialog : public CDialog {
public:
    CChatDialog();
    ~CChatDialog() override;

    // Creates the window from template 5001 without a parent.
    BOOL CreateChatWindow();
    void SetModule(IChannelModuleForDlg* module) { m_pModule = module; }
    IChannelModuleForDlg* GetModule() const { return m_pModule; }

    // The chat window's one entry for message blocks.
    void Command(STRU_CHANNEL_MSG* msg);
    // The one road of a chat line into the views. The source of the texts
    // follows the sender unless the caller names it.
    void AddChatLine(int type, INT64 sender, INT64 addressee, const CString& prefix,
                     const CString& format, const CString& text, BYTE itemKind = 0,
                     const CString& extraText = CString(), BYTE extraFlag = 0);
    void AddChatLine(ELineSource source, int type, INT64 sender, INT64 addressee,
                     const CString& prefix, const CString& format, const CString& text,
                     BYTE itemKind = 0, const CString& extraText = CString(), BYTE extraFlag = 0);
    // The word filter; true when the text is acceptable.
    bool IsLegalText(const CString& text);
    // Stops the user's speech for five minutes.
    void AutoStopSpeak(INT64 user);
    // A user operation with a refusal code to user (message 541).
    void SendUserOperate(WORD code, INT64 user);

    const STRU_CHAT_TARGET& GetCurrentTarget() const { return m_CurrentTarget; }

    // The auto-reply editor and the font bar, while they exist; kept alive
    // by whoever created them, who detaches them before destroying them.
    void AttachAutoReplyWnd(CWnd* wnd) { m_pAutoReplyWnd = wnd; }
    void AttachFontBarWnd(CWnd* wnd) { m_pFontBarWnd = wnd; }
    CWnd* GetAutoReplyWnd() const { return m_pAutoReplyWnd; }
    CWnd* GetFontBarWnd() const { return m_pFontBarWnd; }

    const CHAT_DIALOG_LOG& Log() const { return m_log; }
    void ClearLog() { m_log = CHAT_DIALOG_LOG(); }
    // The word filter's answer while the filter is not wired (true: legal).
    void SetLegalTextAnswer(bool legal) { m_bLegalAnswer = legal; }

private:
    void ShowTarget(const STRU_CHAT_TARGET& target);

    IChannelModuleForDlg* m_pModule = nullptr;  // the module object, which owns this window
    CWnd* m_pAutoReplyWnd = nullptr;
    CWnd* m_pFontBarWnd = nullptr;
    STRU_CHAT_TARGET m_CurrentTarget;
    CHAT_DIALOG_LOG m_log;
    bool m_bLegalAnswer = true;
    bool m_bWhisperTicked = false;  // the whisper check box starts unticked
};

// Registers dialog template 5001 with the window system.
void RegisterChatDialogTemplate();
