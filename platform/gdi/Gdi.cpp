/*
 * Carries out GDI drawing in memory. A handle is the address of a Dc or an Object; a drawing call
 * looks its DC up with AsDc, and Target turns that into pixels, either the window's surface or the
 * bitmap selected into a memory DC. Text calls paint glyphs and also record the string, so the
 * plat functions can give back both the picture and the texts still showing in it. Fills, copies
 * and repaints keep those text lists in step with the pixels.
 */
#include "gdi/Gdi.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>

#include "gdi/GlyphRaster.h"
#include "win32/Window.h"

namespace {

enum class Kind { Bitmap, Pen, Brush, Font };

// One struct serves all four kinds, and kind tells which of the fields count.
struct Object {
    Kind kind;
    COLORREF color = 0;
    int style = PS_SOLID;
    // Set for the null pen and the null brush, which can be selected but draw nothing.
    bool null = false;
    LOGFONTW font;
    plat::Bitmap bitmap;
    std::vector<plat::TextDraw> landed;  // texts drawn into the bitmap
    bool stock = false;
};

struct Surface {
    plat::Bitmap bitmap;
    // The history: each text drawn to the window since ClearTexts, even if it was covered or
    // clipped away later.
    std::vector<plat::TextDraw> texts;
    // Only the texts that still show: BeginPaint empties the list, and fills and copies take out
    // what they cover.
    std::vector<plat::TextDraw> landed;
};

struct Dc {
    HWND window = nullptr;     // a window DC draws into the window's surface
    Object* bitmap = nullptr;  // a memory DC draws into its selected bitmap
    // The selected objects are not owned by the DC. DeleteObject must reset these pointers before
    // it frees an object.
    Object* pen = nullptr;
    Object* brush = nullptr;
    // Null until a font is selected; text is then 12 pixels high.
    Object* font = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT pos;
};

// Drawing happens on the user-interface thread; the lock only keeps the
// tables whole if a worker thread ever asks.
std::recursive_mutex g_mutex;
// References into a std::map survive later insertions, so a surface handed out for one window
// stays valid when another window gets its own.
std::map<HWND, Surface> g_surfaces;
// Held by pointer because the address is the handle: it must not move when the vector grows.
std::vector<std::unique_ptr<Object>> g_objects;
std::vector<std::unique_ptr<Dc>> g_dcs;
// Texts drawn through window and memory DCs alike, in drawing order, until ClearTexts.
std::vector<plat::TextDraw> g_allTexts;
plat::Bitmap g_emptyBitmap;

// Indices 0 to 4 are solid brushes, 5 the null brush, 6 the white pen, 7 the black pen and 8 the
// null pen. Other indices, the stock fonts among them, give null, which SelectObject then ignores.
Object* Stock(int which) {
    static Object stocks[9] = {
        {Kind::Brush, RGB(255, 255, 255)}, {Kind::Brush, RGB(192, 192, 192)},
        {Kind::Brush, RGB(128, 128, 128)}, {Kind::Brush, RGB(64, 64, 64)},
        {Kind::Brush, RGB(0, 0, 0)},       {Kind::Brush, 0, PS_SOLID, true},
        {Kind::Pen, RGB(255, 255, 255)},   {Kind::Pen, RGB(0, 0, 0)},
        {Kind::Pen, 0, PS_NULL, true}};
    if (which < 0 || which > 8) return nullptr;
    stocks[which].stock = true;
    return &stocks[which];
}

// A plain cast without a lookup: the caller must hold a live object handle.
Object* AsObject(HGDIOBJ h) { return reinterpret_cast<Object*>(h); }
HGDIOBJ AsHandle(Object* o) { return reinterpret_cast<HGDIOBJ>(o); }

// Compares addresses and does not dereference the handle, so a null or already released DC yields
// null and the calling function can fail.
Dc* AsDc(HDC h) {
    std::lock_guard lock(g_mutex);
    for (auto& d : g_dcs)
        if (reinterpret_cast<HDC>(d.get()) == h) return d.get();
    return nullptr;
}

// Creates the surface on first use and fits it to the client area. A change of size throws the
// picture away: going from 100x50 to 120x50 leaves 6000 white pixels, with nothing carried over.
Surface& SurfaceOf(HWND hwnd) {
    Surface& s = g_surfaces[hwnd];
    RECT r;
    if (GetClientRect(hwnd, &r)) {
        int w = r.right, h = r.bottom;
        if (w != s.bitmap.width || h != s.bitmap.height) {
            s.bitmap.width = w;
            s.bitmap.height = h;
            s.bitmap.pixels.assign(static_cast<std::size_t>(w) * h, RGB(255, 255, 255));
        }
    }
    return s;
}

// A window DC goes to its window's surface even if a bitmap was selected into it. Null means there
// is nothing to draw on, as with a memory DC that has no bitmap yet.
plat::Bitmap* Target(Dc* dc) {
    if (!dc) return nullptr;
    if (dc->window) return &SurfaceOf(dc->window).bitmap;
    return dc->bitmap ? &dc->bitmap->bitmap : nullptr;
}

// Must choose in the same way as Target, or the recorded texts would belong to other pixels than
// those painted.
std::vector<plat::TextDraw>* Landed(Dc* dc) {
    if (!dc) return nullptr;
    if (dc->window) return &g_surfaces[dc->window].landed;
    return dc->bitmap ? &dc->bitmap->landed : nullptr;
}

bool Covers(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Texts painted over whole no longer show.
void DropCovered(std::vector<plat::TextDraw>* texts, const RECT& painted) {
    if (!texts) return;
    // A text covered only in part stays with its full box: painting {0,0,50,20} removes a box
    // {10,0,40,12} but keeps {40,0,60,12}.
    std::erase_if(*texts, [&](const plat::TextDraw& t) { return Covers(painted, t.box); });
}

// Drops what lies outside the bitmap, so the fill, line and shape loops may run past its edges.
// Pixels are stored row by row: at width 10, (3, 2) is index 23.
void Put(plat::Bitmap* b, int x, int y, COLORREF c) {
    if (b && x >= 0 && y >= 0 && x < b->width && y < b->height) b->pixels[y * b->width + x] = c;
}

// The sign of lfHeight is ignored, so -16 and 16 both give 16; zero or no font gives 12.
int FontHeight(const Dc* dc) {
    if (!dc->font) return 12;
    int h = std::abs(static_cast<int>(dc->font->font.lfHeight));
    return h ? h : 12;
}

// A null window makes a memory DC. The defaults are the black pen and the white brush, the same
// ones DeleteObject falls back to.
HDC NewDc(HWND window) {
    auto dc = std::make_unique<Dc>();
    dc->window = window;
    dc->pen = Stock(7);
    dc->brush = Stock(0);
    HDC h = reinterpret_cast<HDC>(dc.get());
    std::lock_guard lock(g_mutex);
    g_dcs.push_back(std::move(dc));
    return h;
}

void FreeDc(HDC h) {
    std::lock_guard lock(g_mutex);
    g_dcs.erase(std::remove_if(g_dcs.begin(), g_dcs.end(),
                               [h](const auto& d) { return reinterpret_cast<HDC>(d.get()) == h; }),
                g_dcs.end());
}

// The limits are halved so that the width and height still fit an int: 1073741823 + 1073741824 is
// exactly INT_MAX.
constexpr RECT kNoClip{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};

HGDIOBJ NewObject(Object o) {
    auto p = std::make_unique<Object>(std::move(o));
    HGDIOBJ h = AsHandle(p.get());
    std::lock_guard lock(g_mutex);
    g_objects.push_back(std::move(p));
    return h;
}

// Finds the handle without touching what it points to. Stock objects are not in the table, so they
// count as unknown.
bool IsKnownObject(HGDIOBJ h) {
    std::lock_guard lock(g_mutex);
    return std::any_of(g_objects.begin(), g_objects.end(),
                       [h](const auto& o) { return AsHandle(o.get()) == h; });
}

}  // namespace

namespace plat {

// Fixed metrics in place of real font data: ASCII is half as wide as the font is high, anything
// else as wide as high. Measuring, painting and recording all rest on this rule, so their boxes
// agree.
int FontCharWidth(int fontHeight, char16_t c) {
    int h = fontHeight ? std::abs(fontHeight) : 12;
    return c < 0x80 ? h / 2 : h;
}

// At height 16 two ASCII letters and one ideograph take 8 + 8 + 16 = 32 pixels.
int TextWidth(int fontHeight, std::u16string_view text) {
    int w = 0;
    for (char16_t c : text) w += FontCharWidth(fontHeight, c);
    return w;
}

// Goes through SurfaceOf, so a window resized since the last drawing comes back blank in its new
// size.
const Bitmap* WindowSurface(HWND hwnd) {
    if (!IsWindow(hwnd)) return nullptr;
    return &SurfaceOf(hwnd).bitmap;
}

const std::vector<TextDraw>& WindowTexts(HWND hwnd) { return g_surfaces[hwnd].texts; }

const Bitmap* DcBitmap(HDC dc) {
    Dc* d = AsDc(dc);
    return d ? Target(d) : nullptr;
}

// The lookup must come before the cast, because kind is read from the object itself.
const Bitmap* BitmapOf(HBITMAP bmp) {
    if (!IsKnownObject(bmp)) return nullptr;
    Object* o = AsObject(bmp);
    return o->kind == Kind::Bitmap ? &o->bitmap : nullptr;
}

// Draws the window's own surface, then each visible child over it, recursively; a hidden child is
// left out with everything inside it. A later sibling covers an earlier one, and Put cuts off what
// reaches beyond the parent.
bool ComposeWindow(HWND hwnd, Bitmap& out) {
    if (!IsWindow(hwnd)) return false;
    out = SurfaceOf(hwnd).bitmap;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        Bitmap child;
        ComposeWindow(c, child);
        POINT co{0, 0};
        ClientToScreen(c, &co);
        // Both origins are on the screen, so their difference is the child's place in the parent:
        // 110,130 against 100,100 gives 10,30.
        int dx = co.x - origin.x, dy = co.y - origin.y;
        for (int y = 0; y < child.height; ++y)
            for (int x = 0; x < child.width; ++x) Put(&out, dx + x, dy + y, child.At(x, y));
    }
    return true;
}

const std::vector<TextDraw>& WindowLandedTexts(HWND hwnd) { return g_surfaces[hwnd].landed; }

// The text counterpart of ComposeWindow, walking the children in the same order. The result is in
// client coordinates of hwnd, with each level of the recursion adding its own offset.
void ComposeWindowTexts(HWND hwnd, std::vector<TextDraw>& out) {
    out.clear();
    if (!IsWindow(hwnd)) return;
    out = g_surfaces[hwnd].landed;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        POINT co{0, 0};
        ClientToScreen(c, &co);
        RECT client;
        GetClientRect(c, &client);
        const int dx = co.x - origin.x, dy = co.y - origin.y;
        const RECT area{dx, dy, dx + client.right, dy + client.bottom};
        // Unlike DropCovered, this takes out a text that the child overlaps at all. Edges are
        // half-open: a text that ends at x = 50 survives a child that begins there.
        std::erase_if(out, [&](const TextDraw& t) {
            return t.box.left < area.right && t.box.right > area.left && t.box.top < area.bottom &&
                   t.box.bottom > area.top;
        });
        std::vector<TextDraw> child;
        ComposeWindowTexts(c, child);
        for (TextDraw& t : child) {
            t.x += dx;
            t.y += dy;
            t.box = RECT{t.box.left + dx, t.box.top + dy, t.box.right + dx, t.box.bottom + dy};
            out.push_back(std::move(t));
        }
    }
}

// Paints the window and all its descendants first, so the picture shows their present state.
bool SaveWindowPicture(HWND hwnd, const std::string& realPath) {
    if (!IsWindow(hwnd)) return false;
    for (HWND w : AllWindows())
        if (w == hwnd || IsChild(hwnd, w)) PaintWindow(w);
    Bitmap b;
    std::vector<TextDraw> texts;
    ComposeWindow(hwnd, b);
    ComposeWindowTexts(hwnd, texts);
    return SavePicture(b, texts, realPath);
}

// Does not repaint, in contrast to SaveWindowPicture: it saves the surfaces as they stand.
bool SaveWindowPng(HWND hwnd, const std::string& realPath) {
    Bitmap b;
    return ComposeWindow(hwnd, b) && SavePng(b, realPath);
}

const std::vector<TextDraw>& AllTexts() { return g_allTexts; }

// Clears the histories only. The landed lists stay, since they describe texts still present in the
// pixels.
void ClearTexts() {
    g_allTexts.clear();
    for (auto& [h, s] : g_surfaces) s.texts.clear();
}

}  // namespace plat

// Each call makes a new DC with default settings, which lives until ReleaseDC.
HDC GetDC(HWND hwnd) { return IsWindow(hwnd) ? NewDc(hwnd) : nullptr; }

int ReleaseDC(HWND, HDC dc) {
    FreeDc(dc);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    HDC dc = GetDC(hwnd);
    // The repaint will record its texts anew, and old entries would show up twice. The pixels and
    // the window's text history are kept.
    if (dc) g_surfaces[hwnd].landed.clear();
    if (ps) {
        ps->hdc = dc;
        // There is no update region: the whole client area is always reported as due for painting.
        GetClientRect(hwnd, &ps->rcPaint);
        ps->fErase = TRUE;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps) ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

// The DC passed in has no influence. The new one has no bitmap, so drawing has no effect until one
// is selected.
HDC CreateCompatibleDC(HDC) { return NewDc(nullptr); }

BOOL DeleteDC(HDC dc) {
    if (!AsDc(dc)) return FALSE;
    FreeDc(dc);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    Object o{Kind::Bitmap};
    // Negative sizes become 0 before the multiplication, where the cast to size_t would turn them
    // into huge ones. The bitmap starts black, a window surface white.
    o.bitmap.width = std::max(width, 0);
    o.bitmap.height = std::max(height, 0);
    o.bitmap.pixels.assign(static_cast<std::size_t>(o.bitmap.width) * o.bitmap.height, 0);
    return NewObject(std::move(o));
}

// The object's kind picks the slot, and the former object is returned so the caller can put it
// back. The result is also null when the slot was empty, as with the first bitmap or font; a null
// obj changes nothing.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
    Dc* d = AsDc(dc);
    if (!d || !obj) return nullptr;
    Object* o = AsObject(obj);
    Object* old = nullptr;
    switch (o->kind) {
        case Kind::Bitmap:
            old = d->bitmap;
            d->bitmap = o;
            break;
        case Kind::Pen:
            old = d->pen;
            d->pen = o;
            break;
        case Kind::Brush:
            old = d->brush;
            d->brush = o;
            break;
        case Kind::Font:
            old = d->font;
            d->font = o;
            break;
    }
    return AsHandle(old);
}

// Frees only objects made by the create functions; a stock object is not in the table and gives
// FALSE.
BOOL DeleteObject(HGDIOBJ obj) {
    std::lock_guard lock(g_mutex);
    auto it = std::find_if(g_objects.begin(), g_objects.end(),
                           [obj](const auto& o) { return AsHandle(o.get()) == obj; });
    if (it == g_objects.end()) return FALSE;
    // A DC that still holds the object lets go of it, as drawing with a
    // deleted object would draw nothing on the desktop.
    for (auto& d : g_dcs) {
        if (d->bitmap == it->get()) d->bitmap = nullptr;
        if (d->pen == it->get()) d->pen = Stock(7);
        if (d->brush == it->get()) d->brush = Stock(0);
        if (d->font == it->get()) d->font = nullptr;
    }
    // Comes last, since the loop above still compares with the object and no DC may point to it
    // once it is freed.
    g_objects.erase(it);
    return TRUE;
}

HGDIOBJ GetStockObject(int which) { return AsHandle(Stock(which)); }

HBRUSH CreateSolidBrush(COLORREF color) { return NewObject({Kind::Brush, color}); }

// The width is ignored and lines are one pixel wide. Every style but PS_NULL draws solid.
HPEN CreatePen(int style, int, COLORREF color) {
    Object o{Kind::Pen, color, style};
    o.null = style == PS_NULL;
    return NewObject(std::move(o));
}

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
    Object o{Kind::Font};
    if (lf) o.font = *lf;
    return NewObject(std::move(o));
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    Dc* d = AsDc(dc);
    plat::Bitmap* b = Target(d);
    Object* br = AsObject(brush);
    if (!b || !rect || !br || br->null) return 0;
    // Right and bottom are exclusive: {0,0,10,5} fills columns 0 to 9 and rows 0 to 4. The brush
    // is the argument, not the one selected into the DC.
    for (int y = rect->top; y < rect->bottom; ++y)
        for (int x = rect->left; x < rect->right; ++x) Put(b, x, y, br->color);
    DropCovered(Landed(d), *rect);
    return 1;
}

// Draws a border one pixel wide just inside the rectangle: for {0,0,10,5} columns 0 and 9 and rows
// 0 and 4. The interior is untouched, so no recorded text is dropped.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    Dc* d = AsDc(dc);
    plat::Bitmap* b = Target(d);
    Object* br = AsObject(brush);
    if (!b || !rect || !br || br->null) return 0;
    for (int x = rect->left; x < rect->right; ++x) {
        Put(b, x, rect->top, br->color);
        Put(b, x, rect->bottom - 1, br->color);
    }
    for (int y = rect->top; y < rect->bottom; ++y) {
        Put(b, rect->left, y, br->color);
        Put(b, rect->right - 1, y, br->color);
    }
    return 1;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    plat::Bitmap* b = Target(AsDc(dc));
    // Put would drop such a pixel silently, so the bounds are tested here to tell the caller.
    if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
    Put(b, x, y, color);
    return color;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    plat::Bitmap* b = Target(AsDc(dc));
    return b ? b->At(x, y) : CLR_INVALID;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
    Dc* d = AsDc(dc);
    if (!d) return FALSE;
    if (old) *old = d->pos;
    d->pos = {x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    Dc* d = AsDc(dc);
    plat::Bitmap* b = Target(d);
    if (!d) return FALSE;
    // Bresenham; like the desktop, the end point itself is not drawn.
    int x0 = d->pos.x, y0 = d->pos.y;
    int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    // From (0,0) to (3,1) err starts at 3 - 1 = 2, and the loop draws (0,0), (1,0) and (2,1). It
    // stops on reaching (3,1), where a following LineTo starts.
    int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1, err = dx + dy;
    // With a null pen or no bitmap the loop draws nothing, yet the position still moves to the end
    // point.
    bool draw = d->pen && !d->pen->null;
    while (!(x0 == x && y0 == y)) {
        if (draw) Put(b, x0, y0, d->pen->color);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    d->pos = {x, y};
    return TRUE;
}

namespace {

// Fills and outlines the shape given by inside(x, y) over the rectangle.
template <typename Inside>
void DrawShape(Dc* d, int left, int top, int right, int bottom, Inside inside) {
    plat::Bitmap* b = Target(d);
    if (!b) return;
    bool fill = d->brush && !d->brush->null;
    bool outline = d->pen && !d->pen->null;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!inside(x, y)) continue;
            // A pixel belongs to the outline if one of its four neighbours is outside, which makes
            // the line one pixel thick. In a 3x3 rectangle that is all but the centre.
            bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                        !inside(x, y + 1);
            // With a null pen the edge pixels go to the brush, so the fill then covers the whole
            // shape.
            if (edge && outline)
                Put(b, x, y, d->pen->color);
            else if (fill)
                Put(b, x, y, d->brush->color);
        }
    }
}

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    Dc* d = AsDc(dc);
    if (!d) return FALSE;
    DrawShape(d, left, top, right, bottom, [&](int x, int y) {
        return x >= left && x < right && y >= top && y < bottom;
    });
    return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int w, int h) {
    Dc* d = AsDc(dc);
    if (!d) return FALSE;
    // At least 1, so that the divisions below have no zero radius; a corner size of 0 gives square
    // corners.
    double rx = std::max(w, 1) / 2.0, ry = std::max(h, 1) / 2.0;
    auto inside = [&](int x, int y) {
        if (x < left || x >= right || y < top || y >= bottom) return false;
        double px = x + 0.5, py = y + 0.5;
        // Finds the nearest point of the rectangle shrunk by the radii; only pixels in the corners
        // differ from it on both axes. For 20x20 with corner size 10, pixel (0,0) gives 0.81 +
        // 0.81 = 1.62 and is outside, while (0,10) gives 0.81 + 0 and is inside.
        double cx = px < left + rx ? left + rx : (px > right - rx ? right - rx : px);
        double cy = py < top + ry ? top + ry : (py > bottom - ry ? bottom - ry : py);
        double nx = (px - cx) / rx, ny = (py - cy) / ry;
        return nx * nx + ny * ny <= 1.0;
    };
    DrawShape(d, left, top, right, bottom, inside);
    return TRUE;
}

// Always a plain copy; the raster operation is ignored.
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD) {
    plat::Bitmap* to = Target(AsDc(dst));
    plat::Bitmap* from = Target(AsDc(src));
    if (!to || !from) return FALSE;
    plat::Bitmap copy = *from;  // source and target may be the same surface
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i) {
            COLORREF c = copy.At(x1 + i, y1 + j);
            // A source position without a pixel leaves the target as it was.
            if (c != CLR_INVALID) Put(to, x + i, y + j, c);
        }
    // The texts in the copied part go along, clipped to it.
    std::vector<plat::TextDraw>* fromTexts = Landed(AsDc(src));
    std::vector<plat::TextDraw>* toTexts = Landed(AsDc(dst));
    if (!fromTexts || !toTexts) return TRUE;
    // Copied before DropCovered runs, because both lists are the same when a surface is copied
    // onto itself.
    const std::vector<plat::TextDraw> moving = *fromTexts;
    DropCovered(toTexts, RECT{x, y, x + cx, y + cy});
    const int dx = x - x1, dy = y - y1;
    for (plat::TextDraw t : moving) {
        // Copying 20x20 from (10,0) to (100,50) cuts the box {5,5,45,17} to {10,5,30,17} and moves
        // it to {100,55,120,67}. The text's x goes from 5 to 95, so it may lie left of its box.
        RECT b{std::max(t.box.left, static_cast<LONG>(x1)), std::max(t.box.top, static_cast<LONG>(y1)),
               std::min(t.box.right, static_cast<LONG>(x1 + cx)),
               std::min(t.box.bottom, static_cast<LONG>(y1 + cy))};
        if (b.left >= b.right || b.top >= b.bottom) continue;
        t.x += dx;
        t.y += dy;
        t.box = RECT{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
        toTexts->push_back(std::move(t));
    }
    return TRUE;
}

int SetBkMode(HDC dc, int mode) {
    Dc* d = AsDc(dc);
    if (!d) return 0;
    int old = d->bkMode;
    d->bkMode = mode;
    return old;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    Dc* d = AsDc(dc);
    // Failure is CLR_INVALID and not 0, since 0 is black and a valid former colour.
    if (!d) return CLR_INVALID;
    COLORREF old = d->bkColor;
    d->bkColor = color;
    return old;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    Dc* d = AsDc(dc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->textColor;
    d->textColor = color;
    return old;
}

namespace {

// Files one drawn text with the DC's colour and font of that moment. The window history and the
// global list take it even if nothing of it shows; the landed list takes only a text with a
// visible part.
void RecordText(Dc* d, int x, int y, std::u16string text, const RECT& clip) {
    plat::TextDraw t;
    t.x = x;
    t.y = y;
    t.text = std::move(text);
    t.color = d->textColor;
    t.height = FontHeight(d);
    // The box is cut to clip and can come out inverted when the text lies outside it; the test
    // before the landed list rejects such a box.
    t.box = RECT{std::max(x, static_cast<int>(clip.left)), std::max(y, static_cast<int>(clip.top)),
                 std::min(x + plat::TextWidth(t.height, t.text), static_cast<int>(clip.right)),
                 std::min(y + t.height, static_cast<int>(clip.bottom))};
    if (d->font) {
        t.face = d->font->font.lfFaceName;
        t.bold = d->font->font.lfWeight >= FW_BOLD;
    }
    if (d->window) g_surfaces[d->window].texts.push_back(t);
    // Only the part inside the surface shows; a text wholly outside it lands nowhere.
    RECT shown = t.box;
    if (const plat::Bitmap* target = Target(d)) {
        shown.left = std::max(shown.left, LONG{0});
        shown.top = std::max(shown.top, LONG{0});
        shown.right = std::min(shown.right, static_cast<LONG>(target->width));
        shown.bottom = std::min(shown.bottom, static_cast<LONG>(target->height));
    }
    if (auto* landed = Landed(d); landed && shown.left < shown.right && shown.top < shown.bottom) {
        plat::TextDraw inside = t;
        inside.box = shown;
        landed->push_back(std::move(inside));
    }
    g_allTexts.push_back(std::move(t));
}

// A negative length means the text is zero-terminated; a null text counts as empty.
std::u16string TextOf(LPCWSTR text, int len) {
    if (!text) return {};
    if (len < 0) return std::u16string(text);
    return std::u16string(text, static_cast<std::size_t>(len));
}

}  // namespace

namespace {

// Draws a string into the box the fixed metrics give it: the background
// first in opaque mode, then the glyphs, both inside clip.
void PaintText(Dc* d, int x, int y, std::u16string_view text, const RECT& clip) {
    plat::Bitmap* b = Target(d);
    if (!b) return;
    const int h = FontHeight(d);
    const RECT box{std::max(x, static_cast<int>(clip.left)), std::max(y, static_cast<int>(clip.top)),
                   std::min(x + plat::TextWidth(h, text), static_cast<int>(clip.right)),
                   std::min(y + h, static_cast<int>(clip.bottom))};
    // In any other mode the glyphs go straight onto what is already there.
    if (d->bkMode == OPAQUE)
        for (int py = box.top; py < box.bottom; ++py)
            for (int px = box.left; px < box.right; ++px) Put(b, px, py, d->bkColor);
    plat::GlyphStyle style;
    style.height = h;
    style.bold = d->font && d->font->font.lfWeight >= FW_BOLD;
    style.color = d->textColor;
    // Gets the uncut x and y, so a clipped text keeps its glyphs in place and loses only the parts
    // outside clip.
    plat::RasterText(*b, x, y, text, style, clip);
}

}  // namespace

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int len) {
    Dc* d = AsDc(dc);
    if (!d) return FALSE;
    std::u16string s = TextOf(text, len);
    PaintText(d, x, y, s, kNoClip);
    // Must follow PaintText, as the string is moved away here.
    RecordText(d, x, y, std::move(s), kNoClip);
    return TRUE;
}

// Lays the text out as one line, without wrapping. With DT_CALCRECT it only sets the rectangle's
// right and bottom to the measured size and draws nothing.
int DrawTextW(HDC dc, LPCWSTR text, int len, RECT* rect, UINT format) {
    Dc* d = AsDc(dc);
    if (!d || !rect) return 0;
    std::u16string s = TextOf(text, len);
    int h = FontHeight(d);
    int w = plat::TextWidth(h, s);
    if (format & DT_CALCRECT) {
        rect->right = rect->left + w;
        rect->bottom = rect->top + h;
        return h;
    }
    int x = rect->left;
    // Four ASCII letters at height 12 are 24 wide, so in a rectangle from 0 to 100 they start at
    // 38. DT_RIGHT is tested later and wins over DT_CENTER, giving 76.
    if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - w) / 2;
    if (format & DT_RIGHT) x = rect->right - w;
    int y = rect->top;
    if ((format & DT_VCENTER) && (format & DT_SINGLELINE))
        y = rect->top + (rect->bottom - rect->top - h) / 2;
    // Also becomes the recorded box's limit, so a cut text is reported with its cut extent.
    const RECT clip = (format & DT_NOCLIP) ? kNoClip : *rect;
    PaintText(d, x, y, s, clip);
    RecordText(d, x, y, std::move(s), clip);
    return h;
}

// Uses the same metrics as the drawing calls, so the size equals the box a text will take.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int len, SIZE* size) {
    Dc* d = AsDc(dc);
    if (!d || !size) return FALSE;
    int h = FontHeight(d);
    size->cx = plat::TextWidth(h, TextOf(text, len));
    size->cy = h;
    return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* tm) {
    Dc* d = AsDc(dc);
    if (!d || !tm) return FALSE;
    int h = FontHeight(d);
    tm->tmHeight = h;
    // Taken as the remainder, so that ascent and descent add up to the height whatever the
    // rounding: 15 gives 12 + 3.
    tm->tmAscent = h - h / 4;
    tm->tmDescent = h / 4;
    tm->tmAveCharWidth = h / 2;
    tm->tmMaxCharWidth = h;
    return TRUE;
}
