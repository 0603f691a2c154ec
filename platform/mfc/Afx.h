// The framework classes the modules derive from, in one include.
#pragma once

#include "mfc/Dialog.h"
#include "mfc/String.h"
#include "mfc/WinApp.h"
#include "mfc/Wnd.h"
