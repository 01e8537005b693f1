// tarvelin-render DIR --size WxH [--view SCALE,OFFX,OFFY] [--select LAYER,INDEX] [--ratio R]
//                 [--depth 16|24] -o OUT.png
// Renders the map of DIR as the viewer shows it on a map image of that size
// and writes the image. Prints the view after clamping as JSON.

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <optional>
#include <string>

#include "model/MapLoader.h"
#include "platform/Screen.h"
#include "render/MapDisplay.h"
#include "render/View.h"
#include "search/Directory.h"
#include "search/Selection.h"
#include "tools/common/GuardedMain.h"
#include "tools/common/Json.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tarvelin-render DIR --size WxH [--view SCALE,OFFX,OFFY] "
                 "[--select LAYER,INDEX] [--depth 16|24] [--ratio R] -o OUT.png\n");
    return 2;
}

// The largest image side, in device pixels: beyond it the buffers alone
// would take gigabytes.
constexpr int kLargestSide = 16384;

int Run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
    return GuardedMain("tarvelin-render", [&] { return Run(argc, argv); });
}

namespace {

int Run(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();

    QString dir, out, selectLayer;
    int width = 0, height = 0, depth = 24, selectIndex = -1;
    double ratio = 1;
    std::optional<double> viewScale;
    int viewX = 0, viewY = 0;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--size" && hasValue) {
            const QStringList wh = args[++i].split('x');
            if (wh.size() != 2) return Usage();
            width = wh[0].toInt();
            height = wh[1].toInt();
        } else if (a == "--view" && hasValue) {
            const QStringList v = args[++i].split(',');
            bool ok1 = false, ok2 = false, ok3 = false;
            if (v.size() != 3) return Usage();
            viewScale = v[0].toDouble(&ok1);
            viewX = v[1].toInt(&ok2);
            viewY = v[2].toInt(&ok3);
            if (!ok1 || !ok2 || !ok3) return Usage();
        } else if (a == "--select" && hasValue) {
            const QStringList v = args[++i].split(',');
            bool ok = false;
            if (v.size() != 2) return Usage();
            selectLayer = v[0];
            selectIndex = v[1].toInt(&ok);
            if (!ok) return Usage();
        } else if (a == "--ratio" && hasValue) {
            bool ok = false;
            ratio = args[++i].toDouble(&ok);
            if (!ok || !(ratio >= 0.5 && ratio <= 4)) return Usage();
        } else if (a == "--depth" && hasValue) {
            depth = args[++i].toInt();
            if (depth != 16 && depth != 24) return Usage();
        } else if (a == "-o" && hasValue) {
            out = args[++i];
        } else if (!a.startsWith('-') && dir.isEmpty()) {
            dir = a;
        } else {
            return Usage();
        }
    }
    if (dir.isEmpty() || out.isEmpty() || width <= 0 || height <= 0) return Usage();
    if (width * ratio > kLargestSide || height * ratio > kLargestSide) {
        std::fprintf(stderr,
                     "tarvelin-render: an image of %d x %d at ratio %g is refused: at most %d "
                     "device pixels on a side\n",
                     width, height, ratio, kLargestSide);
        return 2;
    }

    MapLoad load = LoadMap(dir.toStdString(), nullptr);
    const MapLoadReport& report = load.Report;
    if (report.LoadError) std::fprintf(stderr, "tarvelin-render: %s\n", report.LoadError->c_str());
    for (const auto& m : report.DataCheckMessages)
        std::fprintf(stderr, "tarvelin-render: %s\n", m.c_str());
    for (const auto& m : report.StyleWarnings)
        std::fprintf(stderr, "tarvelin-render: warning: %s\n", m.c_str());

    MapDisplay display;
    display.SetMap(std::make_shared<const TownMap>(std::move(load.Map)));
    const TownMap& map = display.Map();
    const QSize image(width, height);
    display.SetImageSize(image);
    if (viewScale)
        display.CurrentView = {*viewScale, viewX, viewY};
    else  // a first run: nothing stored
        display.CurrentView = FitWholeMap(View{}, map, image);
    display.SetUpBuffers(depth, image, ScreenLogicalDpi(), ratio);
    if (selectIndex >= 0) {
        const TLayer* layer = FindLayer(map, selectLayer.toStdString());
        if (!layer || selectIndex >= static_cast<int>(layer->Figures.size()) ||
            selectIndex >= static_cast<int>(layer->Names.size())) {
            std::fprintf(stderr, "tarvelin-render: no figure %d in layer %s\n", selectIndex,
                         qPrintable(selectLayer));
            return 1;
        }
        SelectByName(display.Selection, *layer, selectIndex);
    }
    display.RenderMap();
    display.ShowView();
    if (!display.ImagePicture().Image().save(out)) {
        std::fprintf(stderr, "tarvelin-render: cannot write %s\n", qPrintable(out));
        return 1;
    }
    const View& view = display.CurrentView;
    JsonWriter j;
    j.BeginObject();
    j.Key("scale").Double(view.Scale);
    j.Key("off_x").Int(view.GlobalOffX);
    j.Key("off_y").Int(view.GlobalOffY);
    j.Key("drawn").Int(static_cast<int64_t>(display.DrawnFigures().size()));
    j.Key("selected").Int(static_cast<int64_t>(display.Selection.size()));
    j.EndObject();
    std::printf("%s\n", j.str().c_str());
    // The picture is written all the same, but a map that did not load
    // cleanly is a failure for whoever scripts this.
    return report.LoadError || !report.DataCheckMessages.empty() ? 1 : 0;
}

}  // namespace
