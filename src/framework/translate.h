#pragma once
// The texts a user reads, in the user's language. A program that has translations installs a
// translator at start; without one every text is itself, so the English texts stay as written.
// Formatted texts translate their format before the values go in.

#include "cstring.h"

// Returns the translation of text under context, or null when there is none.
using AfxTranslatorFn = const char* (*)(const char* context, const char* text);

void AfxSetTranslator(AfxTranslatorFn pfn);

// The translation of text under context, else text itself.
const char* AfxTranslate(const char* context, const char* text);
