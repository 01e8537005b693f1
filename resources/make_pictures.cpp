// Draws the pictures the build stores as files:
//   make-pictures splash OUT_DIR       the splash screen's picture as JPEG, the
//                                      form in which the program carries it, at
//                                      one and two device pixels to the pixel
//                                      (splash.jpg, splash@2x.jpg);
//   make-pictures icons OUT_DIR SIZE...  the program's icon for the desktop at
//                                      each size (SIZExSIZE/townmap.png).

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "platform/JpegImage.h"
#include "resources/Pictures.h"

using namespace tarvelin;

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    return !bytes.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString what = argc > 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (what != "splash" && what != "icons") {
        std::fprintf(stderr, "usage: make-pictures splash OUT_DIR | icons OUT_DIR SIZE...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QString failed;
    if (what == "splash")
        for (const auto& [name, ratio] : {std::pair{"splash.jpg", 1.0}, {"splash@2x.jpg", 2.0}})
            if (!WriteFile(out.filePath(name), EncodeJpeg(SplashPicture(ratio), 90)))
                failed = out.filePath(name);
    for (int i = 3; i < argc && what == "icons"; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString folder = out.filePath(QString("%1x%1").arg(size));
        if (size <= 0 || !QDir().mkpath(folder) ||
            !ProgramIcon(size).save(QDir(folder).filePath("townmap.png")))
            failed = folder + "/townmap.png";
    }
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "make-pictures: cannot write %s\n", qPrintable(failed));
        return 1;
    }
    return 0;
}
