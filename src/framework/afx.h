#pragma once
// Everything of the framework core in one include.

#include "afxdefs.h"
#include "archive.h"
#include "carray.h"
#include "cmdui.h"
#include "crt.h"
#include "cstring.h"
#include "document.h"
#include "geometry.h"
#include "msgbox.h"
#include "object.h"
#include "savefile.h"
#include "truncate.h"
#include "view.h"
#include "wnd.h"
