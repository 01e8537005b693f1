// make-splash OUT.jpg [ICON.png]: draws the splash screen's picture and
// stores it as JPEG, the form in which the program carries it; and the
// program's icon for the desktop entry.

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "platform/JpegImage.h"
#include "resources/Pictures.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make-splash OUT.jpg [ICON.png]\n");
        return 2;
    }
    if (argc == 3 && !ProgramIcon(128).save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "make-splash: cannot write %s\n", argv[2]);
        return 1;
    }
    const QByteArray jpeg = EncodeJpeg(SplashPicture(), 90);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (jpeg.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size()) {
        std::fprintf(stderr, "make-splash: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
