#include "tools/common/CommandLine.h"

#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <string>

#include "platform/NativePath.h"

using namespace tarvelin;

ToolCommandLine::ToolCommandLine(const char* tool, const QString& description)
    : tool_(QString::fromUtf8(tool)),
      help_(parser_.addHelpOption()),
      version_(parser_.addVersionOption()) {
    QCoreApplication::setApplicationName(tool_);
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVELIN_VERSION));
    parser_.setApplicationDescription(description);
}

std::optional<int> ToolCommandLine::Parse(int argc, char** argv) {
    if (!parser_.parse(ArgumentTexts(argc, argv))) {
        // Qt's message is a sentence; here it is the middle of a line.
        QString problem = parser_.errorText().simplified();
        if (problem.endsWith('.')) problem.chop(1);
        if (!problem.isEmpty()) problem[0] = problem[0].toLower();
        return Refuse(problem);
    }
    // --help-all adds Qt's own options; none of them is the tools' business.
    if (parser_.isSet(help_) || parser_.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(HelpText(argc, argv)), stdout);
        return 0;
    }
    if (parser_.isSet(version_)) {
        std::printf("%s %s\n", qPrintable(tool_), TARVELIN_VERSION);
        return 0;
    }
    return std::nullopt;
}

QString ToolCommandLine::HelpText(int argc, char** argv) const {
    // The usage line names the program as it was started, which only an
    // application object tells the parser. The one made for it here would
    // take the user's locale for the whole process; the tool's stays. The
    // command line is read before the tool starts any thread.
    const std::string locale = std::setlocale(LC_ALL, nullptr);  // NOLINT(concurrency-mt-unsafe)
    QString text;
    {
        const QCoreApplication app(argc, argv);
        text = parser_.helpText();
    }
    std::setlocale(LC_ALL, locale.c_str());  // NOLINT(concurrency-mt-unsafe)
    return text;
}

std::optional<int> ToolCommandLine::CheckPositionals(const QStringList& required,
                                                     int optional) const {
    const QStringList given = parser_.positionalArguments();
    if (given.size() < required.size()) return Refuse("missing " + required[given.size()]);
    if (given.size() > required.size() + optional)
        return Refuse("unexpected argument '" + given[required.size() + optional] + "'");
    return std::nullopt;
}

int ToolCommandLine::Refuse(const QString& problem) const {
    std::fprintf(stderr, "%s: %s; see --help\n", qPrintable(tool_), qPrintable(problem));
    return 2;
}

int ToolCommandLine::RefuseValue(const QString& option, const QString& expected) const {
    return Refuse("--" + option + ": '" + parser_.value(option) + "' is not " + expected);
}

std::optional<QSize> SizeValue(const QString& text) {
    const QStringList parts = text.split('x');
    if (parts.size() != 2) return std::nullopt;
    bool okW = false, okH = false;
    const QSize size(parts[0].toInt(&okW), parts[1].toInt(&okH));
    if (!okW || !okH || size.width() <= 0 || size.height() <= 0) return std::nullopt;
    return size;
}

std::optional<ViewOption> ViewValue(const QString& text) {
    const QStringList v = text.split(',');
    if (v.size() != 3) return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = false;
    const ViewOption view{v[0].toDouble(&ok1), v[1].toInt(&ok2), v[2].toInt(&ok3)};
    if (!ok1 || !ok2 || !ok3) return std::nullopt;
    return view;
}
