// Opening, rebuilding and saving a track, and writing an output file, for every command.

#include "afx.h"
#include "cli.h"

#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

#include "TrackBody.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

// A headless run has nobody to close a message box: the save's "Num : " box and any other
// are dropped. What a command reports it prints itself, from the document.
class CQuietSink : public CMessageSink {
public:
    CQuietSink() : m_pPrevious(AfxSetMessageSink(this)) {}
    ~CQuietSink() override { AfxSetMessageSink(m_pPrevious); }
    int Show(const CString&, const CString&, UINT) override { return IDOK; }

private:
    CMessageSink* m_pPrevious;
};

} // namespace

void OpenTrack(CVantrelDoc& doc, const std::string& path)
{
    CQuietSink sink;
    if (!doc.OnOpenDocument(path.c_str()))
        throw CommandError(path + ": " + doc.GetLastErrorReason().str());
}

void OpenAndRebuild(CVantrelDoc& doc, const std::string& path, bool tunnels)
{
    OpenTrack(doc, path);
    TrackSwitches switches;
    switches.bTunnel = tunnels;
    CTrackBody::RebuildTrack(doc, switches);
}

namespace {

// The error of a refused output; a read-only file names the option that replaces it.
CommandError OutputError(const std::string& path, const CString& reason)
{
    std::string text = path + ": " + reason.str();
    if (reason == CFileException(CFileException::readOnly).GetErrorMessage())
        text += " (--force replaces it)";
    return CommandError(text);
}

} // namespace

bool IsStreamOutput(const std::string& path)
{
    if (path.starts_with("/dev/") || path.starts_with("/proc/self/fd/"))
        return true;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    struct stat out;
    return !S_ISREG(st.st_mode) ||
           (::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == st.st_dev && out.st_ino == st.st_ino);
}

void SaveTrack(CVantrelDoc& doc, const std::string& path, bool force)
{
    // The count goes beside the track, never into it.
    std::ostream& report = IsStreamOutput(path) ? std::cerr : std::cout;
    {
        CQuietSink sink;
        doc.SetSaveIntoDevices(TRUE); // /dev/stdout and pipes are outputs too
        doc.SetReplaceReadOnly(force);
        if (!doc.OnSaveDocument(path.c_str()))
            throw OutputError(path, doc.GetLastErrorReason());
    }
    report << "Num : " << doc.m_nSamples << "\n";
}

void WriteOutput(const std::string& path, const void* data, size_t size, bool force)
{
    CSaveFile out;
    CFileException fe;
    bool ok = out.Open(path.c_str(), &fe, FALSE, force);
    if (ok) {
        try {
            out.GetFile().Write(data, static_cast<UINT>(size));
        } catch (const CFileException& e) {
            fe = e;
            ok = false;
        }
    }
    if (ok)
        ok = out.Commit(&fe);
    if (!ok) {
        out.Cancel();
        throw OutputError(path, fe.GetErrorMessage());
    }
}

} // namespace vantrel::cli
