// The input-method picker (window 210): a popup list of the system's
// keyboard layouts, each with a picture and a name; a pick activates the
// layout for the process and gives the focus back to the chat input line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/tavrin/win32extra/KeyboardLayouts.h"
#include "tavrin/PopupListWnd.h"

constexpr int kImeSelectId = 210;
constexpr int kImeIcons = 13;
constexpr int kImeGenericFirst = 7;
constexpr int kImeGenericCount = 6;
constexpr int kMaxKeyboardLayouts = 100;
constexpr std::uint32_t kEnglishChinaLayout = 0x08040804;
constexpr std::uint32_t kMicrosoftPinyinLayout = 0xE00E0804;
constexpr std::size_t kImeNameMax = 30;
constexpr UINT kImeDescriptionSize = 256;

struct ImeEntry {
    HKL layout = nullptr;
    std::string name;           // GBK
    IBitmap picture = nullptr;  // the icon set's
};

// The 13 layout pictures: seven by name, six for other input methods in turn.
class ImeIconSet {
public:
    ImeIconSet() = default;
    ImeIconSet(const ImeIconSet&) = delete;
    ImeIconSet& operator=(const ImeIconSet&) = delete;
    ~ImeIconSet();
    void Load();
    IBitmap IconFor(const std::string& name);
    static const std::string& Path(int index);

private:
    IBitmap NextGeneric();
    std::array<IBitmap, kImeIcons> m_Icons{};  // owned
    int m_Counter = 0;
};

class ImeSelectWnd : public PopupListWnd {
public:
    ~ImeSelectWnd() override;
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // Reads the system's layouts once; the list grows upwards from its bottom.
    void BuildList(CPlexarHelper* helper);
    // The input line is the chat window's; null is ignored.
    void SetInputLine(XWindow* input);
    int OnMouseDown(int button, int flags, XPoint pt) override;
    void OnActivate(int active) override;
    void OnDraw(XCanvas& canvas) override;

    // The picture of the row with that layout, else of the first row.
    IBitmap GetLayoutBitmap(std::uintptr_t layout) const;
    const std::vector<ImeEntry>& Rows() const { return m_Rows; }
    bool Picked() const { return m_Picked != 0; }

private:
    std::vector<ImeEntry> m_Rows;
    WPixel m_TextColor{255, 255, 255};
    XWindow* m_InputLine = nullptr;  // the chat window's child
    ImeIconSet m_Icons;
    IBitmap m_OwnMarker = nullptr;  // owned
    int m_Picked = 0;
};
