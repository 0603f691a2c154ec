/*
 * Links a window to its parent, gives it its properties and adds it to the parent, and only then
 * creates children, passing each one's index in the resource.
 */
#include "tavrin/WindowCreate.h"

void CreateModuleWindow(XWindow* window, CPlexarHelper* helper, XWindow* parent, IResObject* res,
                        int id, bool withChildren) {
    window->SetParent(parent);
    if (helper) helper->CreateStockProperty(window, res, id);
    if (parent) parent->AddWindow(window);
    if (!withChildren || !helper || !res) return;
    for (int i = 0; i < res->GetChildCount(); ++i) {
        if (IResObject* child = res->GetChildObject(i))
            helper->CreateXWindow(window, child, i, nullptr);
    }
}
