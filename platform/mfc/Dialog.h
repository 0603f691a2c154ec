// A modeless dialog created from a registered dialog template.
#pragma once

#include <memory>

#include "mfc/DataExchange.h"
#include "mfc/Wnd.h"

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

class PLAT_API CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the dialog window and its controls; FALSE when the template is
    // not registered or a window already exists.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create() { return Create(m_nIDTemplate, m_pParentWnd); }

    UINT GetTemplateId() const { return m_nIDTemplate; }
    BOOL PreTranslateMessage(MSG* msg) override;

    // Runs DoDataExchange: FALSE binds the controls to their members.
    BOOL UpdateData(BOOL save = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    // The base binds the controls (UpdateData(FALSE)).
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The template's font, given to the window before OnInitDialog.
    void ApplyTemplateFont();

    UINT m_nIDTemplate;
    struct TemplateFont;
    std::unique_ptr<TemplateFont> m_pTemplateFont;
    CWnd* m_pParentWnd;  // kept alive by whoever passed it; only read at Create
};
