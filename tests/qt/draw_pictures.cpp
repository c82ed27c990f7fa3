// Draws one random track in its three pictures and writes them as PNG files, along with
// an 800 x 600 view widget in both mapping modes, to check them by eye:
//   draw_pictures <folder> [seed]

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "qtdc.h"
#include "vantrelView.h"
#include "viewwidget.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_pictures <folder> [seed]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                   : static_cast<unsigned>(std::time(nullptr));

    CVantrelDoc doc;
    CSplinesView view;
    doc.AddView(&view);
    crt::srand(seed);
    doc.OnNewDocument();
    view.OnInitialUpdate();
    view.SetDetachedClientSize(CSize(400, 400));

    CQtMemoryDC target;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&target, 400, 400);
    target.SelectObject(&bitmap);

    const char* names[] = {"front", "top", "3d"};
    for (int mode = 0; mode < 3; mode++) {
        view.n_mView = mode;
        view.SetupControlPoints();
        view.OnDraw(&target);
        const QString path = folder + QStringLiteral("/%1.png").arg(QLatin1String(names[mode]));
        if (!target.GetImage().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    view.n_mView = 0;
    view.SetupControlPoints();
    CViewWidget widget(&view);
    widget.resize(800, 600);
    for (int mapMode : {MM_ISOTROPIC, MM_ANISOTROPIC}) {
        view.m_nMapMode = mapMode;
        widget.grab(); // the first paint sets the picture's extent for the erase of the next
        const QString path =
            folder + (mapMode == MM_ISOTROPIC ? QStringLiteral("/widget-iso.png") : QStringLiteral("/widget-aniso.png"));
        widget.grab().save(path);
    }
    std::printf("seed %u: %d samples\n", seed, doc.m_nSamples);
    return 0;
}
