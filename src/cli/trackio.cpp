// Opening, rebuilding and saving a track, and writing an output file, for every command.

#include "afx.h"
#include "cli.h"

#include <iostream>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

#include "TrackBody.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

// A headless run has nobody to close a message box: the save's "Num : " box and any other
// are dropped. What a command reports it prints itself, from the document. Threads checking
// tracks side by side share one: the first in puts it up, the last out takes it down, so no
// thread changes the sink while another may show a box.
class CQuietSink {
public:
    CQuietSink()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        if (s_nUsers++ == 0)
            s_pPrevious = AfxSetMessageSink(&s_sink);
    }
    ~CQuietSink()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        if (--s_nUsers == 0)
            AfxSetMessageSink(s_pPrevious);
    }
    CQuietSink(const CQuietSink&) = delete;
    CQuietSink& operator=(const CQuietSink&) = delete;

private:
    struct CDropAll : CMessageSink {
        int Show(const CString&, const CString&, UINT) override { return IDOK; }
    };
    static inline std::mutex s_mutex;
    static inline int s_nUsers = 0;
    static inline CMessageSink* s_pPrevious = nullptr;
    static inline CDropAll s_sink;
};

} // namespace

void OpenTrack(CVantrelDoc& doc, const std::string& path)
{
    CQuietSink sink;
    if (!doc.OnOpenDocument(path.c_str()))
        throw CommandError(path + ": " + doc.GetLastErrorReason().str());
}

void RebuildBody(CVantrelDoc& doc, bool tunnels)
{
    TrackSwitches switches;
    switches.bTunnel = tunnels;
    CTrackBody::RebuildTrack(doc, switches);
}

void OpenAndRebuild(CVantrelDoc& doc, const std::string& path, bool tunnels)
{
    OpenTrack(doc, path);
    RebuildBody(doc, tunnels);
}

void SaveRebuilt(CVantrelDoc& doc, const std::string& path, bool tunnels, bool force)
{
    RebuildBody(doc, tunnels);
    SaveTrack(doc, path, force);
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
