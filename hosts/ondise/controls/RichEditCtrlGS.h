// The control library's rich edit with embedded emotion images, over the
// headless rich-edit document. Text, selection, formats, embedded images and
// the limit live in the document; the window's text messages and the EM_
// messages the modules send reach it too. The window's own text follows the
// document after every change made through the control.
#pragma once

#include <optional>
#include <string>

#include "hosts/ondise/controls/SkinImage.h"
#include "mfc/Wnd.h"
#include "richedit/RichEditDocument.h"

constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_GETLIMITTEXT = 0x0425;
constexpr UINT EM_EXLIMITTEXT = 0x0435;
constexpr UINT EM_GETTEXTLENGTHEX = 0x045F;
constexpr UINT EM_SETEVENTMASK = 0x0445;
constexpr DWORD ENM_CHANGE = 0x00000001;
constexpr WORD EN_CHANGE = 0x0300;

class HOST_API CRichEditCtrlGS : public CWnd {
public:
    CRichEditCtrlGS() = default;
    ~CRichEditCtrlGS() override = default;

    plat::RichEditDocument& Document() { return m_doc; }
    const plat::RichEditDocument& Document() const { return m_doc; }

    // Sets up the control after its window exists (default format applied).
    virtual void Init();
    bool IsInitialised() const { return m_bInit; }
    // Draws the frame image around the control on the parent window.
    virtual void DrawImage();
    int FrameDrawCount() const { return m_nFrameDraws; }
    // Called by the base whenever its content or limit may have changed.
    virtual void UpdateTextLimit() {}

    void SetImage(const CSkinImage* frame);
    const std::optional<CSkinImage>& FrameImage() const { return m_frame; }
    // The picture shown for an emotion whose file is not there yet.
    void SetDefImage(std::u16string path) { m_strDefImage = std::move(path); }
    const std::u16string& DefImage() const { return m_strDefImage; }

    // Inserts folder + file at the caret; false when the file is missing or
    // the limit is full. A file not yet present is inserted as the default
    // image with the file's name, to be replaced when it arrives.
    bool InsertImage(const std::u16string& folder, const std::u16string& file);
    // Replaces every default image named file by folder + file.
    int ReplaceDefImage(const std::u16string& folder, const std::u16string& file);
    int GetObjectCount() const { return m_doc.GetObjectCount(); }
    void ClearContent();
    // Gives every character the default format.
    void SetRichEditFont();

    void SetSel(LONG start, LONG end) { m_doc.SetSel(start, end); }
    void GetSel(LONG& start, LONG& end) const { m_doc.GetSel(start, end); }
    void ReplaceSel(const char16_t* text);
    LONG GetTextLength() const { return m_doc.GetTextLength(); }
    void LimitText(LONG chars);
    LONG GetLimitText() const { return m_doc.GetLimitText(); }
    void GetSelectionCharFormat(CHARFORMAT2W& cf) const { m_doc.GetSelectionCharFormat(cf); }
    void SetSelectionCharFormat(const CHARFORMAT2W& cf) { m_doc.SetSelectionCharFormat(cf); }
    void SetDefaultCharFormat(const CHARFORMAT2W& cf) { m_doc.SetDefaultCharFormat(cf); }
    void GetDefaultCharFormat(CHARFORMAT2W& cf) const { m_doc.GetDefaultCharFormat(cf); }

    // The input keeps pasted text beyond its limit while set.
    bool m_bKeepPastedText = false;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Paint();
    // After the document changed: the window's text and the limit check.
    void Changed();

    plat::RichEditDocument m_doc;
    std::optional<CSkinImage> m_frame;
    std::u16string m_strDefImage;
    bool m_bInit = false;
    bool m_bSyncing = false;
    DWORD m_dwEventMask = 0;  // with ENM_CHANGE the parent hears EN_CHANGE after each change
    int m_nFrameDraws = 0;
};
