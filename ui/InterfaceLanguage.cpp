/*
 * Picks one language code from the wanted languages and the translation files present, then keeps
 * up to three translators installed for it while the object lives. The time-locale step makes the
 * same choice from LANGUAGE, but has to run while Qt's locale is still unread, and changes LC_TIME
 * just long enough for Qt to take it up. Each translator loads independently, so one missing file
 * does not hold back the others.
 */
#include "ui/InterfaceLanguage.h"

#include <QLibraryInfo>
#include <QLocale>
#include <filesystem>

namespace {

const QString kProgramFilePrefix = "tarvelin_";
const QString kQtFilePrefix = "qtbase_";
const QString kQtSupplementPrefix = "qt_supplement_";

QString ProgramFileName(const QString& language) { return kProgramFilePrefix + language + ".qm"; }

}  // namespace

QString ChooseInterfaceLanguage(const QStringList& uiLanguages, const QDir& translations) {
    for (const QString& wanted : uiLanguages) {
        // "de-Latn-DE" and "de_DE" are German: one translation serves a language.
        QString language = wanted.section('-', 0, 0).section('_', 0, 0).toLower();
        // The source language has no file to look for, so it is accepted before the file test and
        // ends the search.
        if (language == kSourceLanguage) return kSourceLanguage;
        if (!language.isEmpty() && translations.exists(ProgramFileName(language))) return language;
    }
    return kSourceLanguage;
}

QDir ProgramTranslations() {
    std::error_code ec;
    // The link resolves to the real executable, so starting through a symlink still finds the
    // folder beside it. It needs no application object, unlike the fallback.
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    const QString folder = ec ? QCoreApplication::applicationDirPath()
                              : QString::fromStdString(program.parent_path().string());
    return QDir(folder + "/translations");
}

QString TimeLocaleFollowsLanguage(const QDir& translations) {
    if (!qEnvironmentVariableIsEmpty("LC_ALL")) return {};
    const QByteArray time = qgetenv("LC_TIME");
    // The encoding is cut off first: "C.UTF-8" counts as "C" and goes on, while "de_DE.UTF-8"
    // names a locale and is left alone. An empty LC_TIME defers to LANG.
    const QByteArray named = (time.isEmpty() ? qgetenv("LANG") : time).split('.').first();
    if (!named.isEmpty() && named != "C" && named != "POSIX") return {};
    // The languages Qt takes as the user's on such a system.
    const QStringList wanted = qEnvironmentVariable("LANGUAGE").split(':', Qt::SkipEmptyParts);
    QString language = ChooseInterfaceLanguage(wanted, translations);
    // Qt reads the locale's variables once, when the locale is first asked
    // for; the C library reads them when the application object starts.
    qputenv("LC_TIME", language.toLatin1());
    (void)QLocale::system();
    // Null means the variable was unset, which differs from set but empty; each is put back as it
    // was.
    if (time.isNull())
        qunsetenv("LC_TIME");
    else
        qputenv("LC_TIME", time);
    return language;
}

InterfaceLanguage::InterfaceLanguage(const QString& language, const QDir& translations)
    : language_(language) {
    // The source texts need no translation of their own.
    if (language != kSourceLanguage)
        programLoaded_ = program_.load(ProgramFileName(language), translations.path()) &&
                         QCoreApplication::installTranslator(&program_);
    // Qt asks the translator installed last first, so the supplement below takes precedence over
    // this one.
    qtLoaded_ =
        qt_.load(kQtFilePrefix + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(&qt_);
    qtSupplementLoaded_ = qtSupplement_.load(kQtSupplementPrefix + language, translations.path()) &&
                          QCoreApplication::installTranslator(&qtSupplement_);
}

InterfaceLanguage::~InterfaceLanguage() {
    // Only translators that were installed are withdrawn, before the members holding them are
    // destroyed.
    if (programLoaded_) QCoreApplication::removeTranslator(&program_);
    if (qtLoaded_) QCoreApplication::removeTranslator(&qt_);
    if (qtSupplementLoaded_) QCoreApplication::removeTranslator(&qtSupplement_);
}
