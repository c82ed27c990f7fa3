#pragma once
// What both fuzz targets share: one offscreen GUI application for the process, a check that
// stops the run on a broken promise, and the invariants every repaint must leave behind.

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "vantrelDoc.h"

// A failed check aborts, so libFuzzer keeps the input as a crash and the corpus replay test
// fails with the message.
#define FUZZ_CHECK(cond)                                                                              \
    do {                                                                                              \
        if (!(cond)) {                                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);              \
            std::abort();                                                                             \
        }                                                                                             \
    } while (0)

// Text needs fonts, and fonts need a GUI application; the offscreen platform keeps it off any
// display. Made on the first input and kept for the process, as creating one per input would
// cost more than the input itself.
inline void EnsureGuiApp()
{
    static std::unique_ptr<QGuiApplication> app = [] {
        // Qt's start-up chatter (no runtime folder and the like) would drown the fuzzer's log.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "qt: %s\n", qPrintable(msg));
        });
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "vantrel-fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

// The promises of a repaint: n path points, 4n corners.
inline void CheckGeometry(const CVantrelDoc& doc)
{
    FUZZ_CHECK(doc.m_nSamples >= 0);
    FUZZ_CHECK(doc.m_aPathPoints.GetSize() == doc.m_nSamples);
    FUZZ_CHECK(doc.m_aEdgeVertices.GetSize() == 4 * doc.m_nSamples);
}
