/*
 * Passes the template id and parent straight on to CDialog.
 */
#include "hosts/ondise/controls/PanelWnd.h"

CPanelWnd::CPanelWnd(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
