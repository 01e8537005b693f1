#pragma once

// What the command-line tools share of their command lines, parsed with
// QCommandLineParser: --help and --version, answered on standard output with
// status 0, and the one line on standard error for a bad argument, which
// names the tool and the problem and points to --help, with status 2.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class ToolCommandLine {
  public:
    // `tool`: the program's name, as it begins every line on standard error.
    // `description`: what the tool does, shown under the usage line of --help.
    ToolCommandLine(const char* tool, const QString& description);

    // The parser, to add the tool's own options and positional arguments to.
    QCommandLineParser& parser() { return parser_; }

    // Parses the command line. Returns the exit status when the tool is to
    // stop at once: 0 after --help or --version, 2 after an unknown option or
    // a missing value; nothing when the tool goes on. Needs no application
    // object: the tool makes its own after this, so that a GUI application's
    // start-up warnings never join the answer.
    std::optional<int> Parse(int argc, char** argv);

    // Refuses positional arguments other than `required` (their names, as
    // the help shows them) followed by up to `optional` more: "missing
    // OUT_DIR", "unexpected argument 'x'". Returns 2 then, else nothing.
    std::optional<int> CheckPositionals(const QStringList& required, int optional = 0) const;

    // Writes "<tool>: <problem>; see --help" on standard error, returns 2.
    int Refuse(const QString& problem) const;
    // Refuses the value given to `option`, saying what was expected:
    // "--size: '12' is not WIDTHxHEIGHT".
    int RefuseValue(const QString& option, const QString& expected) const;

  private:
    QString HelpText(int argc, char** argv) const;

    QString tool_;
    QCommandLineParser parser_;
    QCommandLineOption help_, version_;
};

// "WIDTHxHEIGHT", both whole and positive: 1920x1080. Nothing otherwise.
std::optional<QSize> SizeValue(const QString& text);

// "SCALE,OFFX,OFFY", a view as --view takes it: pixels per map unit and the
// image's top left corner in pixels. Nothing otherwise.
struct ViewOption {
    double scale;
    int offX, offY;
};
std::optional<ViewOption> ViewValue(const QString& text);
