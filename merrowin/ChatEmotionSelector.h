// The emotion selector popup: one tab per catalogue page, each holding a
// grid of the page's emotions. The host reaches it as an IEmotionSelector
// (a member sub-object, so the interface pointer points inside the dialog);
// the popup window is built on the first ShowAt and then only shown and
// hidden.
#pragma once

#include <memory>
#include <vector>

#include "merrowin/ChatEmotionSelectorTab.h"
#include "merrowin/EmotionGridWnd.h"
#include "merrowin/IEmotionSelector.h"
#include "merrowin/Signal.h"
#include "mfc/Dialog.h"

class CEmotionConfig;

class CChatEmotionSelector : public CDialog, public CSlotHolder {
public:
    static constexpr int kPanelWidth = 258;
    static constexpr int kPanelHeight = 143;
    static constexpr int kPopupWidth = kPanelWidth + 1;
    static constexpr int kPopupHeight = kPanelHeight + CSkinTabCtrl::kStripHeight;
    static constexpr UINT kTabId = 1000;
    static constexpr UINT kFirstGridId = 2000;
    static constexpr int kTabImageStates = 3;

    // Uses the process's catalogue, loaded when the popup is first built.
    CChatEmotionSelector();
    // Uses catalogue, which outlives the selector.
    explicit CChatEmotionSelector(const CEmotionConfig& catalogue);
    ~CChatEmotionSelector() override;

    IEmotionSelector* GetInterface() { return &m_interface; }
    // The factory's view: the interface asked for, or null.
    IComponent* QueryInterface(const GUID* iid, DWORD version);
    // Destroys the popup when it exists, then this object, which the
    // factory made with new.
    bool Release();

    void SetListener(IEmotionSelectListener* listener) { m_listener = listener; }
    // x and y are screen coordinates.
    void ShowAt(CWnd* parent, int x, int y);
    void Toggle(CWnd* parent, int x, int y);
    void Hide();
    // A grid's click: tells the listener the emotion and hides the popup.
    void OnCellClicked(int page, int cell);

    CChatEmotionSelectTab* GetTab() { return m_tab.get(); }
    std::size_t GetGridCount() const { return m_grids.size(); }
    CChatEmotionSelectWnd* GetGrid(std::size_t position);

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    class CInterface final : public IEmotionSelector {
    public:
        explicit CInterface(CChatEmotionSelector& owner) : m_owner(owner) {}
        virtual ~CInterface() = default;
        CInterface(const CInterface&) = delete;
        CInterface& operator=(const CInterface&) = delete;

        bool IsValid() override;
        bool Release() override;
        IComponent* QueryInterface(const GUID* iid, DWORD version) override;
        void SetListener(IEmotionSelectListener* listener) override;
        void ShowAt(CWnd* parent, int x, int y) override;
        void Toggle(CWnd* parent, int x, int y) override;
        void Hide() override;

    private:
        CChatEmotionSelector& m_owner;  // the dialog this sub-object lives in
    };

    const CEmotionConfig& Catalogue() const;
    // Makes the popup, its tab control and one grid per page; false when
    // the popup could not be made.
    bool Build(CWnd* parent);
    void AddPages();
    void OnPaint();
    void DestroyChildren();

    CInterface m_interface;
    IEmotionSelectListener* m_listener = nullptr;  // the host's; never owned
    std::unique_ptr<CChatEmotionSelectTab> m_tab;
    std::vector<std::unique_ptr<CChatEmotionSelectWnd>> m_grids;
    const CEmotionConfig* m_catalogue;  // null: the process's catalogue
    // False once this object is gone; a host callback may release it.
    std::shared_ptr<bool> m_alive;
};
