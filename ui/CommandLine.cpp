/*
 * Turns the raw argument list into either a folder to open or a text and exit status to end with.
 * Help is answered first, then version, then faults, and a folder is filled in only when none of
 * these applied. Nothing is printed and the process is not ended here: the caller acts on the
 * returned struct. The folder rule is a function of its own, so a path from elsewhere can be
 * resolved the same way.
 */
#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "platform/NativePath.h"

using namespace tarvelin;

namespace {

// Qt's own GUI options, taken by the application object after this parse.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"display", true},         {"geometry", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"style", true},
    {"stylesheet", true},      {"session", true},
    {"widgetcount", false},    {"reverse", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},
};

}  // namespace

ViewerArguments ParseViewerArguments(const QStringList& arguments) {
    const QString program =
        arguments.isEmpty() ? QString("townmap") : QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    // "-style fusion" is one option with its value, as Qt reads it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QString::fromUtf8("Shows the city plan: pan and zoom, the names of buildings and roads, "
                          "find a street or a building."));
    const QCommandLineOption help({"h", "help"}, "Displays this help.");
    const QCommandLineOption version({"v", "version"}, "Displays version information.");
    parser.addOption(help);
    parser.addOption(version);
    // Qt's options must be known to this parser too: otherwise "-platform offscreen" would be an
    // unknown option and "offscreen" would count as a map folder.
    for (const QtOption& o : kQtOptions) {
        QCommandLineOption option(o.name, "Qt", o.takesValue ? "value" : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(
        "FOLDER", "The map folder to open; by default the folder \"Tarvelin\" beside the program.",
        "[FOLDER]");

    ViewerArguments result;
    // parse() reports failure by its result, where process() would print and exit by itself.
    const bool parsed = parser.parse(arguments);
    // Help and version answer even beside a fault elsewhere on the line.
    if (parser.isSet(help)) {
        // Usage names the program as it was called, with or without an application.
        QString text = parser.helpText();
        // A failed search gives -1 + 7 = 6, so the test for at least 7 means "Usage: " was found;
        // otherwise the text stays as it is.
        const qsizetype from = text.indexOf("Usage: ") + 7, to = text.indexOf(" [options]");
        if (from >= 7 && to > from) text.replace(from, to - from, program);
        result.Output = text;
        result.ExitStatus = 0;
        return result;
    }
    if (parser.isSet(version)) {
        result.Output = program + " " + TARVELIN_VERSION + "\n";
        result.ExitStatus = 0;
        return result;
    }
    QString fault;
    // A parse error takes precedence over the count of folders, so one fault is reported at a
    // time.
    if (!parsed)
        fault = parser.errorText();
    else if (parser.positionalArguments().size() > 1)
        fault = "Only one map folder can be opened, got " +
                QString::number(parser.positionalArguments().size()) + ".";
    if (!fault.isEmpty()) {
        result.Error = program + ": " + fault + " See " + program + " --help.\n";
        result.ExitStatus = 2;
        return result;
    }
    // Without a folder argument DataFolder stays empty, which stands for the default folder.
    if (!parser.positionalArguments().isEmpty())
        result.DataFolder = MapFolderOf(PathOfText(parser.positionalArguments().first()));
    return result;
}

std::filesystem::path MapFolderOf(const std::filesystem::path& named) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(named, ec);
    if (ec) absolute = named;
    // Anything but a regular file comes back as the path itself, a missing one included, so
    // existence is left to the caller to check. "maps/a.txt" opened from /home gives /home/maps.
    if (std::filesystem::is_regular_file(absolute, ec)) return absolute.parent_path();
    return absolute;
}
