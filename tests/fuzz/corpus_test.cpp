// Replays every file of a fuzz target's corpus through the target's entry point. A failed
// check inside the target aborts the process, naming the file last printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The suite is named after the target (OpenTrackCorpus, PointsCorpus).
TEST(VANTREL_FUZZ_SUITE, EveryFileRunsClean)
{
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(VANTREL_FUZZ_CORPUS))
        if (e.is_regular_file())
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no corpus in " << VANTREL_FUZZ_CORPUS;
    for (const auto& file : files) {
        std::fprintf(stderr, "corpus file %s\n", file.filename().c_str());
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0) << file;
    }
}
