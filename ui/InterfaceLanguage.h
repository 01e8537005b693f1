#pragma once

// The language the viewer speaks. Its own texts are written in Russian; a
// translation "tarvelin_<language>.qm" beside the program gives them in
// another language, and Qt's own "qtbase_<language>.qm" gives its dialogs
// (files, printing, message boxes) in the same language, with the few texts
// it lacks from "qt_supplement_<language>.qm" beside the program.

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTranslator>

// The language of the program's own texts.
inline const QString kSourceLanguage = "ru";

// The first of `uiLanguages` (as QLocale::uiLanguages() gives them, the most
// wanted first: "de-DE", "de", "en") that is Russian or has a translation in
// `translations`, as a language code ("de"); Russian when none is ("C").
QString ChooseInterfaceLanguage(const QStringList& uiLanguages, const QDir& translations);

// The folder of the program's translations: "translations" beside it. Known
// before the application object exists.
QDir ProgramTranslations();

// Qt's file dialog writes dates in the system's time locale; on a system of
// no locale (C, POSIX, none set) it would write English month names in a
// Russian or German dialog. Called before anything reads the locale, this
// makes Qt's time locale that of the language LANGUAGE asks for (Russian
// without it), unless LC_ALL fixes every category; the C library's locale
// stays as it is. Returns the time locale given to Qt, or empty for none.
QString TimeLocaleFollowsLanguage(const QDir& translations);

// The program's translation and Qt's own for one language, installed on the
// application while the object lives. Windows made meanwhile speak it.
class InterfaceLanguage {
  public:
    InterfaceLanguage(const QString& language, const QDir& translations);
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // Whether the program's translation was found and installed.
    bool HasProgramTranslation() const { return programLoaded_; }
    // Whether Qt's dialogs speak the language: their own texts are English,
    // any other language comes from Qt's translation.
    bool HasQtTranslation() const { return qtLoaded_ || language_ == "en"; }

  private:
    QString language_;
    QTranslator program_;
    QTranslator qt_;
    QTranslator qtSupplement_;
    bool programLoaded_ = false;
    bool qtLoaded_ = false;
    bool qtSupplementLoaded_ = false;
};
