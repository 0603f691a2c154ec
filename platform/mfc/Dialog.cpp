/*
 * Creates a window from a registered template and turns its messages into virtual calls.
 * WM_INITDIALOG sets the font and then runs OnInitDialog, whose base version binds the controls
 * through UpdateData and DoDataExchange. OK and Cancel commands go to their handlers, and other
 * messages go to CWnd.
 */
#include "mfc/Dialog.h"

#include "mfc/Font.h"

struct CDialog::TemplateFont {
    CFont font;
};

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

// Defaulted here because unique_ptr needs the complete TemplateFont to delete it.
CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    DropStaleHandle();
    if (m_hWnd) return FALSE;
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    HWND hwnd =
        plat::CreateDialogFromTemplate(templateId, parent ? parent->m_hWnd : nullptr, ProcObject());
    if (!hwnd) return FALSE;
    BindCreated(hwnd);
    return TRUE;
}

void CDialog::ApplyTemplateFont() {
    const plat::DialogTemplate* tmpl = plat::FindDialogTemplate(m_nIDTemplate);
    if (!tmpl || tmpl->fontFace.empty()) return;
    // Made once and kept as a member, since the window receives only the handle and the font must
    // outlive its use.
    if (!m_pTemplateFont) {
        m_pTemplateFont = std::make_unique<TemplateFont>();
        m_pTemplateFont->font.CreateFont(-tmpl->fontHeight, FW_NORMAL, 0, tmpl->fontFace.c_str());
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pTemplateFont->font.GetSafeHandle()), 0);
}

BOOL CDialog::PreTranslateMessage(MSG*) {
    return FALSE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL save) {
    // Lives only for this call, so DoDataExchange must not keep the pointer.
    CDataExchange dx(this, save);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

// A modeless dialog is only hidden by OK and Cancel; its owner destroys it.
void CDialog::OnOK() {
    ShowWindow(SW_HIDE);
}
void CDialog::OnCancel() {
    ShowWindow(SW_HIDE);
}

BOOL CDialog::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_INITDIALOG) {
        ApplyTemplateFont();
        *result = OnInitDialog();
        return TRUE;
    }
    // A high word of 0 means a click or a menu choice; other notifications from these ids pass
    // through.
    if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            *result = 0;
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            *result = 0;
            return TRUE;
        }
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
