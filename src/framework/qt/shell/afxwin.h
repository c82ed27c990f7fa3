#pragma once
// Everything of the framework for an application: the core and the Qt shell classes.

#include "afx.h"
#include "afxres.h"
#include "appearance.h"
#include "bars.h"
#include "dialog.h"
#include "doctempl.h"
#include "filedialog.h"
#include "frame.h"
#include "lockkeys.h"
#include "mdichild.h"
#include "mdiframe.h"
#include "recentfiles.h"
#include "resources.h"
#include "trace.h"
#include "winapp.h"
