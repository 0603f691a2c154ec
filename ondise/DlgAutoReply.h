// The auto-reply editor: the reply's text with at most five emotions, which
// OK stores as text and format code in the configuration (switching the
// automatic reply on) and Cancel or closing switches off through the owner
// (2034). Emotions come from the chat window's emotion picker, which the
// editor asks for through the host (1515); a page emotion whose file is not
// there yet shows its placeholder until the host's download (kind 'h') arrives.
#pragma once

#include "hosts/ondise/ChannelModule.h"
#include "hosts/ondise/controls/KqButton.h"
#include "hosts/ondise/controls/QZBaseDialog.h"
#include "mfc/Font.h"
#include "ondise/ItemList.h"
#include "ondise/ReplyRichEditCtrl.h"

class CDlgAutoReply : public CQZBaseDialog {
public:
    static constexpr UINT IDD = 5057;
    static constexpr UINT IDC_EDITOR = 5061;
    static constexpr UINT IDC_EMOTION = 5062;
    // To the owner on Cancel and on closing: the automatic reply is off.
    static constexpr UINT kMsgAutoReplyOff = WM_USER + 1010;
    static constexpr WORD kMsgPickerRequest = 1515;
    static constexpr WORD kMsgDownloadRequest = 500;
    static constexpr char kDownloadKind = 'h';
    static constexpr int kMaxTextLength = 50;
    static constexpr int kMaxEmotions = 5;
    // The configuration byte (core numbering) that switches the reply on.
    static constexpr int kAutoReplyByte = 12;
    static constexpr UINT_PTR kFocusTimer = 100;
    static constexpr UINT_PTR kRepaintTimer = 101;
    static constexpr UINT kTimerMs = 100;

    CDlgAutoReply();
    ~CDlgAutoReply() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;

    // Set by the chat window, which outlives the editor; the host outlives the module.
    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    void SetHost(IChannelModuleForDlg* host) { m_pHost = host; }
    // Scheme and host of the item server that emotions are downloaded from.
    void SetItemServer(const CString& server) { m_strItemServer = server; }

    // Puts the default reply into an empty editor.
    void SetDefaultText();
    // insert and replace: the placeholder of file becomes the arrived file;
    // insert alone: the emotion at the caret, while fewer than five are in.
    void InsertEmotion(const CString& file, bool insert, bool replace);
    // The editor's text and format code.
    void EncodeRichText(CString& text, CString& code);

    CReplyRichEditCtrl& Editor() { return m_edit; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnTimer(UINT_PTR id) override;

private:
    CString EmotionFolder() const;
    void SetPlaceholder();
    void RequestPicker();
    void OnEmotionPicked(const STRU_ITEM_PICK& pick);
    void SendDownloadRequest(const CString& file);
    void SendToHost(STRU_CHANNEL_MSG& msg);
    void NotifyOff();
    void RefreshFrame();
    void OnPaint();
    HBRUSH OnCtlColor(UINT msg, HDC dc, HWND control);

    CReplyRichEditCtrl m_edit;
    CKqButton m_btnEmotion, m_btnOk, m_btnCancel;
    CFont m_font;
    CBrush m_listBrush;  // made on first use
    CWnd* m_pOwner = nullptr;
    IChannelModuleForDlg* m_pHost = nullptr;
    CString m_strItemServer;
};
