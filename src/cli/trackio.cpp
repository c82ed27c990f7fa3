// Opening, rebuilding and saving a track, and writing an output file, for every command.

#include "afx.h"
#include "cli.h"

#include <iostream>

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

void SaveTrack(CVantrelDoc& doc, const std::string& path)
{
    {
        CQuietSink sink;
        doc.SetSaveIntoDevices(TRUE); // /dev/stdout and pipes are outputs too
        if (!doc.OnSaveDocument(path.c_str()))
            throw CommandError(path + ": " + doc.GetLastErrorReason().str());
    }
    std::cout << "Num : " << doc.m_nSamples << "\n";
}

void WriteOutput(const std::string& path, const void* data, size_t size)
{
    CSaveFile out;
    CFileException fe;
    bool ok = out.Open(path.c_str(), &fe);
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
        throw CommandError(path + ": " + fe.GetErrorMessage().str());
    }
}

} // namespace vantrel::cli
