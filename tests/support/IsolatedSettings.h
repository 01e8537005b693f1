#pragma once

// Points the settings store at a temporary folder for the whole test
// program, so no test reads or writes the user's own.

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

class IsolatedSettings {
  public:
    IsolatedSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    }

  private:
    QTemporaryDir dir_;
};
