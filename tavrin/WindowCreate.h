// The creation sequence every window of the module shares.
#pragma once

#include "hosts/tavrin/plexar/CPlexarHelper.h"

// Gives window its resource's properties and id, adds it to parent (which
// then owns it) and, with withChildren, makes every child of the resource.
void CreateModuleWindow(XWindow* window, CPlexarHelper* helper, XWindow* parent, IResObject* res,
                        int id, bool withChildren);
