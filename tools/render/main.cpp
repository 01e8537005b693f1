// tarvelin-render DIR --size WxH [--view SCALE,OFFX,OFFY] [--select LAYER,INDEX] [--ratio R]
//                 [--depth 16|24] [--overlays] -o OUT.png
// Renders the map of DIR as the viewer shows it on a map image of that size
// and writes the image. Prints the view after clamping as JSON.

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "model/MapLoader.h"
#include "platform/LabelSprites.h"
#include "platform/MapDescription.h"
#include "platform/NativePath.h"
#include "platform/PngWriter.h"
#include "platform/ProgramTrace.h"
#include "platform/Screen.h"
#include "render/FigureDrawing.h"
#include "render/MapDisplay.h"
#include "render/MapOverlays.h"
#include "render/View.h"
#include "search/Directory.h"
#include "search/Selection.h"
#include "tools/common/CommandLine.h"
#include "tools/common/GuardedMain.h"
#include "tools/common/Json.h"

using namespace tarvelin;

namespace {

// The largest image side, in device pixels: beyond it the buffers alone
// would take gigabytes.
constexpr int kLargestSide = 16384;

// Declared ahead so that main can call it from above its definition.
int Run(int argc, char** argv);

// Writes the picture in the format the file's suffix names ("png", "jpg"),
// to the file the path's own bytes name: Qt would open it by a name that
// loses a byte outside UTF-8.
bool SavePicture(const QImage& picture, const std::filesystem::path& file) {
    // Drops the dot and the case: ".JPG" becomes "jpg". A path without a suffix leaves this empty,
    // which the test below turns into a failure.
    const QByteArray format = QByteArray::fromStdString(file.extension().string()).mid(1).toLower();
    QByteArray bytes;
    // Encodes into memory first. The file is opened, and so truncated, only once the encoding has
    // succeeded; a format Qt cannot write leaves an existing file as it was.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format.isEmpty() || !picture.save(&buffer, format.constData())) return false;
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.constData(), bytes.size());
    // The flush brings out a write error still hidden in the stream's buffer. A failed open or
    // write shows here as well, since the stream keeps its failed state.
    return static_cast<bool>(stream.flush());
}

}  // namespace

int main(int argc, char** argv) {
    return GuardedMain("tarvelin-render", [&] { return Run(argc, argv); });
}

namespace {

// Checks the whole command line first, then loads the map, sets the display up, draws, writes the
// picture and prints the view. A map with load errors is still drawn; it only changes the exit
// status at the end.
int Run(int argc, char** argv) {
    // Stands before the display, which keeps a pointer to it, so that it is destroyed after the
    // display.
    ProgramTrace trace("tarvelin-render");
    ToolCommandLine command("tarvelin-render",
                            "Renders the map of a data folder as the viewer's map image shows it "
                            "at that size, without a display, writes the picture and prints the "
                            "view after clamping as JSON.\n"
                            "Exit status: 1 when the map does not load cleanly (the picture is "
                            "written all the same) or the picture cannot be written, 2 a wrong "
                            "command line.");
    QCommandLineParser& parser = command.parser();
    parser.addPositionalArgument("DIR", "The data folder: the five layers, and map.ini if any.");
    parser.addOptions({
        {"size", "The map image's size, logical pixels.", "WxH"},
        {"view",
         "The view: pixels per map unit and the image's top left corner in pixels; the whole "
         "map fitted without it.",
         "SCALE,OFFX,OFFY"},
        {"select", "Highlights the figure of that layer, as an info click does.", "LAYER,INDEX"},
        {"depth", "The buffers' colour depth, 16 or 24 bits.", "BITS", "24"},
        {"ratio", "Device pixels per logical pixel, 0.5 to 4.", "R", "1"},
        {"overlays", "Draws the map's credit and scale bar over it, as the viewer shows them."},
        {{"o", "output"}, "The picture to write (PNG, or as its suffix says).", "OUT.png"},
    });
    if (const auto status = command.Parse(argc, argv)) return *status;
    if (const auto status = command.CheckPositionals({"DIR"})) return *status;
    const std::filesystem::path dir = PathOfText(parser.positionalArguments().front());
    // Options to the parser, yet required here, so their absence is refused by hand.
    if (!parser.isSet("size")) return command.Refuse("missing --size WxH");
    if (!parser.isSet("output")) return command.Refuse("missing -o OUT.png");
    const std::filesystem::path out = PathOfText(parser.value("output"));

    const std::optional<QSize> image = SizeValue(parser.value("size"));
    if (!image) return command.RefuseValue("size", "WIDTHxHEIGHT in pixels");
    bool ok = false;
    const double ratio = parser.value("ratio").toDouble(&ok);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. Without the option the parser gives its default of 1.
    if (!ok || !(ratio >= 0.5 && ratio <= 4))
        return command.RefuseValue("ratio", "a number from 0.5 to 4");
    const int depth = parser.value("depth").toInt(&ok);
    if (!ok || (depth != 16 && depth != 24)) return command.RefuseValue("depth", "16 or 24");
    // Stays empty without --view, which later means the whole map fitted to the image.
    std::optional<View> requested;
    if (parser.isSet("view")) {
        const auto v = ViewValue(parser.value("view"));
        // A scale of NaN, infinity, 0 or below shows nothing: no view at all.
        if (!v || !std::isfinite(v->scale) || !(v->scale > 0))
            return command.RefuseValue("view", "SCALE,OFFX,OFFY with a scale above 0");
        requested = View{v->scale, v->offX, v->offY};
    }
    QString selectLayer;
    // Below zero means nothing to select. The option's own values are refused below zero, so the
    // later test for 0 or more tells whether --select was given.
    int selectIndex = -1;
    if (parser.isSet("select")) {
        // "roads,3" gives layer "roads" and index 3. Whether they exist can only be told once the
        // map is loaded.
        const QStringList v = parser.value("select").split(',');
        if (v.size() == 2) {
            selectLayer = v[0];
            selectIndex = v[1].toInt(&ok);
        }
        if (v.size() != 2 || !ok || selectIndex < 0)
            return command.RefuseValue("select", "LAYER,INDEX");
    }
    // The product is a double, so a huge size cannot overflow an int. 4096 at ratio 4 is 16384 and
    // passes; 5000 at ratio 4 is 20000 and is refused. Tested before the map is loaded or a buffer
    // made.
    if (image->width() * ratio > kLargestSide || image->height() * ratio > kLargestSide)
        return command.Refuse(QString("an image of %1 x %2 at ratio %3 is refused: at most %4 "
                                      "device pixels on a side")
                                  .arg(image->width())
                                  .arg(image->height())
                                  .arg(ratio)
                                  .arg(kLargestSide));

    // Drawing needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while this object is built, so the variable has to be set by now. A
    // platform the caller has chosen in the environment is kept.
    QGuiApplication app(argc, argv);
    // Shared by the font job, the loader and the display. It stands before the display, which
    // holds a pointer to it, and so outlives it.
    WorkerPool pool(WorkerPool::DefaultThreads());
    // The fonts are made ready while the map loads.
    std::future<void> fonts = pool.Start([] { PrepareLabelFont(kLabelFace); });
    // The report is used until the last line of Run, through a reference into load; only load.Map
    // is moved away below.
    MapLoad load = LoadMap(dir, nullptr, JobsOn(pool));
    const MapLoadReport& report = load.Report;
    // Not a reason to stop: the messages go to standard error, which keeps the JSON on standard
    // output apart, and the drawing goes on.
    if (report.LoadError) std::fprintf(stderr, "tarvelin-render: %s\n", report.LoadError->c_str());
    for (const auto& m : report.DataCheckMessages)
        std::fprintf(stderr, "tarvelin-render: %s\n", m.c_str());
    for (const auto& m : report.Warnings())
        std::fprintf(stderr, "tarvelin-render: warning: %s\n", m.c_str());

    MapDisplay display(&pool);
    display.SetTrace(&trace);
    // Hands the map over to the display. From here on it is read through display.Map(), as
    // load.Map has been moved from.
    display.SetMap(std::make_shared<const TownMap>(std::move(load.Map)));
    const TownMap& map = display.Map();
    display.SetImageSize(*image);
    // Without a view, as on a first run with nothing stored.
    display.SetView(requested ? *requested : FitWholeMap(View{}, map, *image));
    display.SetUpBuffers(depth, *image, ScreenLogicalDpi(), ratio);
    if (selectIndex >= 0) {
        const TLayer* layer = FindLayer(map, selectLayer.toStdString());
        // The index has to lie within the figures and within the names. The layer is tested first,
        // since the other two tests read through it.
        if (!layer || selectIndex >= static_cast<int>(layer->Figures.size()) ||
            selectIndex >= static_cast<int>(layer->Names.size())) {
            std::fprintf(stderr, "tarvelin-render: no figure %d in layer %s\n", selectIndex,
                         qPrintable(selectLayer));
            // Ends with 1 rather than 2, as the fault shows only against the loaded map; no
            // picture is written in this case.
            return 1;
        }
        FigureRefs selection;
        SelectByName(selection, *layer, selectIndex);
        display.SetSelection(std::move(selection));
    }
    // The label font has to be ready before anything is drawn with it.
    fonts.wait();
    display.RenderImageWindow();
    display.ShowView();
    // The view as the display holds it, not the one requested: this is what the overlays and the
    // JSON use.
    const View& view = display.CurrentView();
    const QImage& picture = display.ImagePicture().Image();
    // Stays empty without --overlays, since the description is then not read, and so gives no
    // warning.
    QString problem;
    const MapDescription description =
        parser.isSet("overlays") ? ReadMapDescription(dir, &problem) : MapDescription{};
    if (!problem.isEmpty())
        std::fprintf(stderr, "tarvelin-render: warning: %s\n", qPrintable(problem));
    // Without overlays this copies a QImage, which shares its pixels with the display's picture
    // instead of duplicating them.
    const QImage written =
        parser.isSet("overlays") ? ComposeMapPicture(picture, ratio, description, view) : picture;
    const bool png =
        out.extension().string().size() == 4 &&
        QString::fromStdString(out.extension().string()).compare(".png", Qt::CaseInsensitive) == 0;
    // A suffix of .png in either case goes to the PNG writer of its own; others go through Qt's
    // encoders by way of SavePicture.
    const bool saved = png ? WriteOpaquePng(written, out) : SavePicture(written, out);
    trace.Mark("picture written");
    if (!saved) {
        std::fprintf(stderr, "tarvelin-render: cannot write %s\n", out.c_str());
        return 1;
    }
    JsonWriter j;
    j.BeginObject();
    j.Key("scale").Double(view.Scale);
    j.Key("off_x").Int(view.GlobalOffX);
    j.Key("off_y").Int(view.GlobalOffY);
    j.Key("drawn").Int(static_cast<int64_t>(display.DrawnFigures().size()));
    j.Key("selected").Int(static_cast<int64_t>(display.Selection().size()));
    j.EndObject();
    std::printf("%s\n", j.str().c_str());
    // The picture is written all the same, but a map that did not load
    // cleanly is a failure for whoever scripts this.
    return report.LoadedCleanly() ? 0 : 1;
}

}  // namespace
