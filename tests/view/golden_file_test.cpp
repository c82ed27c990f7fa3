// Recorded track files: each NAME.trk in tests/data/tracks is opened as the editor opens it,
// repainted once, and saved; the save must write NAME.saved.trk byte for byte. The pair holds
// every rounding of the file's arithmetic and of the track rebuild: a change in either shows
// up here as a changed byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "msgbox.h"
#include "null_dc.h"
#include "temp_dir.h"
#include "test_paths.h"
#include "vantrelView.h"

namespace {

// Where two files first differ, in the terms of the track file's layout.
std::string FirstDifference(const std::vector<unsigned char>& actual, const std::vector<unsigned char>& expected)
{
    const size_t n = std::min(actual.size(), expected.size());
    size_t i = 0;
    while (i < n && actual[i] == expected[i])
        i++;
    if (i == n && actual.size() == expected.size())
        return "";
    std::string where = "byte " + std::to_string(i);
    if (i == n) {
        where += " (one file ends there)";
    } else if (i < 144) {
        where += " (point " + std::to_string(i / 6) + ", word " + "XYZ"[(i % 6) / 2] + ")";
    } else {
        const size_t record = (i - 144) / 8;
        where += " (sample " + std::to_string(record / 4) + ", corner " + std::to_string(record % 4) + ", word " +
                 "XYZ-"[((i - 144) % 8) / 2] + ")";
    }
    return where + "; " + std::to_string(actual.size()) + " bytes written, " + std::to_string(expected.size()) +
           " recorded";
}

TEST(GoldenTrackFile, OpenRepaintSaveWritesTheRecordedBytes)
{
    const auto inputs = ListFiles(TestDataDir("tracks"), ".trk");
    int pairs = 0;
    for (const auto& input : inputs) {
        const std::string name = input.filename().string();
        if (name.ends_with(".saved.trk"))
            continue;
        SCOPED_TRACE(name);
        const std::filesystem::path recorded = input.parent_path() / (input.stem().string() + ".saved.trk");
        ASSERT_TRUE(std::filesystem::exists(recorded)) << recorded;

        CVantrelDoc doc;
        CSplinesView view;
        doc.AddView(&view);
        CMessageRecorder boxes;
        ASSERT_TRUE(doc.OnOpenDocument(input.c_str()));
        view.OnInitialUpdate();
        view.SetDetachedClientSize(CSize(400, 400));
        CNullDC dc;
        view.OnDraw(&dc);

        TempDir dir;
        const std::string saved = dir / name;
        ASSERT_TRUE(doc.OnSaveDocument(saved.c_str()));
        const std::vector<unsigned char> actual = TempDir::Read(saved);
        const std::string difference = FirstDifference(actual, TempDir::Read(recorded.string()));
        if (!difference.empty()) {
            const std::filesystem::path out = TestOutputDir("tracks") / name;
            TempDir::Write(out.string(), actual);
            ADD_FAILURE() << "the save differs from " << recorded << " at " << difference << "; it is written to "
                          << out;
        }
        doc.RemoveView(&view);
        pairs++;
    }
    EXPECT_GE(pairs, 1) << "no recorded track files in " << TestDataDir("tracks");
}

} // namespace
