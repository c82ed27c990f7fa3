/*
 * Holds one process-wide translator pointer and passes texts through it, falling back to the text
 * itself.
 */
#include "translate.h"

#include <atomic>

namespace {
std::atomic<AfxTranslatorFn> g_pfnTranslator{nullptr};
}

void AfxSetTranslator(AfxTranslatorFn pfn) { g_pfnTranslator = pfn; }

const char* AfxTranslate(const char* context, const char* text)
{
    // Loaded once, so the null check and the call use the same pointer.
    const AfxTranslatorFn pfn = g_pfnTranslator;
    if (!pfn || !text || !*text)
        return text;
    const char* translated = pfn(context, text);
    return translated ? translated : text;
}
