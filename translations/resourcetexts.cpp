// Writes every text of the editor's resources (string table, menus, dialog templates) and of
// vantrel-cli's command table (summaries and helps) as translation marks in C++, for lupdate
// to collect beside the sources: the tables hold their English plainly, and the programs
// translate each as they look it up.

#include <cstdio>
#include <set>
#include <string>

#include "cli.h"
#include "resource.h"

namespace {

std::string Quoted(const CString& text)
{
    std::string out = "\"";
    for (const char* p = text; *p; p++) {
        switch (*p) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += *p;
        }
    }
    return out + "\"";
}

void AddMenu(const std::vector<CMenuItemRes>& items, std::set<std::string>& texts)
{
    for (const CMenuItemRes& item : items) {
        if (!item.text.IsEmpty())
            texts.insert(Quoted(item.text));
        AddMenu(item.items, texts);
    }
}

} // namespace

int main()
{
    const CResourceSet& res = VantrelResources();
    std::set<std::string> texts;
    // The program's and the document type's names are not translated.
    const std::set<UINT> names = {IDR_MAINFRAME, IDR_TRACKTYPE, AFX_IDS_APP_TITLE};
    for (const auto& [nID, text] : res.strings)
        if (!names.contains(nID) && !text.IsEmpty())
            texts.insert(Quoted(text));
    for (const auto& [nID, menu] : res.menus)
        AddMenu(menu, texts);
    for (const auto& [nID, dialog] : res.dialogs) {
        if (!dialog.caption.IsEmpty())
            texts.insert(Quoted(dialog.caption));
        for (const CDialogItemRes& item : dialog.items)
            if (!item.text.IsEmpty())
                texts.insert(Quoted(item.text));
    }
    std::set<std::string> commandTexts;
    for (const vantrel::cli::Command* c : vantrel::cli::AllCommands()) {
        commandTexts.insert(Quoted(c->summary));
        commandTexts.insert(Quoted(c->help));
    }
    std::printf("// Generated from the editor's resources for lupdate; not compiled.\n");
    for (const std::string& text : texts)
        std::printf("QT_TRANSLATE_NOOP(\"%s\", %s)\n", kResourceContext, text.c_str());
    for (const std::string& text : commandTexts)
        std::printf("QT_TRANSLATE_NOOP(\"%s\", %s)\n", vantrel::cli::kTextContext, text.c_str());
    return 0;
}
