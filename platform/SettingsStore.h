#pragma once

// The per-user settings store: string values under organisation "Brevant",
// application "Tarvelin", in a group of keys. On Windows this is the
// registry key HKEY_CURRENT_USER\Software\Brevant\Tarvelin\<group>.

#include <QSettings>
#include <QString>
#include <optional>

class SettingsStore {
  public:
    explicit SettingsStore(const QString& group);

    // The stored text, or nothing when absent or not a string.
    std::optional<QString> ReadString(const QString& key) const;
    void WriteString(const QString& key, const QString& value);
    void Remove(const QString& key);
    // Writes everything out; false when the store could not be written.
    bool Flush();
    QString Location() const { return settings_.fileName(); }

  private:
    QString group_;
    QSettings settings_;
};
